// A capsule collider: a cylinder with round ends along one axis of the
// object's space (direction 0 = x, 1 = y, 2 = z); height counts the ends.
#pragma once
#include "engine/physics/Collider.h"
#include "engine/scene/Content.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  ShapeValue<Vector3> center;
  ShapeValue<float> radius = 0.5f;
  ShapeValue<float> height = 2;
  ShapeValue<int> direction = 1;

  template <class F>
  static void Declare(F& f) {
    Collider::Declare(f);
    f.field("center", &CapsuleCollider::center);
    f.field("radius", &CapsuleCollider::radius);
    f.field("height", &CapsuleCollider::height);
    f.field("direction", &CapsuleCollider::direction);
  }

 protected:
  bool ShapeStale(const Vector3& scale) override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
  Vector3 localCenter() const override { return center; }

 private:
  float builtRadius_ = 0;
  float builtHeight_ = 0;
  int builtDirection_ = 1;
  Vector3 builtScale_;
};

}  // namespace engine
