// Recycles clones of object templates: Spawn hands out a waiting clone (or
// makes one named "<template> (<n>)"), Despawn puts it back inactive.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

// Holds one Pool per template in a static map keyed by the template's instance id. Each Pool keeps
// a queue of waiting clones and the ids of the clones it made, which is how Despawn finds the
// owner of an object. The component overloads of Spawn pool the component's whole game object and
// return the matching component of the clone.
class SimplePool {
 public:
  static constexpr int DEFAULT_POOL_SIZE = 3;

  class Pool {
   public:
    Pool(engine::Object* prefab, int initialQty);
    engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation);
    void Despawn(engine::GameObject* obj);
    // Adds a new waiting clone under the parent.
    void Fill(engine::Transform* parent);
    // Includes waiting clones that have since been destroyed, because Spawn drops those only when
    // it reaches them.
    int StackCount() const { return static_cast<int>(_inactive.size()); }

    // Instance ids of the clones made here, whether handed out or waiting; Despawn reads it to
    // decide ownership.
    std::unordered_set<int> MemberIDs;

   private:
    engine::GameObject* MakeClone(engine::Transform* parent, const engine::Vector3* position,
                                  const engine::Quaternion* rotation);
    int _nextId = 1;
    // First in, first out: Spawn takes from the front and Despawn adds at the back.
    std::deque<engine::Ref<engine::GameObject>> _inactive;
    engine::Ref<engine::Object> _template;
  };

  static void Init(engine::Object* prefab, int qty = DEFAULT_POOL_SIZE);
  // Null when there is no template to clone.
  static engine::GameObject* Spawn(engine::Object* prefab);
  static engine::GameObject* Spawn(engine::Object* prefab, const engine::Vector3& position,
                                   const engine::Quaternion& rotation);
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  static T* Spawn(T* component) {
    return Spawn(component, engine::Vector3::zero(), engine::Quaternion::identity());
  }
  // Without the constraint, this template would be a better match for a GameObject pointer than
  // the Object overload.
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  static T* Spawn(T* component, const engine::Vector3& position, const engine::Quaternion& rotation) {
    if (!component) return nullptr;
    engine::GameObject* go = Spawn(component->gameObject(), position, rotation);
    // Null when no clone could be made.
    return go ? go->template GetComponent<T>() : nullptr;
  }
  static void Despawn(engine::GameObject* obj, const std::function<void()>& actionDespawn = nullptr);
  static std::vector<engine::GameObject*> Preload(engine::Object* prefab, int qty, engine::Transform* newParent = nullptr);
  static void PoolPreLoad(engine::Object* prefab, int qty, engine::Transform* newParent = nullptr);
  static int GetStackCount(engine::Object* prefab);
  static void ClearPool();

 private:
  static void InstallReset();
  static inline std::map<int, Pool> _pools;
};
