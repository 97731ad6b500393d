// The developer's way into the administrator screens: in a developer run,
// two overlay buttons under the frame-rate monitor while the lobby is up
// open the sound-item and the motorbike-tuning screens.
#pragma once
#include "engine/math/Rect.h"
#include "engine/render/DebugOverlay.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class AdminShortcut : public engine::Component, public engine::DebugGUIClient {
 public:
  static constexpr engine::Rect AUDIO_RECT{10, 52, 220, 34};
  static constexpr engine::Rect MOTORBIKE_RECT{10, 90, 220, 34};
  static constexpr float FONT_SIZE = 16;

  template <class F>
  static void Declare(F&) {}

  void OnEnable() override { engine::DebugOverlay::Get().Add(this); }
  void OnDisable() override { engine::DebugOverlay::Get().Remove(this); }
  void OnGUI() override;
};
