/*
 * Converts between anchors, pivot and size on one side and the Transform's local position on the
 * other. Sizes come down the parent chain through rect, and AnchorReference gives the point that
 * anchored positions are measured from. Each placement records that point and the parent, so
 * Relayout can later shift the object by the difference. Awake applies the authored position, and
 * OnBeforeSerialize writes the current one back.
 */
#include "engine/canvas/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(RectTransform);

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  if (!p) return nullptr;
  // A lookup that found nothing is repeated on the next call, so a RectTransform added to the
  // parent later is noticed.
  if (p != parentRectOf_ || !parentRect_) {
    parentRect_ = p->gameObject()->GetComponent<RectTransform>();
    parentRectOf_ = p;
  }
  return parentRect_.get();
}

Rect RectTransform::rect() const {
  Vector2 parentSize;
  if (RectTransform* p = parentRect()) {
    Rect pr = p->rect();
    parentSize = {pr.width, pr.height};
  }
  // With anchors 0 and 1 in a parent 500 wide, a sizeDelta of -20 gives 480. Without a parent
  // rectangle, sizeDelta is the whole size.
  float w = sizeDelta.x + (anchorMax.x - anchorMin.x) * parentSize.x;
  float h = sizeDelta.y + (anchorMax.y - anchorMin.y) * parentSize.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  // Between spread anchors the pivot picks the point: anchors 0 and 1 with pivot 0.25, in a
  // centred parent 400 wide, give -200 + 100 = -100.
  float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vector2 RectTransform::anchoredPosition() const {
  Vector3 lp = transform()->localPosition();
  return Vector2(lp.x, lp.y) - AnchorReference();
}

void RectTransform::set_anchoredPosition(const Vector2& p) {
  Vector2 ref = AnchorReference();
  Vector3 lp = transform()->localPosition();
  transform()->set_localPosition({ref.x + p.x, ref.y + p.y, lp.z});
  placedReference_ = ref;
  placedParent_ = transform()->parent();
  placed_ = true;
}

Vector2 RectTransform::offsetMin() const {
  Vector2 a = anchoredPosition();
  return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
  Vector2 a = anchoredPosition();
  return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::set_offsetMin(const Vector2& v) {
  // Read before sizeDelta changes, since this corner depends on it and has to stay put. From
  // corners -50 and 50 with a centred pivot, a new minimum of -70 gives size 120 and position -10.
  Vector2 max = offsetMax();
  sizeDelta = max - v;
  set_anchoredPosition({v.x + sizeDelta.x * pivot.x, v.y + sizeDelta.y * pivot.y});
}

void RectTransform::set_offsetMax(const Vector2& v) {
  Vector2 min = offsetMin();
  sizeDelta = v - min;
  set_anchoredPosition({min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y});
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  const Transform* t = transform();
  out[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
  out[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
  out[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
  out[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

Vector2 RectTransform::WorldToLocal(const Vector2& world) const {
  // The canvas plane is z = 0 of the canvas; project along the object's own z.
  const Transform* t = transform();
  Vector3 local = t->InverseTransformPoint({world.x, world.y, t->position().z});
  return {local.x, local.y};
}

bool RectTransform::ContainsWorldPoint(const Vector2& world) const {
  Vector2 p = WorldToLocal(world);
  Rect r = rect();
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

void RectTransform::SetAsLastSibling() { transform()->SetAsLastSibling(); }

void RectTransform::Relayout() {
  Vector2 ref = AnchorReference();
  const Transform* parent = transform()->parent();
  // Only the shift of the reference is added, so moves made directly on the Transform survive.
  // Anchored to the right edge of a centred parent that grows from 400 to 600, the object moves by
  // 100. The first pass and a new parent only record the reference.
  if (placed_ && parent == placedParent_ && !(ref == placedReference_)) {
    Vector3 lp = transform()->localPosition();
    transform()->set_localPosition(
        {lp.x + ref.x - placedReference_.x, lp.y + ref.y - placedReference_.y, lp.z});
  }
  placedReference_ = ref;
  placedParent_ = parent;
  placed_ = true;
}

// The order in which parents and children wake does not matter here, because the anchor reference
// depends on sizes and pivots and not on any position.
void RectTransform::Awake() {
  woke_ = true;
  set_anchoredPosition(authoredPosition_);
}

// An object that never woke (under an inactive parent) was never placed: a
// clone of it keeps the authored position rather than the unplaced one.
void RectTransform::OnBeforeSerialize() {
  // This is the field Declare stores as "anchoredPosition", so a clone wakes where the object is
  // now.
  if (woke_) authoredPosition_ = anchoredPosition();
}

}  // namespace engine
