/*
 * Shows progress while the first scene loads, and races two coroutines to decide when that load
 * begins. Init calls ChangeScene, which loads at once when offline and otherwise starts both
 * LoadConfig and TimeOut; whichever finishes first stops the other through its stored handle. Both
 * end in StartLoad, which accepts one request per component. The text routine runs independently
 * of the load.
 */
#include "app/StartLoading.h"

#include <algorithm>

#include "app/GameController.h"
#include "core/Localization.h"
#include "engine/core/Application.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "services/AnalyticsController.h"
#include "services/GameServices.h"
#include "services/RemoteConfigController.h"
#include "services/SegmentController.h"
#include "services/UseProfile.h"

REGISTER_COMPONENT(StartLoading);

void StartLoading::Init() {
  engine::Application::set_targetFrameRate(60);
  if (progressBar) progressBar->set_fillAmount(0);
  ChangeScene();
  StartCoroutine(TextRoutine());
}

void StartLoading::ChangeScene() {
  std::string scene = SCENE_NAME;
  if (!GameServices::Instance()->IntenetAvaiable()) {
    StartLoad(scene);
    return;
  }
  loadConfigCrountine = StartCoroutine(LoadConfig(scene));
  timeOutCrountine = StartCoroutine(TimeOut(scene));
}

engine::Routine StartLoading::LoadConfig(std::string scene) {
  co_await engine::Until([] { return RemoteConfigController::isFetchDone.load(); });
  // A current level below 2 counts as a fresh install; it selects the install setting and is the
  // only case that logs the event.
  bool installing = UseProfile::CurrentLevel() < 2;
  GameController* root = GameController::Instance();
  if (root && root->segmentController) {
    const auto& config = root->segmentController->GetCurrentSegment().coreGameData.config.loadGameConfig;
    int type = installing ? config.typeSenceFirstOnInstall : config.typeSenceFirstOnOpenGame;
    // Types 0 and 1 choose the first scene; there is no other to choose.
    if (type == 0 || type == 1) scene = SCENE_NAME;
  }
  if (installing) AnalyticsController::LogEventFirebase("get_config_first_load_done", {{"sceneLoad", scene}});
  StopCoroutine(timeOutCrountine);
  StartLoad(scene);
}

engine::Routine StartLoading::TimeOut(std::string scene) {
  co_await engine::Seconds(CONFIG_TIME_OUT);
  StopCoroutine(loadConfigCrountine);
  StartLoad(scene);
}

void StartLoading::StartLoad(const std::string& scene) {
  // The stored name doubles as the "already started" flag, so a second request cannot load the
  // scene twice.
  if (!_loadingScene.empty()) return;
  _loadingScene = scene;
  StartCoroutine(Load(scene));
}

engine::Routine StartLoading::Load(std::string scene) {
  auto op = engine::SceneManager::LoadSceneAsync(scene);
  if (!op) co_return;
  while (!op->isDone) {
    // The bar is full once progress reaches 0.9: a progress of 0.45 shows as half, and the clamp
    // holds anything above 0.9 at 1.
    if (progressBar) progressBar->set_fillAmount(std::clamp(op->progress / 0.9f, 0.0f, 1.0f));
    co_await engine::NextFrame();
  }
}

engine::Routine StartLoading::TextRoutine() {
  static const char* const endings[] = {" .", "..", "..."};
  std::string loading = Localization::Get("s_loading");
  // The routine has no end of its own; the index runs 0, 1, 2 and back to 0.
  for (int i = 0;; i = (i + 1) % 3) {
    if (txtLoading) txtLoading->text = loading + endings[i];
    co_await engine::Seconds(TEXT_STEP_TIME);
  }
}
