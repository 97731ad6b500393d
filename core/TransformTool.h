// One-line setters that change one part of an object's local position, Euler
// angles or scale and keep the rest, plus signed-angle and find helpers.
#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Everything here is static and works on the transform passed in. The setters use that pointer
// without a check, so it must not be null; the templated lookups accept null.
class TransformTool {
 public:
  // Last vector written by a setter or passed to Translate. There is one for all callers, so read
  // it before the next call replaces it.
  static inline engine::Vector3 _vector3{};
  // World Z, so the two-transform AngleSigned measures in the x-y plane, positive from +X towards
  // +Y.
  static inline const engine::Vector3 _angleSigned_RotateBase{0, 0, 1};

  static void PositionXY(engine::Transform* t1, engine::Transform* t2);
  static void LocalPosition(engine::Transform* t, float x, float y);
  static void LocalPosition(engine::Transform* t, float x, float y, float z);
  static void LocalPositionX(engine::Transform* t, float x);
  static void LocalPositionY(engine::Transform* t, float y);
  static void LocalPositionZ(engine::Transform* t, float z);
  static void LocalEulerAnglesX(engine::Transform* t, float x);
  static void LocalEulerAnglesY(engine::Transform* t, float y);
  static void LocalEulerAnglesZ(engine::Transform* t, float z);
  static void LocalScale(engine::Transform* t, float x, float y);
  static void LocalScale(engine::Transform* t, float x, float y, float z);
  static void LocalScaleX(engine::Transform* t, float x);
  static void LocalScaleY(engine::Transform* t, float y);
  static void LocalScaleZ(engine::Transform* t, float z);
  // Moves along the object's own axis, whereas the setters replace a value outright.
  static void TranslateX(engine::Transform* t, float x);
  static void TranslateY(engine::Transform* t, float y);
  static void TranslateZ(engine::Transform* t, float z);
  static float AngleSigned(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& axis);
  static float AngleSigned(engine::Transform* t, engine::Transform* target);
  static engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }
  // Looks up path from t, then asks the object found for its T. A null t or a path that leads
  // nowhere gives null before any component is asked for.
  template <class T>
  static T* Find(engine::Transform* t, const std::string& path) {
    engine::Transform* child = t ? t->Find(path) : nullptr;
    return child ? child->gameObject()->template GetComponent<T>() : nullptr;
  }
  // Passes name straight to Find, so it is treated as a path and no search is added.
  template <class T>
  static T* FindChild(engine::Transform* t, const std::string& name) {
    return Find<T>(t, name);
  }

 private:
  static void SetLocalPosition(engine::Transform* t, const engine::Vector3& v);
  static void SetLocalEuler(engine::Transform* t, const engine::Vector3& v);
  static void SetLocalScale(engine::Transform* t, const engine::Vector3& v);
};
