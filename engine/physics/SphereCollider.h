// A sphere collider: a ball of the given radius around a centre in the
// object's space; the largest axis of the object's scale scales it.
#pragma once
#include "engine/physics/Collider.h"
#include "engine/scene/Content.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  ShapeValue<Vector3> center;
  ShapeValue<float> radius = 0.5f;

  template <class F>
  static void Declare(F& f) {
    Collider::Declare(f);
    f.field("center", &SphereCollider::center);
    f.field("radius", &SphereCollider::radius);
  }

 protected:
  bool ShapeStale(const Vector3& scale) override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
  Vector3 localCenter() const override { return center; }

 private:
  float builtRadius_ = 0;
  Vector3 builtScale_;
};

}  // namespace engine
