/*
 * Scrolls a panel's content by moving its transform and shifting the clip offset by the opposite
 * amount. Drag, wheel, glide and spring all go through MoveRelative, which also updates the bar;
 * SetDragAmount jumps straight to a fraction of the range. Press and Drag build up a velocity that
 * LateUpdate spends once the finger is up, pulling the content back with ConstrainOffset. The
 * measured content box is cached and shared by these steps, and syncingBar_ keeps the view and its
 * bar from driving each other in a loop.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProjection.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIWidget.h"

namespace engine {

REGISTER_COMPONENT(UIScrollView);

namespace {
constexpr float kMomentumDecay = 5;   // per second
constexpr float kSpringStrength = 13;  // per second
constexpr float kRestSpeed = 1;        // units per second below which the glide stops
}  // namespace

UIPanel* UIScrollView::panel() const { return GetComponent<UIPanel>(); }

// Measures once and then answers from the cache. The box is in panel space, so scrolling doesn't
// outdate it, but added, moved or resized widgets count only after boundsKnown_ is cleared, as
// Press, Scroll, ResetPosition and UpdateScrollbars(true) do.
bool UIScrollView::bounds(Vector3& min, Vector3& max) {
  if (!boundsKnown_) {
    boundsKnown_ = true;
    hasBounds_ = false;
    widgets_.clear();
    gameObject()->GetComponentsInChildren(widgets_);
    glm::mat4 toPanel = glm::inverse(UIProjection::LocalToWorld(transform()));
    for (UIWidget* w : widgets_) {
      if (!w->enabled()) continue;
      glm::mat4 m = toPanel * w->localToWorld();
      Vector4 d = w->drawingDimensions();
      for (int c = 0; c < 4; ++c) {
        // Bit 0 of c picks left or right and bit 1 bottom or top. All four corners are transformed
        // because a rotated widget's extremes can lie at any of them.
        glm::vec4 p = m * glm::vec4((c & 1) ? d.z : d.x, (c & 2) ? d.w : d.y, 0, 1);
        if (!hasBounds_) {
          min_ = max_ = {p.x, p.y, p.z};
          hasBounds_ = true;
        }
        min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z)};
        max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z)};
      }
    }
  }
  min = min_;
  max = max_;
  return hasBounds_;
}

bool UIScrollView::shouldMoveVertically() {
  UIPanel* p = panel();
  Vector3 mn, mx;
  if (!p || !bounds(mn, mx)) return false;
  // Half a unit of slack keeps rounding from making content that just fits scrollable.
  return mx.y - mn.y > p->finalClipRegion().w + 0.5f;
}

bool UIScrollView::shouldMoveHorizontally() {
  UIPanel* p = panel();
  Vector3 mn, mx;
  if (!p || !bounds(mn, mx)) return false;
  return mx.x - mn.x > p->finalClipRegion().z + 0.5f;
}

Vector3 UIScrollView::Filter(Vector3 v) const {
  if (movement == Movement::Vertical) v.x = 0;
  if (movement == Movement::Horizontal) v.y = 0;
  v.z = 0;
  return v;
}

bool UIScrollView::TouchOnPlane(Vector3& world) const {
  // Outside an event no camera is current, so the one found for this object stands in.
  UICamera* cam = UICamera::current ? UICamera::current : UICamera::FindFor(gameObject());
  return cam && UICamera::currentTouch && cam->ScreenToPlane(UICamera::currentTouch->position, transform(), world);
}

void UIScrollView::Press(bool down) {
  if (!isActiveAndEnabled()) return;
  if (down) {
    boundsKnown_ = false;
    // Returning before pressed_ is set makes the drags of this touch do nothing.
    if (disableDragIfFits && !shouldMoveVertically() && !shouldMoveHorizontally()) return;
    pressed_ = TouchOnPlane(lastWorld_);
    dragged_ = false;
    springing_ = false;
    velocity_ = {};
    return;
  }
  if (!pressed_) return;
  pressed_ = false;
  if (dragEffect == DragEffect::None) velocity_ = {};
  // With MomentumAndSpring the content may stay beyond its end here, and LateUpdate pulls it back
  // over the next frames.
  if (restrictWithinPanel && (dragEffect != DragEffect::MomentumAndSpring)) RestrictWithinBounds(true);
}

void UIScrollView::Drag() {
  if (!pressed_ || !isActiveAndEnabled()) return;
  Vector3 world;
  if (!TouchOnPlane(world)) return;
  Vector3 moved{world.x - lastWorld_.x, world.y - lastWorld_.y, world.z - lastWorld_.z};
  lastWorld_ = world;
  // The step in the space the panel's object moves in.
  glm::vec4 step(moved.x, moved.y, moved.z, 0);
  // The fourth component is 0, so the parent's rotation and scale apply to the step but its
  // position does not.
  if (Transform* parent = transform()->parent()) step = glm::inverse(UIProjection::LocalToWorld(parent)) * step;
  Vector3 rel = Filter({step.x, step.y, step.z});
  // Pulled beyond the ends, the content follows the finger at half the pace.
  if (restrictWithinPanel) {
    Vector3 c = ConstrainOffset();
    if (std::fabs(c.x) > 0.5f || std::fabs(c.y) > 0.5f) rel = {rel.x * 0.5f, rel.y * 0.5f, 0};
  }
  dragged_ = true;
  // The floor keeps the division below finite when no time has passed.
  float dt = std::max(Time::unscaledDeltaTime(), 1e-4f);
  float share = momentumAmount / 35.0f;
  // Averages the old speed with this step's, which smooths uneven touch samples. At momentumAmount
  // 35, steps of 6 units in 0.02 s are 300 per second: from rest the speed becomes 150, then 225.
  velocity_ = {velocity_.x * 0.5f + rel.x / dt * share * 0.5f, velocity_.y * 0.5f + rel.y / dt * share * 0.5f, 0};
  MoveRelative(rel);
}

void UIScrollView::Scroll(float notches) {
  // The wheel is ignored during a press, so it can't move the content under the finger.
  if (!isActiveAndEnabled() || notches == 0 || !std::isfinite(notches) || pressed_) return;
  boundsKnown_ = false;
  Vector3 step;
  if (shouldMoveVertically())
    step.y = -notches * SCROLL_STEP;
  else if (shouldMoveHorizontally())
    step.x = notches * SCROLL_STEP;
  else
    return;
  // Ends a running glide, which would otherwise carry on from the new position.
  velocity_ = Vector3();
  springing_ = false;
  MoveRelative(step);
  if (restrictWithinPanel) RestrictWithinBounds(true);
}

void UIScrollView::MoveRelative(const Vector3& step) {
  transform()->set_localPosition(transform()->localPosition() + step);
  // Equal and opposite changes keep the window in place: after 60 units up the position is 60 and
  // the offset -60.
  if (UIPanel* p = panel()) p->clipOffset = {p->clipOffset.x - step.x, p->clipOffset.y - step.y};
  UpdateScrollbars(false);
}

// The result is a step for the content, ready for MoveRelative. With content from -400 to 100 and
// a window 200 high pulled to -70 to 130, the window's top passes the content's by 30, so the
// content must rise by 30.
Vector3 UIScrollView::ConstrainOffset() {
  UIPanel* p = panel();
  Vector3 mn, mx;
  if (!p || !bounds(mn, mx)) return {};
  Vector4 r = p->finalClipRegion();
  auto axis = [](float cMin, float cMax, float vMin, float vMax, bool alignHigh) -> float {
    // Content smaller than the window is lined up with its top or left edge, not centred.
    if (cMax - cMin < vMax - vMin) return alignHigh ? vMax - cMax : vMin - cMin;
    if (vMax > cMax) return vMax - cMax;
    if (vMin < cMin) return vMin - cMin;
    return 0;
  };
  Vector3 d;
  if (movement != Movement::Vertical) d.x = axis(mn.x, mx.x, r.x - r.z * 0.5f, r.x + r.z * 0.5f, false);
  if (movement != Movement::Horizontal) d.y = axis(mn.y, mx.y, r.y - r.w * 0.5f, r.y + r.w * 0.5f, true);
  return d;
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
  Vector3 d = ConstrainOffset();
  if (std::fabs(d.x) < 0.01f && std::fabs(d.y) < 0.01f) return false;
  if (instant) {
    MoveRelative(d);
    velocity_ = {};
    springing_ = false;
  } else {
    springing_ = true;
  }
  return true;
}

void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
  UIPanel* p = panel();
  Vector3 mn, mx;
  if (!p || !bounds(mn, mx)) return;
  Vector4 r = p->finalClipRegion();
  x = std::clamp(x, 0.0f, 1.0f);
  y = std::clamp(y, 0.0f, 1.0f);
  Vector3 step;
  if (movement != Movement::Horizontal) {
    float range = std::max(0.0f, (mx.y - mn.y) - r.w);
    float top = mx.y - y * range;
    // For content from -400 to 100 under a window of 200 the range is 300. At y = 0.25 the
    // window's top belongs at 100 - 75 = 25, so from the start position the content moves up by
    // 75.
    step.y = (r.y + r.w * 0.5f) - top;
  }
  if (movement != Movement::Vertical) {
    float range = std::max(0.0f, (mx.x - mn.x) - r.z);
    float left = mn.x + x * range;
    step.x = (r.x - r.z * 0.5f) - left;
  }
  // Moves directly instead of through MoveRelative, which would write to the bar even when
  // updateScrollbars is false.
  transform()->set_localPosition(transform()->localPosition() + step);
  p->clipOffset = {p->clipOffset.x - step.x, p->clipOffset.y - step.y};
  velocity_ = {};
  springing_ = false;
  if (updateScrollbars) UpdateScrollbars(false);
}

float UIScrollView::verticalNormalizedPosition() {
  UIPanel* p = panel();
  Vector3 mn, mx;
  if (!p || !bounds(mn, mx)) return 1;
  Vector4 r = p->finalClipRegion();
  float range = (mx.y - mn.y) - r.w;
  // Content that fits has no range to divide by and counts as being at the top.
  if (range <= 0) return 1;
  return 1 - std::clamp((mx.y - (r.y + r.w * 0.5f)) / range, 0.0f, 1.0f);
}

void UIScrollView::set_verticalNormalizedPosition(float v) { SetDragAmount(0, 1 - std::clamp(v, 0.0f, 1.0f), true); }

void UIScrollView::UpdateScrollbars(bool recalculateBounds) {
  if (recalculateBounds) boundsKnown_ = false;
  HookBar();
  UIScrollBar* bar = verticalScrollBar.get();
  UIPanel* p = panel();
  if (!bar || !p) return;
  Vector3 mn, mx;
  float value = 0, size = 1;
  if (bounds(mn, mx)) {
    Vector4 r = p->finalClipRegion();
    float content = mx.y - mn.y, view = r.w;
    if (content > view && content > 0) {
      // Content 500 high in a window of 200, scrolled by 60, gives 60 / 300 = 0.2 and a thumb
      // share of 0.4. Beyond the ends the value leaves 0 to 1, and the bar clamps it.
      value = (mx.y - (r.y + r.w * 0.5f)) / (content - view);
      size = view / content;
    }
  }
  // set_value runs the bar's handlers at once, OnScrollBar among them. The flag makes that call
  // return, so a clamped or snapped bar value can't move the view back.
  syncingBar_ = true;
  bar->set_barSize(size);
  bar->set_value(value);
  syncingBar_ = false;
  if (showScrollBars == ShowCondition::OnlyIfNeeded) bar->set_alpha(size < 1 ? 1.0f : 0.0f);
}

void UIScrollView::OnScrollBar() {
  if (syncingBar_ || !verticalScrollBar) return;
  // Passes false so that the bar, which started this change, isn't written to again.
  SetDragAmount(0, verticalScrollBar->value(), false);
}

void UIScrollView::ResetPosition() {
  boundsKnown_ = false;
  SetDragAmount(0, 0, true);
}

void UIScrollView::HookBar() {
  if (hookedBar_.get() == verticalScrollBar.get()) return;
  // The handler comes off the old bar first, so a replaced bar no longer moves this view.
  if (UIScrollBar* old = hookedBar_.get()) old->onChange.Remove(barHandler_);
  hookedBar_ = verticalScrollBar.get();
  barHandler_ = 0;
  if (UIScrollBar* bar = hookedBar_.get()) barHandler_ = bar->onChange.Add([this] { OnScrollBar(); });
}

void UIScrollView::Start() { UpdateScrollbars(true); }

void UIScrollView::OnDestroy() {
  // The handler captures this view, so it must not stay on a bar that outlives it.
  if (UIScrollBar* bar = hookedBar_.get()) bar->onChange.Remove(barHandler_);
}

void UIScrollView::LateUpdate() {
  if (pressed_) return;
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  bool moving = std::fabs(velocity_.x) > kRestSpeed || std::fabs(velocity_.y) > kRestSpeed;
  if (moving) {
    MoveRelative(Filter({velocity_.x * dt, velocity_.y * dt, 0}));
    // Exponential decay makes the slowdown the same at any frame rate: after 0.2 s about 37% of
    // the speed is left.
    float keep = std::exp(-kMomentumDecay * dt);
    velocity_ = {velocity_.x * keep, velocity_.y * keep, 0};
  } else {
    velocity_ = {};
  }
  if (!restrictWithinPanel) return;
  Vector3 c = ConstrainOffset();
  if (std::fabs(c.x) < 0.01f && std::fabs(c.y) < 0.01f) {
    springing_ = false;
    return;
  }
  if (dragEffect != DragEffect::MomentumAndSpring) {
    // Without the spring, content beyond an end is moved back in one step, but only once the glide
    // has run out.
    if (!moving) RestrictWithinBounds(true);
    return;
  }
  // Beyond an end the glide dies quickly and a spring pulls the content back.
  float brake = std::exp(-kSpringStrength * dt);
  velocity_ = {velocity_.x * brake, velocity_.y * brake, 0};
  // The pull covers only a share of the distance each frame and would never quite arrive, so the
  // last half unit is closed at once.
  if (std::fabs(c.x) < 0.5f && std::fabs(c.y) < 0.5f) {
    MoveRelative(c);
    springing_ = false;
    return;
  }
  // At 60 frames per second this is about a fifth of the remaining distance per frame.
  float pull = 1 - std::exp(-kSpringStrength * dt);
  MoveRelative({c.x * pull, c.y * pull, 0});
  springing_ = true;
}

}  // namespace engine
