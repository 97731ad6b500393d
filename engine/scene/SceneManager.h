// Scenes by name from content/Scenes: load at once or in the background with
// held-back activation, the active scene, and loaded/unloaded events.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  // Rises to 0.9 once the scene is read; holds there until activation is allowed.
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  int priority = 0;
  Event<AsyncOperation*> completed;

 private:
  friend class SceneManager;
  std::string sceneName;
  Json content;
  bool activationQueued = false;
};

class SceneManager {
 public:
  // Outside a frame the scene loads at once; inside one, when the frame ends.
  static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Null, with a log line, when the scene does not exist or is broken.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static Scene GetActiveScene() { return World::Get().activeScene(); }
  static Scene GetSceneByName(const std::string& name);
  static int sceneCount() { return static_cast<int>(World::Get().scenes().size()); }
  static bool SceneExists(const std::string& name);

  static Event<Scene, LoadSceneMode> sceneLoaded;
  static Event<Scene> sceneUnloaded;
  static Event<Scene, Scene> activeSceneChanged;

  static void Reset();

 private:
  static void Tick();
  static bool ReadScene(const std::string& name, Json& out);
  static void Activate(const std::string& name, const Json& content, LoadSceneMode mode);
};

}  // namespace engine
