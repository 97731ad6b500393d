// The button scheme's on-screen controls over its touch bands: the left and
// right arrows, the throttle grip and the brake, each showing its pressed or
// released picture from the race UI root's four flags and placed over the
// input source's touch areas; in the tutorial levels 1 and 2 the tutorial
// overlay once per race, with the game slowed to a fifth until it is tapped.
#pragma once
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

class InGameManager;
class RaceUIRoot;
class UI_InGame_Main;

class ButtonControllerUI : public engine::Component {
 public:
  static constexpr float TUTORIAL_TIME_SCALE = 0.2f;
  static constexpr float TUTORIAL_RESUME_TIME = 0.5f;
  // Seconds of real time the lesson's card shows before the key it names ends it.
  static constexpr float KEY_LESSON_READ_TIME = 1.0f;

  engine::Ref<engine::RectTransform> recArrowLeft, recArrowRight, recBrake, recHandleGrip;
  engine::Ref<engine::RectTransform> posArrowleft, posArrowRight, posHanldeGrip, posBrake;
  engine::Ref<engine::Image> imgButtonArrowLeft, imgButtonArrowRight, imgButtonHandleGrip, imgButtonBrake;
  engine::Ref<engine::Sprite> sprButtonClickLeft, sprNotButtonClickLeft, sprButtonClickRight, sprNotButtonClickRight;
  engine::Ref<engine::Sprite> sprButtonClickHandle, sprNotButtonClickHandle, sprButtonBrake, sprNotButtonBrake;
  engine::Ref<engine::GameObject> brakeCanvas, handleCanvas, ArrowCanvas;
  engine::Ref<engine::RectTransform> recbrakeTutorial, recHandleTutorial, recArrowTutorial;
  engine::Ref<engine::GameObject> imgBGTutorial;

  template <class F>
  static void Declare(F& f) {
    f.field("recArrowLeft", &ButtonControllerUI::recArrowLeft).field("recArrowRight", &ButtonControllerUI::recArrowRight);
    f.field("recBrake", &ButtonControllerUI::recBrake).field("recHandleGrip", &ButtonControllerUI::recHandleGrip);
    f.field("imgButtonArrowLeft", &ButtonControllerUI::imgButtonArrowLeft);
    f.field("imgButtonArrowRight", &ButtonControllerUI::imgButtonArrowRight);
    f.field("imgButtonHandleGrip", &ButtonControllerUI::imgButtonHandleGrip);
    f.field("imgButtonBrake", &ButtonControllerUI::imgButtonBrake);
    f.field("sprButtonClickLeft", &ButtonControllerUI::sprButtonClickLeft);
    f.field("sprNotButtonClickLeft", &ButtonControllerUI::sprNotButtonClickLeft);
    f.field("sprButtonClickRight", &ButtonControllerUI::sprButtonClickRight);
    f.field("sprNotButtonClickRight", &ButtonControllerUI::sprNotButtonClickRight);
    f.field("sprButtonClickHandle", &ButtonControllerUI::sprButtonClickHandle);
    f.field("sprNotButtonClickHandle", &ButtonControllerUI::sprNotButtonClickHandle);
    f.field("sprButtonBrake", &ButtonControllerUI::sprButtonBrake);
    f.field("sprNotButtonBrake", &ButtonControllerUI::sprNotButtonBrake);
    f.field("brakeCanvas", &ButtonControllerUI::brakeCanvas).field("handleCanvas", &ButtonControllerUI::handleCanvas);
    f.field("ArrowCanvas", &ButtonControllerUI::ArrowCanvas);
    f.field("recbrakeTutorial", &ButtonControllerUI::recbrakeTutorial);
    f.field("recHandleTutorial", &ButtonControllerUI::recHandleTutorial);
    f.field("recArrowTutorial", &ButtonControllerUI::recArrowTutorial);
    f.field("imgBGTutorial", &ButtonControllerUI::imgBGTutorial);
    f.method("OnclickTutorial", &ButtonControllerUI::OnclickTutorial);
    f.method("OnclickTutorialLevel1", &ButtonControllerUI::OnclickTutorialLevel1);
  }

  RaceUIRoot* uiRoot() const;
  InGameManager* inGameManager() const;
  UI_InGame_Main* uiIngameMain() const;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  // Places the four buttons over the input source's touch areas and the
  // tutorial marks over their buttons; nothing until the HUD is up.
  void SetPosRect();
  void SetLayerButton();
  void SetTweenTutorial();
  void EndLessonByKey();
  void OnclickTutorial();
  void OnclickTutorialLevel1();
  void SetImageButton(bool isLeft, bool isRight, bool isHandle, bool isBrake);
  static void SetActiveIfNeeded(engine::GameObject* object, bool desiredState);
  // Sets an image's picture to one of two by `pressed`, only on change.
  static void ShowPicture(engine::Image* image, bool pressed, engine::Sprite* on, engine::Sprite* off);

 private:
  void DismissTutorial();
  bool shownThisFrame_ = false;
  float lessonShownAt_ = -1;  // real time the lesson's card came up; -1 while none shows
};
