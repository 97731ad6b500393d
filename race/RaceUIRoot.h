// The race screens' side of their UI root: the HUD canvas camera, the
// minimap camera, and whether each zone of the on-screen controls is pressed,
// for the HUD's control widgets to show. It sits on the race's UI root
// object beside the widget toolkit's root and is published in `instance`
// while it lives; the input schemes and the HUD check for absence.
#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "race/MinimapCamera.h"

class RaceUIRoot : public engine::Component {
 public:
  static RaceUIRoot* instance() { return instance_.get(); }

  engine::Ref<engine::Camera> camCanvas;
  engine::Ref<MinimapCamera> camMinimap;
  bool isButtonArrowLeft = false;
  bool isButtonArrowRight = false;
  bool isHandleGrip = false;
  bool isBrake = false;

  template <class F>
  static void Declare(F& f) {
    f.field("camCanvas", &RaceUIRoot::camCanvas).field("camMinimap", &RaceUIRoot::camMinimap);
  }

  void SetBoolBUtton(bool arrowLeft, bool arrowRight, bool handleGrip, bool brake) {
    isButtonArrowLeft = arrowLeft;
    isButtonArrowRight = arrowRight;
    isHandleGrip = handleGrip;
    isBrake = brake;
  }

  void Awake() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_.get() == this) instance_ = nullptr;
  }

 private:
  static inline engine::Ref<RaceUIRoot> instance_;
};
