// A box collider: a box of the given size around a centre in the object's space.
#pragma once
#include "engine/physics/Collider.h"
#include "engine/scene/Content.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  ShapeValue<Vector3> center;
  ShapeValue<Vector3> size = Vector3::one();

  template <class F>
  static void Declare(F& f) {
    Collider::Declare(f);
    f.field("center", &BoxCollider::center);
    f.field("size", &BoxCollider::size);
  }

 protected:
  bool ShapeStale(const Vector3& scale) override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
  Vector3 localCenter() const override { return center; }

 private:
  Vector3 builtSize_;
  Vector3 builtScale_;
};

}  // namespace engine
