/*
 * Crosses the first normal of the assigned collider's mesh with world up when the component
 * starts, and logs the result; a missing collider or mesh gives a warning instead.
 */
#include "devtools/TestMesh.h"

#include <cstdio>

#include "engine/core/Debug.h"

REGISTER_COMPONENT(TestMesh);

engine::Vector3 TestMesh::Forward(const engine::Vector3& normal) {
  engine::Vector3 f = engine::Vector3::Cross(normal, {0, 1, 0});
  // A normal along up makes the cross product vanish, and a vector of no length has no direction
  // to normalise.
  return f.magnitude() > 1e-5f ? f.normalized() : engine::Vector3{0, 0, 0};
}

void TestMesh::Start() {
  if (!roadCollider) {
    engine::Debug::LogWarning("No MeshCollider component found.");
    return;
  }
  if (!roadCollider->sharedMesh) {
    engine::Debug::LogWarning("Road mesh data is null.");
    return;
  }
  const auto& normals = roadCollider->sharedMesh->normals();
  if (normals.empty()) return;
  engine::Vector3 f = Forward(normals[0]);
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(f.x), static_cast<double>(f.y),
                static_cast<double>(f.z));
  engine::Debug::Log(std::string("Forward Direction: ") + buf);
}
