// The second tilt scheme's on-screen brake, showing its pressed or released
// picture from the race UI root's brake flag; still under any other scheme.
#pragma once
#include "engine/canvas/Image.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class RaceUIRoot;

class Accelerometer2UI : public engine::Component {
 public:
  engine::Ref<engine::Image> imgButtonBrake;
  engine::Ref<engine::Sprite> sprButtonBrake, sprNotButtonBrake;

  template <class F>
  static void Declare(F& f) {
    f.field("imgButtonBrake", &Accelerometer2UI::imgButtonBrake);
    f.field("sprButtonBrake", &Accelerometer2UI::sprButtonBrake);
    f.field("sprNotButtonBrake", &Accelerometer2UI::sprNotButtonBrake);
  }

  RaceUIRoot* uiRoot() const;
  void Update() override;
  void SetImageButton(bool isBrake);
};
