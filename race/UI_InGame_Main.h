// The race screen of a race scene, as far as the riding code reaches it: the
// speed its speedometer last took. Published in `instance` while it lives;
// the riding code checks for absence.
#pragma once
#include "engine/canvas/Button.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "riding/MotorbikeCamera.h"

class UI_InGame_Main : public engine::Component {
 public:
  static UI_InGame_Main* instance() { return instance_.get(); }

  // The player's whole km/h as the speedometer last took it (negative taken as 0).
  float speedCheckCol = 0;
  // The quit button: not usable from a crash until the respawn.
  engine::Ref<engine::Button> btnQuit;
  // The race camera's controller, taken from the race camera when the screen starts.
  engine::Ref<MotorbikeCamera> motorbikeCamera;

  template <class F>
  static void Declare(F& f) {
    f.field("btnQuit", &UI_InGame_Main::btnQuit);
  }
  void set_quitInteractable(bool value) {
    if (engine::Button* b = btnQuit.get()) b->interactable = value;
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<UI_InGame_Main> instance_;
};
