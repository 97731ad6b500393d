/*
 * Slides a rectangle between two anchored positions, at once through the Set methods or over time
 * through Change. Change works out the end point and speed, waits the delay and awaits MoveTo
 * once, or twice for PingPong. MoveTo compares isShow with its target each frame and reports
 * through overtaken when another request has changed it, so Change can stop without finishing.
 */
#include "ui/ItemMove.h"

#include "engine/scene/GameObject.h"

namespace Vantry::UI::MenuAnim {

REGISTER_TYPE(ItemMove, "ItemMove");

namespace {
// Close enough to count as arrived (squared distance).
constexpr float kArrived = 9.99999944e-11f;

engine::Vector2 MoveTowards(const engine::Vector2& cur, const engine::Vector2& to, float maxStep) {
  engine::Vector2 d = to - cur;
  float m = d.magnitude();
  // A step that covers the remaining distance returns the target itself, which prevents overshoot;
  // the zero test keeps m from being a divisor of 0.
  if (m <= maxStep || m == 0.0f) return to;
  return cur + d / m * maxStep;
}
}  // namespace

engine::RectTransform* ItemMove::Rect() {
  if (!thisRectTF) thisRectTF = GetComponent<engine::RectTransform>();
  return thisRectTF.get();
}

void ItemMove::Set_Show() {
  isShow = true;
  if (auto* rt = Rect()) rt->set_anchoredPosition(showPos);
  SetObjectActive(true);
}

void ItemMove::Set_Hide() {
  isShow = false;
  if (auto* rt = Rect()) rt->set_anchoredPosition(hidePos);
  SetObjectActive(false);
}

engine::Routine ItemMove::MoveTo(engine::Ref<ItemMove> self, bool target, engine::Vector2 to, float speed,
                                 bool unScaleTime, bool* overtaken) {
  while (true) {
    if (!self || self->isShow != target) {
      *overtaken = true;
      co_return;
    }
    engine::RectTransform* rt = self->Rect();
    // With no rectangle there is nothing to move; overtaken stays false, so Change still reaches
    // FinishChange.
    if (!rt) co_return;
    engine::Vector2 p = MoveTowards(rt->anchoredPosition(), to, FrameTime(unScaleTime) * speed);
    rt->set_anchoredPosition(p);
    if ((p - to).sqrMagnitude() < kArrived) co_return;
    co_await engine::EndOfFrame();
  }
}

engine::Routine ItemMove::Change(bool target, float delay, bool unScaleTime) {
  engine::Ref<ItemMove> self(this);
  isChanging = true;
  isShow = target;
  float d = (hidePos - showPos).magnitude();
  MoveType type = target ? showType : hideType;
  float time = target ? showTime : hideTime;
  float divisor = time > 0 ? time : 1.0f;
  engine::Vector2 end = target ? showPos : hidePos;
  engine::Vector2 from = target ? hidePos : showPos;
  if (target) SetObjectActive(true);
  engine::Ref<MenuItem> item(this);
  co_await WaitDelay(item, target, delay, unScaleTime);
  bool overtaken = false;
  if (type == MoveType::PingPong) {
    float f = target ? showForcePingPong : hideForcePingPong;
    // The turning point lies f beyond the end, on the line from the other look.
    engine::Vector2 turn = d > 0 ? from + (end - from) * ((d + f) / d) : from;
    // The path is d + f out and f back. With d = 100, f = 20 and 0.3 s, the turn lies at 120 and
    // the speed is 140 / 0.3, about 467 units per second.
    float speed = (d + 2 * f) / divisor;
    co_await MoveTo(self, target, turn, speed, unScaleTime, &overtaken);
    if (overtaken || !self) co_return;
    co_await MoveTo(self, target, end, speed, unScaleTime, &overtaken);
  } else {
    // Speed comes from the full distance, so a move that starts halfway takes half the time.
    co_await MoveTo(self, target, end, d / divisor, unScaleTime, &overtaken);
  }
  if (overtaken || !self) co_return;
  self->FinishChange(target);
}

}  // namespace Vantry::UI::MenuAnim
