// The first tilt scheme's on-screen throttle grip and brake, showing their
// pressed or released pictures from the race UI root's flags; still under
// any other scheme.
#pragma once
#include "engine/canvas/Image.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class RaceUIRoot;

class Accelerometr1UI : public engine::Component {
 public:
  engine::Ref<engine::Image> imgButtonHandleGrip, imgButtonBrake;
  engine::Ref<engine::Sprite> sprButtonClickHandle, sprNotButtonClickHandle, sprButtonBrake, sprNotButtonBrake;

  template <class F>
  static void Declare(F& f) {
    f.field("imgButtonHandleGrip", &Accelerometr1UI::imgButtonHandleGrip);
    f.field("imgButtonBrake", &Accelerometr1UI::imgButtonBrake);
    f.field("sprButtonClickHandle", &Accelerometr1UI::sprButtonClickHandle);
    f.field("sprNotButtonClickHandle", &Accelerometr1UI::sprNotButtonClickHandle);
    f.field("sprButtonBrake", &Accelerometr1UI::sprButtonBrake);
    f.field("sprNotButtonBrake", &Accelerometr1UI::sprNotButtonBrake);
  }

  RaceUIRoot* uiRoot() const;
  void Update() override;
  void SetImageButton(bool isHandle, bool isBrake);
};
