// Keeps an object turned toward the main camera, about the axes whose flags are on.
#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"

class Billboard : public engine::Component {
 public:
  bool lookXAngle = false;
  bool lookYAngle = true;
  bool lookZAngle = false;

  template <class F>
  static void Declare(F& f) {
    f.field("lookXAngle", &Billboard::lookXAngle).field("lookYAngle", &Billboard::lookYAngle);
    f.field("lookZAngle", &Billboard::lookZAngle);
  }

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> _camera;
  engine::Transform* _transform = nullptr;
  engine::Vector3 _angle;
};
