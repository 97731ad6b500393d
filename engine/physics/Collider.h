// Base of the shapes that take part in physics queries. A collider follows
// its object's world transform and layer; it is in the collision world while
// it is enabled on an active object.
#pragma once
#include <memory>

#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;

  // The layer of its object (0..31).
  int layer() const;
  // The world-space box around the shape; empty at the object's position
  // while the collider is out of the world or has no shape.
  Bounds bounds();

  void OnEnable() override;
  void OnDisable() override;

  template <class F>
  static void Declare(F& f) {
    f.field("isTrigger", &Collider::isTrigger);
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

 private:
  friend class PhysicsWorld;
  std::unique_ptr<btCollisionObject> object_;
  std::unique_ptr<btCollisionShape> shape_;
  int slot_ = -1;           // index in the physics world's list, -1 when out of it
  bool inBullet_ = false;   // in the Bullet world (in the list and with a shape)
  bool shapeBuilt_ = false;
  bool poseKnown_ = false;
  Vector3 position_;
  Quaternion rotation_;
  Vector3 scale_ = Vector3::one();
};

}  // namespace engine
