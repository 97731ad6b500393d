/*
 * Turns 2D shapes and point marks into single gizmo lines. The line and rectangle calls set the
 * shared gizmo colour and leave it set, while the point marks draw in whatever colour is current.
 */
#include "devtools/GizmosTool.h"

#include "engine/render/Gizmos.h"

using engine::Gizmos;
using engine::Vector3;

void GizmosTool::DrawPoint(const Vector3& v, float length) {
  // Here length is the reach to each side, so a mark spans twice that; DrawPointX spans length in
  // all.
  Gizmos::DrawLine(v - Vector3{length, 0, 0}, v + Vector3{length, 0, 0});
  Gizmos::DrawLine(v - Vector3{0, length, 0}, v + Vector3{0, length, 0});
  Gizmos::DrawLine(v - Vector3{0, 0, length}, v + Vector3{0, 0, length});
}

void GizmosTool::DrawPointX(const Vector3& v, float length) {
  // With v at (5, 0, 5) and length 2, h is 1 and the first arm runs from (4, 0, 6) to (6, 0, 4).
  float h = length / 2;
  Gizmos::DrawLine(Vector3{v.x - h, v.y, v.z + h}, Vector3{v.x + h, v.y, v.z - h});
  Gizmos::DrawLine(Vector3{v.x - h, v.y, v.z - h}, Vector3{v.x + h, v.y, v.z + h});
}

void GizmosTool::DrawLine(float sx, float sy, float ex, float ey, const engine::Color& color) {
  Gizmos::color = color;
  Gizmos::DrawLine(Vector3{sx, 0, sy}, Vector3{ex, 0, ey});
}

void GizmosTool::DrawRectangle(float xMin, float yMin, float xMax, float yMax, const engine::Color& color) {
  Gizmos::color = color;
  Gizmos::DrawLine(Vector3{xMin, 0, yMin}, Vector3{xMax, 0, yMin});
  Gizmos::DrawLine(Vector3{xMax, 0, yMin}, Vector3{xMax, 0, yMax});
  Gizmos::DrawLine(Vector3{xMax, 0, yMax}, Vector3{xMin, 0, yMax});
  Gizmos::DrawLine(Vector3{xMin, 0, yMax}, Vector3{xMin, 0, yMin});
}
