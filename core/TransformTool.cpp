/*
 * The setters read the current vector, replace some of its components and write the whole vector
 * back through three private setters. Those, PositionXY and the Translate methods also leave the
 * vector they used in the shared _vector3, whichever object it was for. Signed angles come from
 * atan2 of the cross and dot products.
 */
#include "core/TransformTool.h"

#include <cmath>

using engine::Transform;
using engine::Vector3;

void TransformTool::SetLocalPosition(Transform* t, const Vector3& v) {
  _vector3 = v;
  t->set_localPosition(v);
}
void TransformTool::SetLocalEuler(Transform* t, const Vector3& v) {
  _vector3 = v;
  t->set_localEulerAngles(v);
}
void TransformTool::SetLocalScale(Transform* t, const Vector3& v) {
  _vector3 = v;
  t->set_localScale(v);
}

// Works in world space: t1 takes x and y from t2 and keeps its own world z.
void TransformTool::PositionXY(Transform* t1, Transform* t2) {
  Vector3 p = t2->position();
  _vector3 = {p.x, p.y, t1->position().z};
  t1->set_position(_vector3);
}
void TransformTool::LocalPosition(Transform* t, float x, float y) { SetLocalPosition(t, {x, y, t->localPosition().z}); }
void TransformTool::LocalPosition(Transform* t, float x, float y, float z) { SetLocalPosition(t, {x, y, z}); }
void TransformTool::LocalPositionX(Transform* t, float x) {
  Vector3 v = t->localPosition();
  SetLocalPosition(t, {x, v.y, v.z});
}
void TransformTool::LocalPositionY(Transform* t, float y) {
  Vector3 v = t->localPosition();
  SetLocalPosition(t, {v.x, y, v.z});
}
void TransformTool::LocalPositionZ(Transform* t, float z) {
  Vector3 v = t->localPosition();
  SetLocalPosition(t, {v.x, v.y, z});
}
void TransformTool::LocalEulerAnglesX(Transform* t, float x) {
  Vector3 v = t->localEulerAngles();
  SetLocalEuler(t, {x, v.y, v.z});
}
void TransformTool::LocalEulerAnglesY(Transform* t, float y) {
  Vector3 v = t->localEulerAngles();
  SetLocalEuler(t, {v.x, y, v.z});
}
void TransformTool::LocalEulerAnglesZ(Transform* t, float z) {
  Vector3 v = t->localEulerAngles();
  SetLocalEuler(t, {v.x, v.y, z});
}
void TransformTool::LocalScale(Transform* t, float x, float y) { SetLocalScale(t, {x, y, t->localScale().z}); }
void TransformTool::LocalScale(Transform* t, float x, float y, float z) { SetLocalScale(t, {x, y, z}); }
void TransformTool::LocalScaleX(Transform* t, float x) {
  Vector3 v = t->localScale();
  SetLocalScale(t, {x, v.y, v.z});
}
void TransformTool::LocalScaleY(Transform* t, float y) {
  Vector3 v = t->localScale();
  SetLocalScale(t, {v.x, y, v.z});
}
void TransformTool::LocalScaleZ(Transform* t, float z) {
  Vector3 v = t->localScale();
  SetLocalScale(t, {v.x, v.y, z});
}
// _vector3 holds the step here, not the position that results.
void TransformTool::TranslateX(Transform* t, float x) {
  _vector3 = {x, 0, 0};
  t->Translate(_vector3);
}
void TransformTool::TranslateY(Transform* t, float y) {
  _vector3 = {0, y, 0};
  t->Translate(_vector3);
}
void TransformTool::TranslateZ(Transform* t, float z) {
  _vector3 = {0, 0, z};
  t->Translate(_vector3);
}

// The cross product measured along axis gives the sign, so swapping a and b flips the result. a
// and b need not be unit vectors, but axis must be, or the angle is skewed. From (1, 0, 0) to (0,
// 1, 0) about +Z this is atan2(1, 0), or 90 degrees.
float TransformTool::AngleSigned(const Vector3& a, const Vector3& b, const Vector3& axis) {
  return std::atan2(Vector3::Dot(axis, Vector3::Cross(a, b)), Vector3::Dot(a, b)) * engine::Mathf::Rad2Deg;
}

// Turn from t's up direction to the line towards target. With t unrotated at the origin, a target
// at (-1, 0, 0) gives 90 and one at (1, 0, 0) gives -90.
float TransformTool::AngleSigned(Transform* t, Transform* target) {
  return AngleSigned(t->up(), target->position() - t->position(), _angleSigned_RotateBase);
}
