// A scroll view of the widget toolkit, on the object of a clipping panel: a
// drag moves the panel's object and shifts the clip offset back the other
// way, so the content slides under a window that stays put. On release the
// content keeps gliding (momentum, in real time) and springs back inside the
// window when pulled beyond its ends. A vertical scroll bar follows the
// position and moves it. Switched off, it ignores touches.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/ui/UIEventReceiver.h"

namespace engine {

class UIPanel;
class UIScrollBar;
class UIWidget;

class UIScrollView : public Component, public UIEventReceiver {
 public:
  enum class Movement { Horizontal = 0, Vertical = 1, Unrestricted = 2 };
  enum class DragEffect { None = 0, Momentum = 1, MomentumAndSpring = 2 };
  enum class ShowCondition { Always = 0, OnlyIfNeeded = 1 };

  Movement movement = Movement::Vertical;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  bool restrictWithinPanel = true;
  bool disableDragIfFits = false;
  // Strength of the glide after a release (35 is the usual feel).
  float momentumAmount = 35;
  Ref<UIScrollBar> verticalScrollBar;
  ShowCondition showScrollBars = ShowCondition::OnlyIfNeeded;

  UIPanel* panel() const;
  // The content's box in the panel's local space (every active widget below
  // the panel's object); false when there is none.
  bool bounds(Vector3& min, Vector3& max);
  bool shouldMoveVertically();
  bool shouldMoveHorizontally();
  bool isDragging() const { return pressed_ && dragged_; }
  const Vector3& velocity() const { return velocity_; }

  // Touches on the view or forwarded by a UIDragScrollView.
  void Press(bool pressed);
  void Drag();
  // Moves the content by a step in the panel's parent space.
  void MoveRelative(const Vector3& step);
  // Scrolls to fractions of the scrollable range (0 top or left, 1 bottom or right).
  void SetDragAmount(float x, float y, bool updateScrollbars);
  // The vertical scroll as 1 at the top of the content to 0 at its bottom (1
  // when it fits); setting it scrolls there at once.
  float verticalNormalizedPosition();
  void set_verticalNormalizedPosition(float v);
  // Sets the scroll bar from the position; with recalculateBounds the
  // content is measured again first.
  void UpdateScrollbars(bool recalculateBounds);
  void ResetPosition();
  // The step that brings the view back inside the content (zero when inside).
  Vector3 ConstrainOffset();
  // Moves back inside at once, or starts springing there; false when inside.
  bool RestrictWithinBounds(bool instant);

  void Awake() override { HookBar(); }
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void OnPress(bool pressed) override { Press(pressed); }
  void OnDrag(const Vector2&) override { Drag(); }
  // The mouse wheel: each notch moves the content SCROLL_STEP along the
  // view's direction (down the list for a turn toward the user), kept inside.
  void Scroll(float notches);
  void OnScroll(float notches) override { Scroll(notches); }
  static constexpr float SCROLL_STEP = 60;

  template <class F>
  static void Declare(F& f) {
    f.field("movement", &UIScrollView::movement);
    f.field("dragEffect", &UIScrollView::dragEffect);
    f.field("restrictWithinPanel", &UIScrollView::restrictWithinPanel);
    f.field("disableDragIfFits", &UIScrollView::disableDragIfFits);
    f.field("momentumAmount", &UIScrollView::momentumAmount);
    f.field("verticalScrollBar", &UIScrollView::verticalScrollBar);
    f.field("showScrollBars", &UIScrollView::showScrollBars);
  }

 private:
  bool TouchOnPlane(Vector3& world) const;
  Vector3 Filter(Vector3 v) const;
  void OnScrollBar();
  // Follows the scroll bar's changes (again when the bar was replaced).
  void HookBar();
  bool pressed_ = false;
  bool dragged_ = false;
  bool springing_ = false;
  bool boundsKnown_ = false;
  bool hasBounds_ = false;
  bool syncingBar_ = false;
  int barHandler_ = 0;
  Ref<UIScrollBar> hookedBar_;
  Vector3 min_, max_;
  Vector3 lastWorld_;
  Vector3 velocity_;
  std::vector<UIWidget*> widgets_;
};

}  // namespace engine
