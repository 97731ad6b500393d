/*
 * Reads scene files and puts them into the world at the end of a frame. LoadScene and
 * LoadSceneAsync both parse the file within the call, so a missing or malformed one is refused at
 * once, and both finish in Activate. An asynchronous load waits in a static list that Tick walks
 * at frame start until its operation allows activation. Reset must accompany a reset of the world,
 * because the tick is registered there.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Resources.h"

namespace engine {

Event<Scene, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene> SceneManager::sceneUnloaded;
Event<Scene, Scene> SceneManager::activeSceneChanged;

namespace {
// requestFrame is the frame count when the load was asked for; Tick leaves the entry alone until a
// later frame.
struct Pending {
  std::shared_ptr<AsyncOperation> op;
  LoadSceneMode mode;
  int requestFrame;
};
std::vector<Pending>& PendingLoads() {
  static std::vector<Pending> list;
  return list;
}
bool g_tickInstalled = false;
}  // namespace

bool SceneManager::SceneExists(const std::string& name) {
  return FileExists(Resources::ContentPath("Scenes/" + name + ".json"));
}

bool SceneManager::ReadScene(const std::string& name, Json& out) {
  std::string file = Resources::ContentPath("Scenes/" + name + ".json");
  if (!SceneExists(name)) {
    Debug::LogError("Scene \"" + name + "\" cannot be loaded: no file " + file);
    return false;
  }
  if (!Resources::ReadJsonFile(file, out)) return false;
  if (!out.is_object() || !out.contains("objects") || !out["objects"].is_array()) {
    Debug::LogError(file + ": a scene needs an \"objects\" array");
    return false;
  }
  return true;
}

// The first match wins when two loaded scenes share a name; with no match a default Scene is
// returned.
Scene SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : World::Get().scenes())
    if (s.name == name) return s;
  return {};
}

void SceneManager::Activate(const std::string& name, const Json& content, LoadSceneMode mode) {
  World& world = World::Get();
  Scene oldActive = world.activeScene();
  if (mode == LoadSceneMode::Single) {
    // Works on a copy, as unloading may change the world's own list during the loop. The handlers
    // run before the new scene is created.
    std::vector<Scene> old = world.scenes();
    for (auto& s : old) {
      world.UnloadScene(s.handle);
      sceneUnloaded.Invoke(s);
    }
  }
  Scene scene = world.CreateScene(name);
  world.SetActiveScene(scene.handle);
  std::string file = Resources::ContentPath("Scenes/" + name + ".json");
  LoadContext ctx(file);
  if (mode == LoadSceneMode::Single) RenderSettings::Reset();
  if (const Json* settings = ctx.Find(content, "renderSettings")) {
    auto scope = ctx.Enter("renderSettings");
    RenderSettings::Apply(*settings, ctx);
  }
  ctx.sceneRoots = true;
  // Awake must not run while the trees are half built: references may point to objects further
  // down the file, so RunFixups sets them after the last one is built and before hooks resume.
  world.SuspendHooks();
  ctx.ForEach(content, "objects", [&](const Json& node) {
    if (GameObject* go = BuildObject(node, nullptr, ctx)) ctx.roots.push_back(go);
  });
  ctx.RunFixups();
  world.ResumeHooks();
  // Held as references because waking one root can destroy another, which then reads as null and
  // is skipped.
  std::vector<Ref<GameObject>> roots(ctx.roots.begin(), ctx.roots.end());
  for (auto& r : roots)
    if (r) world.WakeHierarchy(r.get());
  if (oldActive.handle != scene.handle) activeSceneChanged.Invoke(oldActive, scene);
  sceneLoaded.Invoke(scene, mode);
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  // Shared so that the parsed content outlives this call until the queued activation runs.
  auto content = std::make_shared<Json>();
  if (!ReadScene(name, *content)) return false;
  World::Get().AtEndOfFrame([name, content, mode] { Activate(name, *content, mode); });
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  if (!ReadScene(name, op->content)) return nullptr;
  if (!g_tickInstalled) {
    World::Get().frameStartHandlers.push_back(&SceneManager::Tick);
    g_tickInstalled = true;
  }
  PendingLoads().push_back({op, mode, Time::frameCount()});
  return op;
}

void SceneManager::Tick() {
  auto& list = PendingLoads();
  for (size_t i = 0; i < list.size(); ++i) {
    Pending& p = list[i];
    AsyncOperation* op = p.op.get();
    if (Time::frameCount() <= p.requestFrame) continue;
    op->progress = std::max(op->progress, 0.9f);
    if (op->allowSceneActivation && !op->activationQueued) {
      op->activationQueued = true;
      // The list entry is erased below, so the queued function needs its own share of the
      // operation.
      std::shared_ptr<AsyncOperation> keep = p.op;
      LoadSceneMode mode = p.mode;
      World::Get().AtEndOfFrame([keep, mode] {
        Activate(keep->sceneName, keep->content, mode);
        keep->content = Json();
        keep->progress = 1.0f;
        keep->isDone = true;
        keep->completed.Invoke(keep.get());
      });
    }
  }
  // Erased after the loop to keep indexes valid; loads still held back stay in the list.
  list.erase(std::remove_if(list.begin(), list.end(), [](const Pending& p) { return p.op->activationQueued; }),
             list.end());
}

void SceneManager::Reset() {
  PendingLoads().clear();
  sceneLoaded.Clear();
  sceneUnloaded.Clear();
  activeSceneChanged.Clear();
  // World::Reset drops the frame handlers; install the tick again on next use.
  g_tickInstalled = false;
}

}  // namespace engine
