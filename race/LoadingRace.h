// The race loading overlay, kept across scene loads and reached through its
// static instance. Its start gate holds a requested race load frame by frame
// while the boot loader's own loading screen is up.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

class LoadingRace : public engine::Component {
 public:
  static inline engine::Ref<LoadingRace> instance;
  bool isStartLoad = true;

  // Loads the race scene in the background once the gate is open.
  void LoadRace(const std::string& sceneName);
  // The load under way; null before it started.
  const std::shared_ptr<engine::AsyncOperation>& operation() const { return _operation; }

  void Awake() override;

 private:
  engine::Routine LoadRoutine(std::string sceneName);
  std::shared_ptr<engine::AsyncOperation> _operation;
};
