/*
 * Orbits a point or spins the object in place by an angle scaled with frame time; a target's
 * position is read once, in Start, so its later moves have no effect.
 */
#include "core/ViewRotate.h"

#include "engine/core/Time.h"

using namespace engine;

REGISTER_COMPONENT(ViewRotate);

void ViewRotate::Start() {
  if (rotateAroundTarget) rotateAroundPoint = rotateAroundTarget->localPosition();
}

void ViewRotate::Update() {
  float t = Time::deltaTime();
  Transform* tr = transform();
  if (rotateAround) {
    Quaternion q = Quaternion::AngleAxis(angle * t, rotateAroundAxis);
    // Offset and orientation turn by the same q, so the object keeps the same side towards the
    // axis.
    tr->set_position(rotateAroundPoint + q * (tr->position() - rotateAroundPoint));
    tr->set_rotation(q * tr->rotation());
    return;
  }
  tr->Rotate(rotateAroundAxis * angle * t, worldRotation);
}
