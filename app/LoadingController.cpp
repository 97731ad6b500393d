/*
 * Runs the start-up sequence as coroutines on one object that outlives its scene. Start launches
 * Loader, which loads saved data before SceneChange loads the next scene in the background.
 * SceneChange then either closes the loading screen or hands over to PopupRoutine, which counts
 * the prompt down. The prompt's buttons and the countdown meet in isPopupConfirmed, the flag that
 * ends PopupRoutine. LoadingRace's isStartLoad is cleared when the scene change begins and set
 * again when the loading screen goes.
 */
#include "app/LoadingController.h"

#include <algorithm>

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/GameSetting.h"
#include "app/VariableSystem.h"
#include "core/SceneObjectTool.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "race/GamePlaying.h"
#include "race/LoadingRace.h"
#include "services/AdmobAds.h"
#include "services/RemoteConfigController.h"

REGISTER_COMPONENT(LoadingController);

// Looked up afresh on each use and null without the application root, so callers test the result.
AdmobAds* LoadingController::Ads() {
  GameController* root = GameController::Instance();
  return root ? root->admobAds.get() : nullptr;
}

void LoadingController::Start() {
  engine::Application::set_targetFrameRate(60);
  // SceneChange and PopupRoutine go on running after the new scene is active, so their object must
  // survive the switch.
  SceneObjectTool::DontDestroyOnLoad(gameObject());
  StartCoroutine(Loader());
}

// Settings are loaded before the game data but applied after it; each step is skipped when its
// object is absent.
void LoadingController::LoadSavedData() {
  GameController* root = GameController::Instance();
  GameSetting* setting = root && root->dataContains ? root->dataContains->gameSetting.get() : nullptr;
  if (setting) setting->Load();
  if (GameData* data = GameData::instance.get()) {
    data->Load();
    // The lobby shows the rider again.
    if (data->selectRider) data->selectRider->transform()->set_localScale(engine::Vector3(0, 0, 0));
  }
  if (setting) setting->Apply();
  if (GamePlaying* request = GamePlaying::instance()) request->Initialize();
}

engine::Routine LoadingController::Loader() {
  LoadSavedData();
  ShowPopup(false);
  if (process) process->gameObject()->SetActive(false);
  if (btnBack) btnBack->onClick.AddListener(this, &LoadingController::OnBack);
  if (btnNext) btnNext->onClick.AddListener(this, &LoadingController::OnNext);
  if (!nextLoadLevelName.empty()) StartCoroutine(SceneChange());
  co_await engine::NextFrame();
}

engine::Routine LoadingController::SceneChange() {
  ShowLoading(true);
  SetStartLoad(false);
  co_await engine::Seconds(SCENE_CHANGE_DELAY);

  auto op = engine::SceneManager::LoadSceneAsync(nextLoadLevelName);
  if (!op) co_return;
  // Holds the loaded scene back until the wait time has passed too.
  op->allowSceneActivation = false;
  float timer = 0;
  if (AdmobAds* ads = Ads()) ads->ShowMRec();
  AdmobAds::isMustShowMrec = false;
  if (process) process->gameObject()->SetActive(true);
  while (!op->isDone) {
    // Progress is scaled so that 0.9 counts as fully loaded, the point at which activation is
    // allowed below.
    float p = std::clamp(op->progress / 0.9f, 0.0f, 1.0f);
    timer += engine::Time::deltaTime();
    // A wait time of zero counts as already elapsed, which also avoids dividing by zero.
    float t = waitTimeToNextScene > 0 ? std::clamp(timer / waitTimeToNextScene, 0.0f, 1.0f) : 1.0f;
    // The slower of load and wait sets the figure: progress 0.45 with 1.2 s of 1.5 s gives
    // min(0.5, 0.8), shown as 50%.
    SetText(process.get(), std::to_string(static_cast<int>(std::min(p, t) * 100)) + "%");
    if (AdmobAds* ads = Ads(); ads && !ads->isShowingMRec) ads->ShowMRec();
    if (p >= 1 && t >= 1) op->allowSceneActivation = true;
    co_await engine::NextFrame();
  }
  bool interStart = RemoteConfigController::Get(RemoteKeys::ENABLE_INTER_START);
  SetText(process.get(), "100%");

  AdmobAds* ads = Ads();
  if (VariableSystem::isPopupOld()) {
    if (ads) ads->HideMRec();
    if (interStart && ads) {
      // The callbacks can outlast this routine, so they hold a Ref and test it before touching the
      // loader.
      engine::Ref<LoadingController> self(this);
      ads->ShowInterstitial(false, "loading", [self] {
        AdmobAds* second = Ads();
        auto hide = [self] {
          if (self) self->ShowLoading(false);
        };
        if (second)
          second->ShowInterstitialAd(true, hide);
        else
          hide();
      }, nullptr, "", true);
    } else {
      ShowLoading(false);
    }
    SetStartLoad(true);
    co_return;
  }

  isPopupConfirmed = false;
  if (interStart && ads) {
    engine::Ref<LoadingController> self(this);
    ads->ShowOneInterstitialAd(true, [self] {
      // The countdown may run out before the advert reports back; the prompt must not open after
      // that.
      if (!self || self->isPopupConfirmed) return;
      self->ShowPopup(true);
      self->SetStartLoad(false);
    });
  } else {
    ShowPopup(true);
  }
  if (!isPopupConfirmed) {
    co_await PopupRoutine();
    co_return;
  }
  ShowLoading(false);
}

engine::Routine LoadingController::PopupRoutine() {
  while (!isPopupConfirmed) {
    popupTimer -= engine::Time::deltaTime();
    // The medium rectangle belongs to the prompt: not while the start
    // interstitial still holds the prompt back, and never past it.
    if (AdmobAds* ads = Ads(); ads && !ads->isShowingMRec && PopupShown()) ads->ShowMRec();
    // The cast drops the fraction, so 14.98 reads as 14s.
    SetText(txtNote.get(), "Auto close after " + std::to_string(static_cast<int>(popupTimer)) +
                               "s in show on the next time.");
    if (popupTimer <= CONFIRM_SHOW_TIME && btnConfirm && !btnConfirm->activeSelf()) btnConfirm->SetActive(true);
    if (popupTimer <= 0 && !isAutoNextTriggered) {
      // Skipping sets isPopupConfirmed, so the loop ends after the next frame.
      isAutoNextTriggered = true;
      OnPopupButtonSkip();
    }
    co_await engine::NextFrame();
  }
}

void LoadingController::OnPopupButtonClicked() {
  VariableSystem::set_isPopupOld(true);
  isPopupConfirmed = true;
  ShowPopup(false);
  SetStartLoad(true);
  ShowLoading(false);
}

void LoadingController::OnPopupButtonSkip() {
  isPopupConfirmed = true;
  SetStartLoad(true);
  ShowLoading(false);
  ShowPopup(false);
}

void LoadingController::OnNext() {
  currentOld += 1;
  ShowOld();
}

void LoadingController::OnBack() {
  currentOld = std::max(1, currentOld - 1);
  ShowOld();
}

void LoadingController::ShowOld() {
  SetText(txtOld.get(), std::to_string(currentOld));
  // Either arrow stores the prompt as answered, yet the open prompt stays until confirmed or timed
  // out.
  VariableSystem::set_isPopupOld(true);
}

void LoadingController::ShowLoading(bool show) {
  if (!canvasGroup) return;
  canvasGroup->alpha = show ? 1.0f : 0.0f;
  // Raycasts follow visibility, otherwise the transparent canvas would keep catching taps meant
  // for the scene behind it.
  canvasGroup->blocksRaycasts = show;
  canvasGroup->interactable = show;
}

void LoadingController::ShowPopup(bool show) {
  if (objPopup) objPopup->SetActive(show);
  if (AdmobAds* ads = Ads(); ads && !show) ads->HideMRec();
}

bool LoadingController::PopupShown() const { return objPopup && objPopup->activeSelf(); }

void LoadingController::SetStartLoad(bool open) {
  if (LoadingRace* overlay = LoadingRace::instance.get()) overlay->isStartLoad = open;
}

void LoadingController::SetText(engine::Text* label, const std::string& text) {
  if (label) label->text = text;
}
