/*
 * Runs one race load at a time. StartLoadRace latches isRunning, builds the scene name from the
 * current request, raises the cover and starts LoadRoutine, which drives the rest across frames
 * through _operation. Both ways out of the routine clear isRunning, without which later requests
 * would be ignored. The cover's end is separate from the load's: on success it may be left to an
 * advert's callback.
 */
#include "race/LoadingRace.h"

#include <algorithm>

#include "app/GameController.h"
#include "app/VariableSystem.h"
#include "core/AudioController.h"
#include "core/AudioObject.h"
#include "core/SceneObjectTool.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "race/GamePlaying.h"
#include "services/AdmobAds.h"
#include "services/RemoteConfigController.h"

REGISTER_COMPONENT(LoadingRace);

namespace {
// Initialising this constant is what registers the hook; the static instance has to be cleared on
// an engine reset because it belongs to no scene.
const bool resetInstalled = [] {
  engine::AddResetHook([] { LoadingRace::instance = nullptr; });
  return true;
}();

AdmobAds* Ads() {
  GameController* root = GameController::Instance();
  return root ? root->admobAds.get() : nullptr;
}
}  // namespace

// Published as soon as it wakes, so a request made in the first frame finds it.
void LoadingRace::Awake() { instance = this; }

// A load can be requested between Awake and Start, so the cover is hidden only when none is
// running; otherwise this would uncover the load and stop its sound.
void LoadingRace::Start() {
  SceneObjectTool::DontDestroyOnLoad(gameObject());
  instance = this;
  if (!isRunning) SetCanvasGroup(false);
}

void LoadingRace::SetCanvasGroup(bool isShow) {
  if (canvasGroup) {
    canvasGroup->alpha = isShow ? 1.0f : 0.0f;
    canvasGroup->blocksRaycasts = isShow;
    canvasGroup->interactable = isShow;
  }
  if (!isShow && _audio) {
    _audio->Stop();
    _audio = nullptr;
  }
}

void LoadingRace::SetProcess(int percent) {
  if (process) process->text = std::to_string(percent) + "%";
}

void LoadingRace::StartLoadRace() {
  if (isRunning) return;
  isRunning = true;
  GamePlaying* request = GamePlaying::instance();
  sceneName = SCENE_PREFIX + (request ? request->raceData.mapName : std::string());
  SetCanvasGroup(true);
  // The percentage stays hidden through the delay and the gate, so a number left from the previous
  // load is not seen.
  if (process) process->gameObject()->SetActive(false);
  StartCoroutine(LoadRoutine());
}

engine::Routine LoadingRace::LoadRoutine() {
  co_await engine::Seconds(START_DELAY);
  if (!audioID.empty())
    if (AudioController* sounds = AudioController::instance()) _audio = sounds->Play(audioID, transform());
  while (!isStartLoad) co_await engine::NextFrame();

  _operation = engine::SceneManager::LoadSceneAsync(sceneName);
  if (!_operation) {
    // An unknown map: the player is not left on a cover that never lifts.
    engine::Debug::LogError("LoadingRace: the race scene \"" + sceneName + "\" cannot be loaded; back to " +
                            FAIL_SCENE);
    Hide();
    isRunning = false;
    engine::SceneManager::LoadScene(FAIL_SCENE);
    co_return;
  }
  _operation->allowSceneActivation = false;
  float elapsed = 0;
  if (process) process->gameObject()->SetActive(true);
  if (AdmobAds* ads = Ads()) ads->ShowMRec();
  AdmobAds::isMustShowMrec = false;
  bool firstRace = !VariableSystem::isFirstRace();
  waitTimeToNextScene = firstRace ? FIRST_RACE_WAIT_TIME : WAIT_TIME;
  while (!_operation->isDone) {
    elapsed += engine::Time::deltaTime();
    // Progress counts as full at 0.9, the activation being held back above; 0.45 gives 0.5.
    float load = std::clamp(_operation->progress / 0.9f, 0.0f, 1.0f);
    float time = std::clamp(elapsed / waitTimeToNextScene, 0.0f, 1.0f);
    // The slower of the two decides: half loaded after 2 of 5 seconds shows 40, not 50.
    SetProcess(static_cast<int>(std::min(load, time) * 100));
    if (AdmobAds* ads = Ads(); ads && !ads->isShowingMRec) ads->ShowMRec();
    if (load >= 1 && time >= 1) _operation->allowSceneActivation = true;
    co_await engine::NextFrame();
  }

  // Counted before the choice below, so a value of 2 there means the load just finished is the
  // second.
  ++numRace;
  AdmobAds* ads = Ads();
  if (ads) ads->HideMRec();
  SetProcess(100);
  bool interstitial = RemoteConfigController::Get(RemoteKeys::ENABLE_INTER_LOADING_RACE);
  // An advert can close after this object is gone, so the callback holds a checked reference
  // instead of `this`.
  engine::Ref<LoadingRace> self(this);
  auto hide = [self] {
    if (self) self->Hide();
  };
  if (firstRace) {
    VariableSystem::set_isFirstRace(true);
    if (interstitial && ads)
      ads->ShowOneInterstitialAdRace(false, hide, "", "");
    else
      Hide();
  } else if (!interstitial || !ads) {
    Hide();
  } else if (numRace == 2) {
    // Two adverts in a row: the first one's callback requests the second, and the cover lifts only
    // after that. The controller is looked up again because time has passed; without it the cover
    // lifts at once.
    ads->ShowInterstitial(false, "race", [hide] {
      if (AdmobAds* second = Ads())
        second->ShowInterstitialAd(true, hide, "", "");
      else
        hide();
    });
  } else {
    ads->ShowOneInterstitialAdRace(false, hide, "", "");
  }
  isRunning = false;
}
