// The race intro: a camera fly-over around the player's bike, shown through
// an opaque curtain that fades out; after an unskippable moment a tap on the
// full-screen area or the back key (or the end of the skippable time) hands
// over: at full black the fly-over ends and the race HUD opens, then the
// curtain clears and the intro closes. A tap during the unskippable moment
// is remembered.
#pragma once
#include <vector>

#include "engine/anim/CameraPathAnimation.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "riding/MotorbikeCamera.h"
#include "ui/UI.h"

class UI_InGame_Intro : public UI {
 public:
  float CURTAIN_TIME1 = 0.15f;
  float DEFAULT_VIEW_TIME = 0.7f;
  float SKIP_VIEW_TIME = 0.5f;
  float CURTAIN_TIME2 = 0.2f;

  // The authored fly-overs; one of the first two is flown.
  std::vector<engine::Ref<engine::CameraPathAnimation>> resource_cameraPaths;
  // The map-name model's pose offsets for fly-over 0 and 1.
  TransformPRS direct1MapName, direct2MapName;
  engine::Ref<engine::UIToggle> UI_automaticDriving;
  bool _skip = false;
  float time = 0;
  bool isStopTime = false;
  engine::Ref<engine::UILabel> txtTimeCount;

  template <class F>
  static void Declare(F& f) {
    UI::Declare(f);
    f.field("CURTAIN_TIME1", &UI_InGame_Intro::CURTAIN_TIME1);
    f.field("DEFAULT_VIEW_TIME", &UI_InGame_Intro::DEFAULT_VIEW_TIME);
    f.field("SKIP_VIEW_TIME", &UI_InGame_Intro::SKIP_VIEW_TIME);
    f.field("CURTAIN_TIME2", &UI_InGame_Intro::CURTAIN_TIME2);
    f.field("resource_cameraPaths", &UI_InGame_Intro::resource_cameraPaths);
    f.field("direct1MapName", &UI_InGame_Intro::direct1MapName);
    f.field("direct2MapName", &UI_InGame_Intro::direct2MapName);
    f.field("UI_automaticDriving", &UI_InGame_Intro::UI_automaticDriving);
    f.field("txtTimeCount", &UI_InGame_Intro::txtTimeCount);
    f.method("UI_OnShadowClick", &UI_InGame_Intro::UI_OnShadowClick);
    f.method("UI_OnAutomaticDrivingClick", &UI_InGame_Intro::UI_OnAutomaticDrivingClick);
  }

  // The full-screen tap area.
  void UI_OnShadowClick() { _skip = true; }
  void UI_OnAutomaticDrivingClick();
  // Counts `time` down by the frame and shows it without decimals; no caller.
  void SetTimeText();
  // The fly-over's copy while it flies; null before and after.
  engine::CameraPathAnimation* flyOver() const { return _flyOver.get(); }
  // The fly-over picked: 0 or 1; -1 when there was none to fly.
  int flyOverIndex() const { return _flyOverIndex; }
  // The hand-over has begun (the skip rule has fired).
  bool handingOver() const { return _handingOver; }

  void Start() override;

 private:
  engine::Routine Process();
  engine::Ref<engine::CameraPathAnimation> _flyOver;
  int _flyOverIndex = -1;
  bool _handingOver = false;
};
