// What a contact report hands to OnCollisionEnter, OnCollisionStay and
// OnCollisionExit: the other collider, its object and body, and the contact
// points seen from the receiving side.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;   // on the surface of the other collider
  Vector3 normal;  // unit, pointing from the other collider toward this one
  float separation = 0;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<GameObject> gameObject;
  Ref<Transform> transform;
  Ref<Rigidbody> rigidbody;  // the other side's body, or null
  Vector3 relativeVelocity;  // this side's velocity minus the other's
  std::vector<ContactPoint> contacts;  // none in an exit report

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts[i]; }
};

}  // namespace engine
