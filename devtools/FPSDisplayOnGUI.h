// The frame-rate monitor in the top-left corner of the screen: the sampler's
// last value and its average, in yellow on the developer overlay. A run
// started with --developer carries one from its first scene on; it leaves the
// game's frame cap and vertical sync as they are.
#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/DebugOverlay.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class FPSDisplayOnGUI : public engine::Component, public engine::DebugGUIClient {
 public:
  static constexpr float FONT_SIZE = 24;
  static constexpr engine::Rect LABEL_RECT{10, 10, 300, 40};
  static constexpr engine::Color TEXT_COLOR{1, 0.92156863f, 0.015686275f, 1};

  std::string fpsText;

  template <class F>
  static void Declare(F&) {}

  void Start() override;
  void OnEnable() override { engine::DebugOverlay::Get().Add(this); }
  void OnDisable() override { engine::DebugOverlay::Get().Remove(this); }
  void OnDestroy() override;
  void UpdateFPSDisplay();
  void OnGUI() override;

  // The persistent object of a --developer run that carries the display and
  // the way into the administrator screens.
  static constexpr const char* DEVELOPER_OBJECT = "Developer Tools";
  // Places it once, when the run is a developer's; a plain run gets nothing.
  static void ShowForDeveloper();

 private:
  int listener_ = 0;
};
