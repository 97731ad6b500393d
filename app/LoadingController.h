// The boot loader of the loading scene: it loads and applies the user
// settings and the game data, loads the lobby behind the loading screen with
// its percentage and a medium-rectangle advert, and at the end shows the start
// interstitial and, until it has been answered once, the age prompt. The
// loader object stays, hidden, for the rest of the run.
#pragma once
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Text.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class AdmobAds;

class LoadingController : public engine::Component {
 public:
  static constexpr float SCENE_CHANGE_DELAY = 0.2f;
  static constexpr float POPUP_TIME = 15;
  static constexpr float CONFIRM_SHOW_TIME = 13;

  std::string nextLoadLevelName;
  float waitTimeToNextScene = 0;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> objPopup;
  engine::Ref<engine::GameObject> btnConfirm;
  engine::Ref<engine::Text> process;
  engine::Ref<engine::Text> txtNote;
  float popupTimer = POPUP_TIME;
  bool isAutoNextTriggered = false;
  engine::Ref<engine::Button> btnNext;
  engine::Ref<engine::Button> btnBack;
  engine::Ref<engine::Text> txtOld;
  int currentOld = 18;
  bool isPopupConfirmed = false;

  template <class F>
  static void Declare(F& f) {
    f.field("nextLoadLevelName", &LoadingController::nextLoadLevelName);
    f.field("waitTimeToNextScene", &LoadingController::waitTimeToNextScene);
    f.field("canvasGroup", &LoadingController::canvasGroup).field("objPopup", &LoadingController::objPopup);
    f.field("btnConfirm", &LoadingController::btnConfirm).field("process", &LoadingController::process);
    f.field("txtNote", &LoadingController::txtNote).field("popupTimer", &LoadingController::popupTimer);
    f.field("btnNext", &LoadingController::btnNext).field("btnBack", &LoadingController::btnBack);
    f.field("txtOld", &LoadingController::txtOld).field("currentOld", &LoadingController::currentOld);
    f.method("OnPopupButtonClicked", &LoadingController::OnPopupButtonClicked);
    f.method("OnPopupButtonSkip", &LoadingController::OnPopupButtonSkip);
    f.method("OnNext", &LoadingController::OnNext).method("OnBack", &LoadingController::OnBack);
  }

  // The data start-up of a plain start: loads and applies the user settings,
  // loads the game data and clears the race request.
  static void LoadSavedData();
  // Starts the loader routine once more; no caller in the game.
  void Init() { StartCoroutine(Loader()); }
  // The prompt's confirm button: answered for good.
  void OnPopupButtonClicked();
  // The prompt's time-out: closed, but it comes again at the next launch.
  void OnPopupButtonSkip();
  // The age arrows; the age is never below 1 and never stored.
  void OnNext();
  void OnBack();

  bool loadingShown() const { return canvasGroup && canvasGroup->alpha > 0; }

  void Start() override;

 private:
  engine::Routine Loader();
  engine::Routine SceneChange();
  engine::Routine PopupRoutine();
  void ShowLoading(bool show);
  // Hiding the prompt takes its medium rectangle with it.
  void ShowPopup(bool show);
  bool PopupShown() const;
  void SetStartLoad(bool open);
  void ShowOld();
  void SetText(engine::Text* label, const std::string& text);
  static AdmobAds* Ads();
};
