// The race loading overlay: one object kept across scene loads that covers
// the screen while a race scene ("InGame - " + the request's map name) loads
// in the background. It waits for the boot loader's gate, shows the load's
// percentage (never ahead of a minimum display time) beside a medium
// rectangle, activates the scene when both are complete and decides on the
// interstitial that opens the race; it hides when that advert closes. A race
// scene that cannot be loaded hides it and goes back to the lobby.
#pragma once
#include <memory>
#include <string>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Text.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"

class AudioObject;

class LoadingRace : public engine::Component {
 public:
  static inline const std::string SCENE_PREFIX = "InGame - ";
  static inline const std::string FAIL_SCENE = "Lobby";
  // Minimum display times: the device's very first race, and every later one.
  static constexpr float FIRST_RACE_WAIT_TIME = 4;
  static constexpr float WAIT_TIME = 5;
  static constexpr float START_DELAY = 0.2f;

  static inline engine::Ref<LoadingRace> instance;
  // Closed by the boot loader while its own loading screen is up.
  bool isStartLoad = true;
  std::string audioID;
  engine::Ref<AudioObject> _audio;
  float waitTimeToNextScene = 0;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  std::string sceneName;
  bool isRunning = false;
  engine::Ref<engine::Text> process;
  // Race scenes loaded since the start (counted when a load completes).
  int numRace = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("isStartLoad", &LoadingRace::isStartLoad).field("audioID", &LoadingRace::audioID);
    f.field("canvasGroup", &LoadingRace::canvasGroup).field("process", &LoadingRace::process);
  }

  // Shown: opaque and taking every touch; hidden: clear and letting them
  // through, and the loading sound stops.
  void SetCanvasGroup(bool isShow);
  bool shown() const { return canvasGroup && canvasGroup->alpha > 0; }
  // Loads the request's race scene; ignored while a load runs.
  void StartLoadRace();
  void LoadOpenAds() {}
  // The load under way; null before it began or when it could not.
  const std::shared_ptr<engine::AsyncOperation>& operation() const { return _operation; }

  void Awake() override;
  void Start() override;

 private:
  engine::Routine LoadRoutine();
  void SetProcess(int percent);
  void Hide() { SetCanvasGroup(false); }
  std::shared_ptr<engine::AsyncOperation> _operation;
};
