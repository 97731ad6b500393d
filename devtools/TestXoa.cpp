/*
 * Finds bodies and colliders on inactive objects too, so that activating one later does not bring
 * back a moving body or a working collider.
 */
#include "devtools/TestXoa.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"

REGISTER_COMPONENT(TestXoa);

void TestXoa::DisableAllPhysics() {
  for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>(true)) body->isKinematic = true;
  for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>(true)) collider->set_enabled(false);
}
