// Base of the shapes that take part in physics: ray queries, rigid bodies and
// contact reports. A collider follows its object's world transform and layer;
// it is in the physics world while it is enabled on an active object. A solid
// collider on a rigid body's object (or below it) is part of that body.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Rigidbody;

// Grows with every write of a shape field of any collider, so the physics
// world looks at shapes again only after one was written.
struct ShapeStamp {
  static inline uint64_t value = 1;
};

// A collider field (size, radius, trigger switch...): reads as the value,
// and a write tells the physics world that a shape may be stale.
template <class T>
class ShapeValue {
 public:
  ShapeValue() = default;
  ShapeValue(const T& v) : v_(v) {}
  ShapeValue& operator=(const T& v) {
    v_ = v;
    ++ShapeStamp::value;
    return *this;
  }
  operator const T&() const { return v_; }
  const T& get() const { return v_; }

 private:
  T v_{};
};

template <class T>
struct Codec<ShapeValue<T>> {
  static void Read(const Json& j, ShapeValue<T>& v, LoadContext& ctx) {
    T t = v.get();
    Codec<T>::Read(j, t, ctx);
    v = t;
  }
  static void Write(const ShapeValue<T>& v, Json& j, SaveContext& ctx) { Codec<T>::Write(v.get(), j, ctx); }
};

class Collider : public Component, public TransformWatcher {
 public:
  Collider();
  ~Collider() override;

  ShapeValue<bool> isTrigger = false;
  // The layers a trigger meets (one bit a layer): a pair with a collider on
  // any other layer is never tested nor reported. Solid colliders meet every
  // layer the layer settings allow.
  int32_t triggerLayers = -1;

  // The layer of its object (0..31).
  int layer() const;
  // The world-space box around the shape; empty at the object's position
  // while the collider is out of the world or has no shape.
  Bounds bounds();
  // The rigid body this collider belongs to (solid colliders) or moves with
  // (triggers), or null.
  Rigidbody* attachedRigidbody() const { return owner_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override;

  template <class F>
  static void Declare(F& f) {
    f.field("isTrigger", &Collider::isTrigger).field("triggerLayers", &Collider::triggerLayers);
  }

 protected:
  // Whether the built shape no longer matches the fields or the object's
  // absolute world scale.
  virtual bool ShapeStale(const Vector3& scale) = 0;
  // A shape for the current fields and that scale, in the collider's own
  // space; null when there is nothing to collide with.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) = 0;
  // Offset of the shape from the object's origin, in the object's space.
  virtual Vector3 localCenter() const { return Vector3::zero(); }
  // Whether a rigid body may take it as a part (convex shapes only).
  virtual bool canBePartOfBody() const { return true; }

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  std::unique_ptr<btCollisionObject> object_;  // used while it stands alone
  std::unique_ptr<btCollisionShape> shape_;
  int slot_ = -1;            // index in the physics world's list, -1 when out of it
  bool inBullet_ = false;    // its own object is in the Bullet world
  bool shapeBuilt_ = false;
  bool poseKnown_ = false;
  bool dirty_ = false;       // in the world's dirty list
  bool builtTrigger_ = false;
  Rigidbody* owner_ = nullptr;  // the body it belongs to or moves with
  int childIndex_ = -1;         // its part index in the owner's compound, -1 when it stands alone
  Vector3 position_;
  Quaternion rotation_;
  Vector3 scale_ = Vector3::one();
};

}  // namespace engine
