/*
 * Places the on-screen buttons from the race manager's screen x values, then on each update
 * mirrors the input flags in their pictures and runs the tutorial lesson. SetLayerButton raises
 * the lesson's card and marks the frame, and SetTweenTutorial slows time on that mark. A click
 * handler, called directly or by EndLessonByKey, then reaches DismissTutorial, which brings time
 * back to 1 and hides the card. The manager's isTutorial and isDoneTutorial flags keep the card
 * from being raised again on later frames.
 */
#include "race/ButtonControllerUI.h"

#include "engine/core/Application.h"

#include "app/GameSetting.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "race/InGameManager.h"
#include "race/RaceUIRoot.h"
#include "race/UI_InGame_Main.h"

REGISTER_COMPONENT(ButtonControllerUI);

RaceUIRoot* ButtonControllerUI::uiRoot() const { return RaceUIRoot::instance(); }
InGameManager* ButtonControllerUI::inGameManager() const { return InGameManager::instance(); }
UI_InGame_Main* ButtonControllerUI::uiIngameMain() const { return UI_InGame_Main::instance(); }

void ButtonControllerUI::Start() {
  SetPosRect();
  // Lets SetLayerButton raise the card in this race; isTutorial must be set as well.
  if (InGameManager* manager = inGameManager()) manager->isDoneTutorial = false;
}

// Repeats the placement, so x values that changed in the manager while the controls were off take
// effect.
void ButtonControllerUI::OnEnable() { SetPosRect(); }

void ButtonControllerUI::Update() {
  GameSetting* setting = GameSetting::Current();
  if (!setting || setting->controller != GameSetting::Controller::Button) return;
  // The pictures follow the four flags the button scheme writes each frame.
  if (RaceUIRoot* root = uiRoot())
    SetImageButton(root->isButtonArrowLeft, root->isButtonArrowRight, root->isHandleGrip, root->isBrake);
  // The order matters: SetLayerButton sets shownThisFrame_, which SetTweenTutorial reads and
  // clears in the same update. Swapped, isTutorial would be cleared before the card could come up.
  SetLayerButton();
  SetTweenTutorial();
  EndLessonByKey();
}

void ButtonControllerUI::EndLessonByKey() {
  // The desktop's keys stand in for the fingers on the bands: a player who
  // rides on the keys ends the lesson with the key it teaches, once the card
  // has been up long enough to be read, instead of racing on in slow motion.
  if (lessonShownAt_ < 0 || engine::Time::unscaledTime() - lessonShownAt_ < KEY_LESSON_READ_TIME) return;
  // The axis must pass half its travel in the lesson's direction: 0.5 or more ends the throttle
  // card and -0.5 or less the brake card, while 0.3 ends neither.
  float v = engine::Input::GetAxis(engine::InputAxis::Vertical);
  if (handleCanvas && handleCanvas->activeSelf() && v >= 0.5f)
    OnclickTutorialLevel1();
  else if (brakeCanvas && brakeCanvas->activeSelf() && v <= -0.5f)
    OnclickTutorial();
}

void ButtonControllerUI::SetPosRect() {
  InGameManager* manager = inGameManager();
  UI_InGame_Main* hud = uiIngameMain();
  engine::Camera* cam = hud ? hud->Cam.get() : nullptr;
  if (!manager || !cam) return;
  // Only the x of the converted point moves a button; its own y and z are kept in moveX.
  auto world = [cam](float x) { return cam->ScreenToWorldPoint({x, 0, 0}); };
  manager->PosLeftButton = world(manager->xLeft);
  manager->PosRightButton = world(manager->xRight);
  manager->PosBrakeButton = world(manager->xBrake);
  manager->PosHandletButton = world(manager->xHandle);
  auto moveX = [](engine::RectTransform* rt, float x) {
    if (!rt) return;
    engine::Vector3 p = rt->transform()->position();
    rt->transform()->set_position({x, p.y, p.z});
  };
  moveX(recArrowLeft.get(), manager->PosLeftButton.x);
  moveX(recArrowRight.get(), manager->PosRightButton.x);
  moveX(recHandleGrip.get(), manager->PosHandletButton.x);
  moveX(recBrake.get(), manager->PosBrakeButton.x);
  // The marks copy the x of their buttons, so they must move after them, or they would take the
  // buttons' previous places.
  auto onto = [moveX](engine::RectTransform* mark, engine::RectTransform* button) {
    if (mark && button) moveX(mark, button->transform()->position().x);
  };
  onto(recbrakeTutorial.get(), recBrake.get());
  onto(recHandleTutorial.get(), recHandleGrip.get());
  onto(recArrowTutorial.get(), recArrowRight.get());
}

void ButtonControllerUI::SetLayerButton() {
  InGameManager* manager = inGameManager();
  if (!manager || !manager->isTutorial || manager->isDoneTutorial) return;
  int level = manager->indexLevelMap;
  if (level == 1 || level == 2) {
    // Set when the card goes up, not when it is dismissed: the next update then returns early, and
    // lessonShownAt_ keeps the moment of the first showing.
    manager->isDoneTutorial = true;
    shownThisFrame_ = true;
    lessonShownAt_ = engine::Time::unscaledTime();
    SetActiveIfNeeded(imgBGTutorial.get(), true);
    SetActiveIfNeeded(handleCanvas.get(), level == 1);
    SetActiveIfNeeded(brakeCanvas.get(), level == 2);
  } else {
    // isDoneTutorial stays false on other levels, so this runs on every update while isTutorial is
    // set; SetActiveIfNeeded leaves objects that are already hidden alone.
    for (engine::GameObject* go : {imgBGTutorial.get(), brakeCanvas.get(), handleCanvas.get(), ArrowCanvas.get()})
      SetActiveIfNeeded(go, false);
  }
}

void ButtonControllerUI::SetTweenTutorial() {
  InGameManager* manager = inGameManager();
  if (!manager) return;
  if (manager->isTutorial && (manager->indexLevelMap == 1 || manager->indexLevelMap == 2)) {
    // Time slows only if the card came up in this same update; isTutorial alone, with
    // isDoneTutorial already true, leaves the time scale as it is.
    if (shownThisFrame_) engine::Time::set_timeScale(TUTORIAL_TIME_SCALE);
    manager->isTutorial = false;
    // Nobody plays this run: the computer rider on the player's bike reads the lesson at once.
    if (shownThisFrame_ && engine::Application::unattended()) DismissTutorial();
  }
  shownThisFrame_ = false;
}

// Ends the lesson in level 2 only, as OnclickTutorialLevel1 does in level 1; in another level the
// click does nothing.
void ButtonControllerUI::OnclickTutorial() {
  InGameManager* manager = inGameManager();
  if (manager && manager->indexLevelMap == 2) DismissTutorial();
}

void ButtonControllerUI::OnclickTutorialLevel1() {
  InGameManager* manager = inGameManager();
  if (manager && manager->indexLevelMap == 1) DismissTutorial();
}

void ButtonControllerUI::DismissTutorial() {
  // The tween runs on real time and belongs to the race manager, whose
  // teardown ends it and sets the time scale back to 1.
  engine::Object* owner = inGameManager();
  // Starts from the current scale, so during a lesson it goes from 0.2 to 1 in half a second.
  engine::TweenManager::To([] { return engine::Time::timeScale(); }, [](float v) { engine::Time::set_timeScale(v); },
                           1.0f, TUTORIAL_RESUME_TIME)
      ->SetUpdate(true)
      ->SetTarget(owner);
  // A negative time also stops EndLessonByKey, so a key still held down does not start a second
  // tween on the next update.
  lessonShownAt_ = -1;
  for (engine::GameObject* go : {imgBGTutorial.get(), brakeCanvas.get(), handleCanvas.get(), ArrowCanvas.get()})
    SetActiveIfNeeded(go, false);
}

// A null image is skipped, but a null picture is still assigned and leaves the image without a
// sprite.
void ButtonControllerUI::ShowPicture(engine::Image* image, bool pressed, engine::Sprite* on, engine::Sprite* off) {
  if (!image) return;
  engine::Sprite* want = pressed ? on : off;
  if (image->sprite.get() != want) image->sprite = want;
}

void ButtonControllerUI::SetImageButton(bool isLeft, bool isRight, bool isHandle, bool isBrake) {
  ShowPicture(imgButtonArrowLeft.get(), isLeft, sprButtonClickLeft.get(), sprNotButtonClickLeft.get());
  ShowPicture(imgButtonArrowRight.get(), isRight, sprButtonClickRight.get(), sprNotButtonClickRight.get());
  ShowPicture(imgButtonHandleGrip.get(), isHandle, sprButtonClickHandle.get(), sprNotButtonClickHandle.get());
  ShowPicture(imgButtonBrake.get(), isBrake, sprButtonBrake.get(), sprNotButtonBrake.get());
}

void ButtonControllerUI::SetActiveIfNeeded(engine::GameObject* object, bool desiredState) {
  if (object && object->activeSelf() != desiredState) object->SetActive(desiredState);
}
