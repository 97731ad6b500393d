/*
 * Drives the engine frame by frame and manages the life of game objects, components, routines,
 * timed calls and scenes. Step runs the phases in a fixed order: time, Start, fixed steps, Update,
 * timed calls, routines, LateUpdate, rendering, end-of-frame routines, pending destroys and last
 * the queued scene changes. Hooks may add or destroy things while a list is being walked, so the
 * component, routine and timed-call loops fix their length up front. Removed components leave null
 * holes in their lists, which CompactComponents closes once the phases are over.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

World& World::Get() {
  static World world;
  return world;
}

void World::Reset() {
  std::vector<GameObject*> roots;
  for (GameObject* go : objects_)
    if (!go->transform()->parent()) roots.push_back(go);
  for (GameObject* go : roots) DestroyGameObjectNow(go);
  for (auto& r : routines_)
    if (r->root) r->root.destroy();
  // The id counter is not restarted, so a Coroutine handle kept from before the reset cannot stop
  // a routine started after it.
  routines_.clear();
  invokes_.clear();
  pendingDestroys_.clear();
  endOfFrame_.clear();
  CompactComponents();
  for (auto& list : hookLists_) list.clear();
  scenes_.clear();
  activeScene_ = 0;
  fixedAccumulator_ = 0;
  hooksSuspended_ = 0;
  startsPending_ = false;
  inFrame_ = false;
  inEndPhase_ = false;
  onFixedStep = nullptr;
  onBeforeUpdate = nullptr;
  onRender = nullptr;
  frameStartHandlers.clear();
  afterInputHandlers.clear();
  beforeLateUpdateHandlers.clear();
  Time::Reset();
}

// std::function objects cannot be compared with each other, so the stored target is read back as a
// plain function pointer. A handler added as a lambda holds another type, yields null here and is
// skipped.
bool World::AddHandlerOnce(std::vector<std::function<void()>>& handlers, void (*fn)()) {
  for (auto& h : handlers)
    if (auto* f = h.target<void (*)()>(); f && *f == fn) return false;
  handlers.push_back(fn);
  return true;
}

// ---------------------------------------------------------------- objects

void World::Adopt(GameObject* go) {
  if (activeScene_ == 0) CreateScene("Untitled");
  go->sceneHandle_ = activeScene_;
  go->worldIndex_ = static_cast<int>(objects_.size());
  go->inWorld_ = true;
  objects_.push_back(go);
}

void World::RegisterComponent(Component* c) {
  c->listIndex_ = static_cast<int>(components_.size());
  components_.push_back(c);
  // Types the registry does not know get every hook.
  const TypeInfo* info = TypeRegistry::Of(*c);
  // Bit h selects list h: a mask of 5 puts the component in list 0 for FixedUpdate and list 2 for
  // LateUpdate, and the frame loop does not call its Update.
  unsigned hooks = info ? info->frameHooks : kAllFrameHooks;
  for (int h = 0; h < 3; ++h)
    if (hooks & (1u << h)) {
      c->hookIndex_[h] = static_cast<int>(hookLists_[h].size());
      hookLists_[h].push_back(c);
    }
}

// Entries become null instead of being erased, because a hook loop may be walking these lists by
// index at this moment.
void World::Unlist(Component* c) {
  if (c->listIndex_ >= 0) components_[c->listIndex_] = nullptr;
  for (int h = 0; h < 3; ++h)
    if (c->hookIndex_[h] >= 0) hookLists_[h][c->hookIndex_[h]] = nullptr;
  componentHoles_ = true;
}

void World::RootObjects(int sceneHandle, std::vector<GameObject*>& out) const {
  for (GameObject* go : objects_)
    if (!go->destroyed() && !go->transform()->parent() && go->sceneHandle_ == sceneHandle) out.push_back(go);
}

// The walk starts at the root whatever object is passed, so a child takes its parents and siblings
// along.
void World::SetHierarchyHandle(GameObject* go, int handle) {
  std::vector<Transform*> stack{go->transform()->root()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->sceneHandle_ = handle;
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

void World::DontDestroyOnLoad(Object* obj) {
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  if (!go || go->destroyed()) return;
  SetHierarchyHandle(go, kDontDestroyOnLoadHandle);
}

void World::KeepAsTemplate(GameObject* go) {
  if (go && !go->destroyed()) SetHierarchyHandle(go, kTemplateHandle);
}

// The object stays alive until ProcessPendingDestroys finds it due. The delay counts in scaled
// time, so at time scale 0 a delayed destroy does not come due.
void World::Destroy(Object* obj, float delay) {
  if (!obj || obj->destroyed()) return;
  if (dynamic_cast<Transform*>(obj)) {
    Debug::LogError("Destroying the Transform of \"" + static_cast<Transform*>(obj)->name() +
                    "\" is not allowed; destroy its GameObject instead");
    return;
  }
  // Always at the end of a frame (the next one when no frame is running).
  pendingDestroys_.push_back({Ref<Object>(obj), Time::timeAsDouble() + delay});
}

void World::DestroyImmediate(Object* obj) {
  if (!obj || obj->destroyed()) return;
  DestroyNow(obj);
}

void World::DestroyNow(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj))
    DestroyGameObjectNow(go);
  else if (auto* c = dynamic_cast<Component*>(obj))
    DestroyComponentNow(c);
  else if (obj)
    Debug::LogWarning("Destroy of \"" + obj->name() + "\" ignored: assets live for the whole run");
}

// Parents come before children in tree, and each phase covers the whole tree before the next
// begins. OnDisable runs before this call marks anything; then all are marked, so in OnDestroy a
// Ref into the tree reads null; deletion goes backwards, children before parents. The component
// loops use indexes because a hook may add to the list while it is walked.
void World::DestroyGameObjectNow(GameObject* go) {
  if (go->destroyed()) return;
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    tree.push_back(g);
    auto& ch = g->transform()->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  for (GameObject* g : tree)
    for (size_t i = 0; i < g->components_.size(); ++i) DeactivateComponent(g->components_[i].get());
  for (GameObject* g : tree) {
    g->MarkDestroyed();
    for (auto& c : g->components_) c->MarkDestroyed();
  }
  for (GameObject* g : tree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      StopRoutines(c);
      CancelInvokes(c, nullptr);
      if (c->awoken_) c->OnDestroy();
    }
  go->transform()->DetachFromParent();
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) DeleteGameObject(*it);
}

void World::DeleteGameObject(GameObject* go) {
  for (auto& c : go->components_) Unlist(c.get());
  if (go->inWorld_) {
    int idx = go->worldIndex_;
    // The last object takes the freed place, so removal needs no search but changes the order of
    // objects_. With 5 objects, deleting index 1 moves the one at index 4 there, and its stored
    // index must follow.
    objects_[idx] = objects_.back();
    objects_[idx]->worldIndex_ = idx;
    objects_.pop_back();
  }
  // Children are deleted before their parent, so this list would otherwise still point to freed
  // transforms.
  go->transform()->children_.clear();
  go->transform()->parent_ = nullptr;
  delete go;
}

void World::DestroyComponentNow(Component* c) {
  if (c->destroyed()) return;
  if (dynamic_cast<Transform*>(c)) return;
  DeactivateComponent(c);
  c->MarkDestroyed();
  StopRoutines(c);
  CancelInvokes(c, nullptr);
  if (c->awoken_) c->OnDestroy();
  // This must come before the erase below, which frees the component along with the indexes Unlist
  // reads.
  Unlist(c);
  GameObject* go = c->gameObject_;
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

// Moves live entries forward in order and rewrites their stored indexes: [A, null, C] becomes [A,
// C], and the index of C drops from 2 to 1. It must not run during a hook loop, whose position
// would then point at another component.
void World::CompactComponents() {
  if (!componentHoles_) return;
  size_t w = 0;
  for (size_t r = 0; r < components_.size(); ++r)
    if (components_[r]) {
      components_[w] = components_[r];
      components_[w]->listIndex_ = static_cast<int>(w);
      ++w;
    }
  components_.resize(w);
  for (int h = 0; h < 3; ++h) {
    auto& list = hookLists_[h];
    size_t k = 0;
    for (size_t r = 0; r < list.size(); ++r)
      if (list[r]) {
        list[k] = list[r];
        list[k]->hookIndex_[h] = static_cast<int>(k);
        ++k;
      }
    list.resize(k);
  }
  componentHoles_ = false;
}

template <class Call>
void World::RunHook(int hook, Call call) {
  // Components added by a hook wait for the next frame; removed ones leave a hole.
  auto& list = hookLists_[hook];
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->onEnabled_ && c->started_) call(c);
  }
}

// ------------------------------------------------------- component hooks

void World::ActivateComponent(Component* c) {
  if (hooksSuspended_ > 0 || c->destroyed()) return;
  // A hook may destroy its own object at once; the handles tell.
  Ref<Component> alive(c);
  Ref<GameObject> go(c->gameObject_);
  if (!go->activeInHierarchy_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (!alive || !go || !go->activeInHierarchy_) return;
  }
  if (!c->destroyed() && c->enabled_ && !c->onEnabled_) {
    // Set before the hook, so that an OnEnable which disables its own component still gets the
    // matching OnDisable.
    c->onEnabled_ = true;
    if (!c->started_) startsPending_ = true;
    c->OnEnable();
  }
}

// Disabling ends the component's routines, yet its timed calls stay queued; those are cancelled
// when the component is destroyed.
void World::DeactivateComponent(Component* c) {
  if (!c->onEnabled_) return;
  c->onEnabled_ = false;
  StopRoutines(c);
  c->OnDisable();
}

// An object's own components wake before its children. The children are copied into Refs first,
// since a hook may move or destroy some of them during the walk; destroyed ones read null and are
// skipped.
void World::OnHierarchyActivated(GameObject* object) {
  Ref<GameObject> go(object);
  if (hooksSuspended_ == 0)
    for (size_t i = 0; go && i < go->components_.size(); ++i) {
      if (!go->activeInHierarchy_) return;
      ActivateComponent(go->components_[i].get());
    }
  if (!go || !go->activeInHierarchy_) return;
  std::vector<Ref<GameObject>> children;
  for (Transform* t : go->transform()->children()) children.emplace_back(t->gameObject());
  for (auto& ch : children)
    if (ch) ch->UpdateActiveInHierarchy();
}

void World::OnHierarchyDeactivated(GameObject* object) {
  Ref<GameObject> go(object);
  if (hooksSuspended_ == 0)
    for (size_t i = 0; go && i < go->components_.size(); ++i) DeactivateComponent(go->components_[i].get());
  if (!go) return;
  std::vector<Ref<GameObject>> children;
  for (Transform* t : go->transform()->children()) children.emplace_back(t->gameObject());
  for (auto& ch : children)
    if (ch) ch->UpdateActiveInHierarchy();
}

// The whole order is fixed before any hook runs. Children are pushed in reverse so that the stack
// pops them in order: a root A with children B and C wakes as A, B, C.
void World::WakeHierarchy(GameObject* root) {
  std::vector<Ref<Component>> order;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (auto& c : g->components_)
      if (!dynamic_cast<Transform*>(c.get())) order.emplace_back(c.get());
    auto& ch = g->transform()->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  for (auto& c : order)
    if (c) ActivateComponent(c.get());
}

// ------------------------------------------------------------ the frame

void World::RunStarts() {
  // Most frames start nothing: only a component enabled since the last look
  // sends the loop through every component.
  if (!startsPending_) return;
  // Cleared before the loop, so a Start that enables another component sets it again and the next
  // call looks once more.
  startsPending_ = false;
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->onEnabled_ && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
}

void World::Step(double frameSeconds) {
  if (frameSeconds < 0) frameSeconds = 0;
  inFrame_ = true;
  Time::frameCount_++;
  Time::unscaledDeltaTime_ = static_cast<float>(frameSeconds);
  Time::unscaledTime_ += frameSeconds;
  // Only engine time is capped and scaled. A 2 s hitch with a cap of 1/3 s and time scale 0.5
  // gives a deltaTime of about 0.167, while unscaled time advances by the full 2 s.
  double capped = std::min(frameSeconds, static_cast<double>(Time::maximumDeltaTime_));
  Time::deltaTime_ = static_cast<float>(capped * Time::timeScale_);
  Time::time_ += Time::deltaTime_;

  for (size_t i = 0; i < frameStartHandlers.size(); ++i) frameStartHandlers[i]();
  RunStarts();

  // Fixed steps: as many as the scaled time asks for, at most one frame's cap.
  double fixed = Time::fixedDeltaTime_;
  fixedAccumulator_ += Time::deltaTime_;
  // A cap of 1/3 s and a step of 0.02 s allow 17 steps. A frame of 0.05 s runs two and leaves 0.01
  // s in the accumulator for the next frame.
  int maxSteps = std::max(1, static_cast<int>(std::ceil(Time::maximumDeltaTime_ / fixed)));
  int steps = 0;
  while (fixedAccumulator_ + 1e-9 >= fixed && steps < maxSteps) {
    Time::inFixedStep_ = true;
    Time::fixedTime_ += fixed;
    RunHook(0, [](Component* c) { c->FixedUpdate(); });
    if (onFixedStep) onFixedStep();
    Time::inFixedStep_ = false;
    fixedAccumulator_ -= fixed;
    ++steps;
  }
  // Time beyond the step limit is dropped, so the backlog cannot grow. At time scale 2 a capped
  // frame asks for 0.667 s; 17 steps use 0.34, and of the remaining 0.327 only about 0.007 is
  // kept.
  if (steps == maxSteps && fixedAccumulator_ >= fixed) fixedAccumulator_ = std::fmod(fixedAccumulator_, fixed);

  if (onBeforeUpdate) onBeforeUpdate();
  for (size_t i = 0; i < afterInputHandlers.size(); ++i) afterInputHandlers[i]();
  // Components enabled since the first look, by a fixed step or a handler, start here; otherwise
  // they would miss this frame's Update.
  RunStarts();
  RunHook(1, [](Component* c) { c->Update(); });
  RunInvokes();
  RunRoutines(false);
  for (size_t i = 0; i < beforeLateUpdateHandlers.size(); ++i) beforeLateUpdateHandlers[i]();
  RunHook(2, [](Component* c) { c->LateUpdate(); });
  if (onRender) onRender();
  inEndPhase_ = true;
  RunRoutines(true);
  inEndPhase_ = false;
  ProcessPendingDestroys();
  CompactComponents();
  // Cleared before the queued calls run, so an AtEndOfFrame made by one of them runs at once
  // instead of being queued.
  inFrame_ = false;
  // Scene changes asked for during the frame happen once it is over.
  while (!endOfFrame_.empty()) {
    auto pending = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& fn : pending) fn();
  }
  CompactComponents();
}

void World::AtEndOfFrame(std::function<void()> fn) {
  if (inFrame_)
    endOfFrame_.push_back(std::move(fn));
  else
    fn();
}

// Due entries leave the queue before any object is destroyed, so a Destroy issued by an OnDestroy
// hook waits for the next frame's pass. Entries whose object is already gone are taken out as well
// and dropped.
void World::ProcessPendingDestroys() {
  if (pendingDestroys_.empty()) return;
  double now = Time::timeAsDouble();
  std::vector<PendingDestroy> due;
  auto it = std::stable_partition(pendingDestroys_.begin(), pendingDestroys_.end(),
                                  [now](const PendingDestroy& p) { return p.due > now + 1e-9 && p.object; });
  due.assign(std::make_move_iterator(it), std::make_move_iterator(pendingDestroys_.end()));
  pendingDestroys_.erase(it, pendingDestroys_.end());
  for (auto& p : due)
    if (p.object) DestroyNow(p.object.get());
}

// ---------------------------------------------------------------- routines

Coroutine World::StartRoutine(Component* owner, Routine routine, const std::string& name) {
  if (!routine.valid()) return {};
  auto state = std::make_unique<RoutineState>();
  RoutineState* st = state.get();
  st->id = nextRoutineId_++;
  st->owner = owner;
  st->name = name;
  st->root = st->current = routine.release();
  // The promise points back to the state, so that a nested routine can make itself the current
  // one. The state lives on the heap, so this pointer holds while routines_ grows.
  st->root.promise().state = st;
  routines_.push_back(std::move(state));
  ResumeRoutine(*st);
  return {st->id};
}

// A coroutine must not be destroyed while it executes. When a routine stops itself, the stop
// functions therefore only set stopped, and its frame is destroyed here once resume has returned.
void World::ResumeRoutine(RoutineState& r) {
  r.running = true;
  r.current.resume();
  r.running = false;
  if (r.stopped || r.root.done()) FinishRoutine(r);
}

void World::FinishRoutine(RoutineState& r) {
  if (r.finished) return;
  r.finished = true;
  r.stopped = true;
  if (r.root) {
    // Destroying the outermost frame also destroys the Routine objects held in it, and with them
    // the frames of nested routines.
    r.root.destroy();
    r.root = {};
    r.current = {};
  }
}

void World::StopRoutine(int id) {
  for (auto& r : routines_)
    if (r->id == id && !r->finished) {
      r->stopped = true;
      if (!r->running) FinishRoutine(*r);
    }
}

void World::StopRoutines(Component* owner) {
  for (auto& r : routines_)
    if (r->owner == owner && !r->finished) {
      r->stopped = true;
      if (!r->running) FinishRoutine(*r);
    }
}

void World::StopRoutines(Component* owner, const std::string& name) {
  for (auto& r : routines_)
    if (r->owner == owner && !r->finished && r->name == name) {
      r->stopped = true;
      if (!r->running) FinishRoutine(*r);
    }
}

size_t World::routineCount() const {
  size_t n = 0;
  for (auto& r : routines_)
    if (!r->finished) ++n;
  return n;
}

void World::RunRoutines(bool endOfFrame) {
  int frame = Time::frameCount_;
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* r = routines_[i].get();
    if (r->finished || r->stopped || r->running) continue;
    const Wait& w = r->current.promise().wait;
    // Most waits must outlast the frame they began in, so a routine started during Update does not
    // go on in the same frame. EndOfFrame differs: begun in Update of frame 7 it resumes at the
    // end of frame 7, begun in that end phase it resumes at the end of frame 8.
    bool laterFrame = frame > w.frame;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::EndOfFrame:
        ready = endOfFrame && (laterFrame || !w.inEndPhase);
        break;
      case WaitKind::NextFrame:
      case WaitKind::None:
        ready = !endOfFrame && laterFrame;
        break;
      case WaitKind::Seconds:
        ready = !endOfFrame && laterFrame && Time::time_ + 1e-6 >= w.until;
        break;
      case WaitKind::RealSeconds:
        ready = !endOfFrame && laterFrame && Time::unscaledTime_ + 1e-6 >= w.until;
        break;
      case WaitKind::Until:
        ready = !endOfFrame && laterFrame && (!w.predicate || w.predicate());
        break;
    }
    if (ready && !r->stopped) ResumeRoutine(*r);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::unique_ptr<RoutineState>& r) { return r->finished && !r->running; }),
                  routines_.end());
}

// ------------------------------------------------------------ timed calls

void World::AddInvoke(Component* owner, const std::string& name, float delay, float repeat) {
  const TypeInfo* info = TypeRegistry::Of(*owner);
  if (!info || !info->methods.count(name)) {
    Debug::LogError("Trying to Invoke method " + (info ? info->name : std::string("?")) + "." + name +
                    " couldn't be called.");
    return;
  }
  invokes_.push_back({Ref<Component>(owner), name, Time::timeAsDouble() + delay, repeat, false});
}

// Entries are only flagged, since a method called by RunInvokes may cancel while that loop is
// running; the pass erases them at its end. A null name matches every call of the owner.
void World::CancelInvokes(Component* owner, const std::string* name) {
  for (auto& e : invokes_)
    if (e.owner.get() == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool World::HasInvoke(const Component* owner, const std::string* name) const {
  for (auto& e : invokes_)
    if (!e.cancelled && e.owner.get() == owner && (!name || e.name == *name)) return true;
  return false;
}

void World::RunInvokes() {
  size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    if (invokes_[i].cancelled) continue;
    Component* owner = invokes_[i].owner.get();
    if (!owner) {
      invokes_[i].cancelled = true;
      continue;
    }
    if (Time::time_ + 1e-6 < invokes_[i].due) continue;
    const TypeInfo* info = TypeRegistry::Of(*owner);
    auto it = info ? info->methods.find(invokes_[i].name) : decltype(info->methods.end()){};
    // The entry is settled before the method runs, so a one-shot method can queue itself again.
    // Repeats keep their grid: due at 1.0 with repeat 0.5 and run at 1.2, the next is due at 1.5.
    // A late entry runs once per frame until it has caught up.
    if (invokes_[i].repeat > 0)
      invokes_[i].due += invokes_[i].repeat;
    else
      invokes_[i].cancelled = true;
    if (info && it != info->methods.end()) it->second(*owner);
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                 invokes_.end());
}

// ------------------------------------------------------------------ scenes

Scene World::CreateScene(const std::string& name) {
  Scene s{nextSceneHandle_++, name, true};
  scenes_.push_back(s);
  if (activeScene_ == 0) activeScene_ = s.handle;
  return s;
}

Scene World::activeScene() const {
  for (auto& s : scenes_)
    if (s.handle == activeScene_) return s;
  return {};
}

// Hierarchies given the DontDestroyOnLoad or template handle do not match the scene's handle and
// survive.
void World::UnloadScene(int handle) {
  std::vector<GameObject*> roots;
  RootObjects(handle, roots);
  for (GameObject* go : roots) DestroyGameObjectNow(go);
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [handle](const Scene& s) { return s.handle == handle; }),
                scenes_.end());
  // Falls back to the scene added last. With none left the handle is 0, and the next object
  // adopted creates a new scene.
  if (activeScene_ == handle) activeScene_ = scenes_.empty() ? 0 : scenes_.back().handle;
}

// ------------------------------------------------------------ application

void World::BroadcastApplicationPause(bool paused) {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->onEnabled_) c->OnApplicationPause(paused);
}

void World::BroadcastApplicationFocus(bool focused) {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->onEnabled_) c->OnApplicationFocus(focused);
}

// Reaches disabled components too, provided they have awoken, while the pause and focus broadcasts
// go to enabled ones only.
void World::BroadcastApplicationQuit() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->awoken_ && !c->destroyed()) c->OnApplicationQuit();
}

}  // namespace engine
