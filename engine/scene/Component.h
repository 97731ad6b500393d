// Base of every behaviour attached to a GameObject, with the engine's hooks,
// the enabled switch, routines and timed calls by name.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  void set_name(const std::string& n) override;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool e);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Hooks; the engine calls them, game code overrides what it needs.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  // Before a clone reads the declared fields: a component whose authored
  // value is kept elsewhere (a RectTransform's anchored position) copies it in.
  virtual void OnBeforeSerialize() {}

  // Routines run on this component and stop when it is disabled or destroyed.
  Coroutine StartCoroutine(Routine routine);
  // The same under a name (the routine's operation), by which it can be stopped.
  Coroutine StartCoroutine(const std::string& methodName, Routine routine);
  void StopCoroutine(Coroutine handle);
  // Stops every routine of this component started under the name.
  void StopCoroutine(const std::string& methodName);
  void StopAllCoroutines();

  // Timed calls of an operation declared with the component's type (by name).
  void Invoke(const std::string& methodName, float delay);
  void InvokeRepeating(const std::string& methodName, float delay, float repeatRate);
  void CancelInvoke(const std::string& methodName);
  void CancelInvoke();
  bool IsInvoking(const std::string& methodName) const;
  bool IsInvoking() const;

  // The registered type name of this component ("" for an unregistered type).
  const std::string& typeName() const;

 private:
  friend class World;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnabled_ = false;  // OnEnable delivered and not yet undone by OnDisable
  bool started_ = false;
  int listIndex_ = -1;      // slot in the world's component list
  int hookIndex_[3] = {-1, -1, -1};  // slots in the world's lists of FixedUpdate, Update and LateUpdate
};

}  // namespace engine
