/*
 * Hands out clones of templates and takes them back for reuse. The static calls find or make the
 * Pool of a template, and that Pool gives out its longest waiting clone or makes a new one.
 * Despawn goes the other way: it searches the pools for the clone's instance id, and destroys an
 * object that none of them made.
 */
#include "core/SimplePool.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/scene/Resources.h"

namespace {
std::string CloneName(const std::string& templateName, int id) {
  return templateName + " (" + std::to_string(id) + ")";
}
}  // namespace

SimplePool::Pool::Pool(engine::Object* prefab, int) : _template(prefab) {}

// Position and rotation must be given together or both be null, since rotation is dereferenced
// whenever position is set. Returns null once the template is gone.
engine::GameObject* SimplePool::Pool::MakeClone(engine::Transform* parent, const engine::Vector3* position,
                                                const engine::Quaternion* rotation) {
  engine::Object* prefab = _template.get();
  if (!prefab) return nullptr;
  engine::GameObject* clone = position ? engine::Instantiate(prefab, *position, *rotation, parent)
                                       : engine::Instantiate(prefab, parent);
  if (!clone) return nullptr;
  clone->set_name(CloneName(prefab->name(), _nextId));
  // Advances only after a clone was made, and numbers are not reused: a replacement for a
  // destroyed "Coin (1)" is "Coin (2)".
  ++_nextId;
  MemberIDs.insert(clone->GetInstanceID());
  return clone;
}

engine::GameObject* SimplePool::Pool::Spawn(const engine::Vector3& position, const engine::Quaternion& rotation) {
  engine::GameObject* obj = nullptr;
  while (!obj && !_inactive.empty()) {
    obj = _inactive.front().get();  // a clone destroyed while waiting reads as null and is dropped
    _inactive.pop_front();
  }
  if (!obj) obj = MakeClone(nullptr, &position, &rotation);
  if (!obj) return nullptr;
  // A reused clone still has its old pose, so it is placed before it is activated. Its parent is
  // left alone: a clone preloaded under an object is handed out still under it.
  obj->transform()->set_position(position);
  obj->transform()->set_rotation(rotation);
  obj->SetActive(true);
  return obj;
}

void SimplePool::Pool::Despawn(engine::GameObject* obj) {
  // An inactive clone counts as already waiting. Queued twice, it would be handed to two callers.
  if (!obj->activeSelf()) return;
  obj->SetActive(false);
  _inactive.push_back(obj);
}

void SimplePool::Pool::Fill(engine::Transform* parent) {
  engine::GameObject* clone = MakeClone(parent, nullptr, nullptr);
  if (!clone) return;
  clone->SetActive(false);
  _inactive.push_back(clone);
}

void SimplePool::InstallReset() {
  static const bool installed = [] {
    engine::AddResetHook([] { _pools.clear(); });
    return true;
  }();
  (void)installed;
}

void SimplePool::Init(engine::Object* prefab, int qty) {
  InstallReset();
  if (engine::IsNull(prefab)) return;
  // An existing pool is kept with its waiting clones and its numbering.
  _pools.try_emplace(prefab->GetInstanceID(), prefab, qty);
}

engine::GameObject* SimplePool::Spawn(engine::Object* prefab) {
  return Spawn(prefab, engine::Vector3::zero(), engine::Quaternion::identity());
}

engine::GameObject* SimplePool::Spawn(engine::Object* prefab, const engine::Vector3& position,
                                      const engine::Quaternion& rotation) {
  Init(prefab, DEFAULT_POOL_SIZE);
  if (engine::IsNull(prefab)) return nullptr;
  return _pools.at(prefab->GetInstanceID()).Spawn(position, rotation);
}

void SimplePool::Despawn(engine::GameObject* obj, const std::function<void()>& actionDespawn) {
  if (engine::IsNull(obj)) return;
  const int id = obj->GetInstanceID();
  // A clone carries no link to its template, so every pool may have to be asked.
  for (auto& [templateId, pool] : _pools)
    if (pool.MemberIDs.count(id)) {
      // Runs before the clone is deactivated, and also for a clone that was already inactive.
      if (actionDespawn) actionDespawn();
      pool.Despawn(obj);
      return;
    }
  engine::Debug::Log("Object '" + obj->name() + "' wasn't spawned from a pool. Destroying it instead.");
  engine::Destroy(obj);
}

std::vector<engine::GameObject*> SimplePool::Preload(engine::Object* prefab, int qty, engine::Transform* newParent) {
  Init(prefab, qty);
  std::vector<engine::GameObject*> made;
  if (engine::IsNull(prefab)) return made;
  for (int i = 0; i < qty; ++i) {
    engine::GameObject* obj = Spawn(prefab);
    if (!obj) break;
    if (newParent) obj->transform()->SetParent(newParent, false);
    made.push_back(obj);
  }
  // Despawning waits until all are spawned; done inside the loop above, each Spawn would get the
  // same clone back. Clones already waiting count toward qty: with 2 waiting and qty 3, one is
  // made.
  for (engine::GameObject* obj : made) Despawn(obj);
  return made;
}

void SimplePool::PoolPreLoad(engine::Object* prefab, int qty, engine::Transform* newParent) {
  Init(prefab, 1);
  if (engine::IsNull(prefab)) return;
  Pool& pool = _pools.at(prefab->GetInstanceID());
  // Unlike Preload, this adds qty new clones whatever is already waiting.
  for (int i = 0; i < qty; ++i) pool.Fill(newParent);
}

int SimplePool::GetStackCount(engine::Object* prefab) {
  InstallReset();
  if (engine::IsNull(prefab)) return 0;
  auto it = _pools.find(prefab->GetInstanceID());
  return it == _pools.end() ? 0 : it->second.StackCount();
}

void SimplePool::ClearPool() { _pools.clear(); }
