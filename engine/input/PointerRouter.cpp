/*
 * Keeps one record per finger from press to release and compares it with Input's touches on every
 * pass, turning the differences into calls on the receiver. Process must run once per sampled
 * frame, since deltas are measured against the position stored by the pass before. Targets are
 * held through Ref and tested again between callbacks. Hover is worked out last, because it
 * depends on no finger being left.
 */
#include "engine/input/PointerRouter.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace engine {
namespace {
float Length(const Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

PointerRouter::Finger* PointerRouter::Find(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

GameObject* PointerRouter::pressedBy(int fingerId) const {
  for (const Finger& f : fingers_)
    if (f.id == fingerId) return f.pressed.get();
  return nullptr;
}

void PointerRouter::Reset() {
  fingers_.clear();
  hovered_ = nullptr;
  mouseMoved_ = false;
}

// The order is press off, drag end, then click. A click needs little total movement and the same
// target under the finger. With the default thresholds a 7 pixel move is over 5 but within 10, so
// it ends a drag and still clicks.
void PointerRouter::Release(PointerReceiver& receiver, Finger& f, bool canceled) {
  GameObject* target = f.pressed.get();
  if (!target) return;
  receiver.OnPointerPress(target, false, f.event);
  if (f.event.dragging && f.pressed) receiver.OnPointerDragEnd(f.pressed.get(), f.event);
  if (!canceled && f.pressed && Length(f.event.totalDelta) <= clickThreshold &&
      receiver.HitTest(f.event.position) == f.pressed.get())
    receiver.OnPointerClick(f.pressed.get(), f.event);
}

void PointerRouter::Process(PointerReceiver& receiver) {
  for (Finger& f : fingers_) f.seen = false;
  for (const Touch& t : Input::touches()) {
    Finger* f = Find(t.fingerId);
    if (t.phase == TouchPhase::Began || !f) {
      if (!f) {
        fingers_.push_back({});
        f = &fingers_.back();
      }
      f->id = t.fingerId;
      f->event = PointerEvent();
      f->event.pointerId = t.fingerId;
      f->event.position = f->event.pressPosition = t.position;
      f->pressed = receiver.HitTest(t.position);
      f->seen = true;
      if (f->pressed) receiver.OnPointerPress(f->pressed.get(), true, f->event);
      // A touch first met when it is already ending goes on below, so its press gets a release in
      // the same pass.
      if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
    }
    f->seen = true;
    PointerEvent& e = f->event;
    e.delta = {t.position.x - e.position.x, t.position.y - e.position.y};
    e.position = t.position;
    e.totalDelta = {e.position.x - e.pressPosition.x, e.position.y - e.pressPosition.y};
    if (f->pressed && (e.delta.x != 0 || e.delta.y != 0)) {
      if (!e.dragging && Length(e.totalDelta) > dragThreshold) {
        e.dragging = true;
        receiver.OnPointerDragStart(f->pressed.get(), e);
      }
      if (e.dragging && f->pressed) receiver.OnPointerDrag(f->pressed.get(), e);
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      Release(receiver, *f, t.phase == TouchPhase::Canceled);
      f->pressed = nullptr;
      // Dropped by the erase below; the cleared target keeps the loop before it from releasing
      // twice.
      f->seen = false;  // gone
    }
  }
  // A finger that vanished without an end (input reset) lets go without a click.
  for (Finger& f : fingers_)
    if (!f.seen && f.pressed) {
      Release(receiver, f, true);
      f.pressed = nullptr;
    }
  std::erase_if(fingers_, [](const Finger& f) { return !f.seen; });

  // Hover follows the mouse pointer once it has moved, while no finger is down.
  Vector2 mouse = Input::mousePosition();
  if (mouse.x != lastMouse_.x || mouse.y != lastMouse_.y) mouseMoved_ = true;
  PointerEvent hover;
  hover.pointerId = -1;
  hover.delta = {mouse.x - lastMouse_.x, mouse.y - lastMouse_.y};
  hover.position = mouse;
  lastMouse_ = mouse;
  // While a finger is down the hovered target stays as it was, without a leave or enter call.
  if (!mouseMoved_ || !fingers_.empty()) return;
  GameObject* over = receiver.HitTest(mouse);
  if (over == hovered_.get()) return;
  if (GameObject* old = hovered_.get()) receiver.OnPointerHover(old, false, hover);
  hovered_ = over;
  if (over) receiver.OnPointerHover(over, true, hover);
}

}  // namespace engine
