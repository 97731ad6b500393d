// The running engine: every live object and component, the frame loop with its
// fixed order, routines, timed calls, pending destroys and the loaded scenes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

struct RoutineState {
  int id = 0;
  Component* owner = nullptr;
  std::string name;  // the name it was started under, or empty
  Routine::Handle root;
  Routine::Handle current;
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

struct Scene {
  int handle = 0;
  std::string name;
  bool isLoaded = false;
  bool IsValid() const { return handle != 0; }
};

class World {
 public:
  static World& Get();
  static constexpr int kDontDestroyOnLoadHandle = -1;
  // The inactive builds of templates (Resources::TemplateRoot): kept across
  // scene loads and left out of the searches for scene objects.
  static constexpr int kTemplateHandle = -2;

  // Destroys every object and forgets all state; tests call it between cases.
  void Reset();

  // One frame of the loop with the given unscaled frame time in seconds.
  void Step(double frameSeconds);
  bool inFrame() const { return inFrame_; }
  bool inEndOfFramePhase() const { return inEndPhase_; }
  // While suspended, adding components and activating objects runs no hooks;
  // the content loader builds whole trees this way and then wakes them.
  void SuspendHooks() { ++hooksSuspended_; }
  void ResumeHooks() { --hooksSuspended_; }
  // Awake and OnEnable for every component of the hierarchy, in hierarchy order.
  void WakeHierarchy(GameObject* root);

  // Phase hooks that other engine parts plug in (physics, rendering, input).
  std::function<void()> onFixedStep;     // after FixedUpdate hooks
  std::function<void()> onBeforeUpdate;  // input sampling
  std::function<void()> onRender;
  std::vector<std::function<void()>> frameStartHandlers;  // async loads, timers, tweens
  std::vector<std::function<void()>> afterInputHandlers;  // after input sampling: pointer routing
  std::vector<std::function<void()>> beforeLateUpdateHandlers;  // after the routines: clip players pose bones
  // Adds a plain function to a handler list unless it is there already; a
  // reset empties the lists, so engine parts call it whenever they need one.
  // True when it was added now.
  static bool AddHandlerOnce(std::vector<std::function<void()>>& handlers, void (*fn)());

  // Objects.
  void Adopt(GameObject* go);
  void Destroy(Object* obj, float delay = 0);
  void DestroyImmediate(Object* obj);
  void DontDestroyOnLoad(Object* obj);
  void KeepAsTemplate(GameObject* go);
  const std::vector<GameObject*>& objects() const { return objects_; }
  void RootObjects(int sceneHandle, std::vector<GameObject*>& out) const;

  // Component life cycle (used by GameObject and Component).
  void RegisterComponent(Component* c);
  void OnHierarchyActivated(GameObject* go);
  void OnHierarchyDeactivated(GameObject* go);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);

  // Routines.
  Coroutine StartRoutine(Component* owner, Routine routine, const std::string& name = {});
  void StopRoutine(int id);
  void StopRoutines(Component* owner);
  void StopRoutines(Component* owner, const std::string& name);
  size_t routineCount() const;

  // Timed calls.
  void AddInvoke(Component* owner, const std::string& name, float delay, float repeat);
  void CancelInvokes(Component* owner, const std::string* name);
  bool HasInvoke(const Component* owner, const std::string* name) const;

  // Scenes.
  Scene CreateScene(const std::string& name);
  Scene activeScene() const;
  void SetActiveScene(int handle) { activeScene_ = handle; }
  const std::vector<Scene>& scenes() const { return scenes_; }
  void UnloadScene(int handle);
  // Runs after the pending destroys of the current frame (or at once outside a frame).
  void AtEndOfFrame(std::function<void()> fn);

  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  void BroadcastApplicationQuit();

 private:
  World() = default;
  void RunStarts();
  void RunRoutines(bool endOfFrame);
  void RunInvokes();
  void ResumeRoutine(RoutineState& r);
  void FinishRoutine(RoutineState& r);
  void ProcessPendingDestroys();
  void DestroyNow(Object* obj);
  static void SetHierarchyHandle(GameObject* go, int handle);
  void DestroyGameObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void DeleteGameObject(GameObject* go);
  void Unlist(Component* c);
  void CompactComponents();
  // One per-frame hook on every enabled, started component that has it.
  template <class Call>
  void RunHook(int hook, Call call);

  std::vector<GameObject*> objects_;
  std::vector<Component*> components_;
  // The components whose types have code for FixedUpdate, Update and
  // LateUpdate, in the order they came; the frame loop walks only these.
  std::vector<Component*> hookLists_[3];
  bool componentHoles_ = false;
  std::vector<std::unique_ptr<RoutineState>> routines_;
  int nextRoutineId_ = 1;
  struct InvokeEntry {
    Ref<Component> owner;
    std::string name;
    double due;
    float repeat;
    bool cancelled;
  };
  std::vector<InvokeEntry> invokes_;
  struct PendingDestroy {
    Ref<Object> object;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<std::function<void()>> endOfFrame_;
  std::vector<Scene> scenes_;
  int activeScene_ = 0;
  int nextSceneHandle_ = 1;
  bool inFrame_ = false;
  bool inEndPhase_ = false;
  bool startsPending_ = false;  // some enabled component has not had its Start
  int hooksSuspended_ = 0;
  double fixedAccumulator_ = 0;
};

}  // namespace engine
