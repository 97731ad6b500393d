// The rectangle of a canvas UI object: anchors in its parent's rectangle, a
// pivot, a size and the anchored position (the pivot's offset from the anchor
// reference point). The object's Transform keeps the local position; the
// anchored position is read from it, and a layout pass keeps the anchored
// position when the parent's rectangle changes (a new screen size). Templates
// author the anchored position; waking places the object there.
#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  template <class F>
  static void Declare(F& f) {
    f.field("anchorMin", &RectTransform::anchorMin).field("anchorMax", &RectTransform::anchorMax);
    f.field("pivot", &RectTransform::pivot).field("sizeDelta", &RectTransform::sizeDelta);
    f.field("anchoredPosition", &RectTransform::authoredPosition_);
  }

  Vector2 anchoredPosition() const;
  void set_anchoredPosition(const Vector2& p);
  // The rectangle in the object's own space (the pivot at the origin).
  Rect rect() const;
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void set_offsetMin(const Vector2& v);
  void set_offsetMax(const Vector2& v);
  // World corners: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 out[4]) const;
  // The point in this rectangle's own space under a world point on the canvas plane.
  Vector2 WorldToLocal(const Vector2& world) const;
  bool ContainsWorldPoint(const Vector2& world) const;
  void SetAsLastSibling();
  // The RectTransform of the parent object, or null.
  RectTransform* parentRect() const;

  // Keeps the anchored position when the anchor reference point moved since
  // the last pass (the parent or the anchors changed); a new parent is taken
  // as it is. The canvas runs it over its tree each frame.
  void Relayout();

  void Awake() override;
  void OnBeforeSerialize() override;

 private:
  Vector2 AnchorReference() const;
  Vector2 authoredPosition_;
  // The parent's rectangle, looked up again when the parent changes or it goes.
  mutable Ref<RectTransform> parentRect_;
  mutable const Transform* parentRectOf_ = nullptr;
  Vector2 placedReference_;
  const Transform* placedParent_ = nullptr;
  bool placed_ = false;
  bool woke_ = false;
};

}  // namespace engine
