// The publisher template's loading screen (nothing starts it in the game): it
// waits for the remote configuration, at most CONFIG_TIME_OUT seconds, then
// loads the first scene behind a progress bar and a "loading" text whose dots
// cycle.
#pragma once
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

class StartLoading : public engine::Component {
 public:
  static inline const std::string SCENE_NAME = "Scene_0";
  static constexpr float CONFIG_TIME_OUT = 3;
  static constexpr float TEXT_STEP_TIME = 1;

  engine::Ref<engine::Text> txtLoading;
  engine::Ref<engine::Image> progressBar;
  bool clearData = false;  // read by nothing

  template <class F>
  static void Declare(F& f) {
    f.field("txtLoading", &StartLoading::txtLoading).field("progressBar", &StartLoading::progressBar);
    f.field("clearData", &StartLoading::clearData);
  }

  // Frame rate 60, an empty bar, the scene change and the text routine.
  void Init();
  // The scene at once without internet, else after the configuration or the time-out.
  void ChangeScene();
  // The scene being loaded; empty before.
  const std::string& loadingScene() const { return _loadingScene; }

 private:
  engine::Routine LoadConfig(std::string scene);
  engine::Routine TimeOut(std::string scene);
  engine::Routine Load(std::string scene);
  engine::Routine TextRoutine();
  void StartLoad(const std::string& scene);
  engine::Coroutine loadConfigCrountine;
  engine::Coroutine timeOutCrountine;
  std::string _loadingScene;
};
