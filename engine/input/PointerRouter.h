// Turns the touches of Input (the mouse's left button is a touch too) and the
// mouse pointer into press, release, click, drag and hover on the topmost
// target under each finger. Its owner says what is under a point and receives
// the events: the widget toolkit's UI camera and the canvas UI's raycaster
// each keep a router and rank their own targets with TopmostHit.
#pragma once
#include <climits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"

namespace engine {

struct PointerEvent {
  int pointerId = 0;  // the finger id; -1 for the mouse pointer's hover
  Vector2 position;   // pixels, origin bottom-left
  Vector2 delta;      // movement since the previous frame
  Vector2 totalDelta;  // movement since the press
  Vector2 pressPosition;
  bool dragging = false;
};

class PointerReceiver {
 public:
  virtual ~PointerReceiver() = default;
  // The topmost target at a screen point, or null.
  virtual GameObject* HitTest(const Vector2& screen) = 0;
  virtual void OnPointerPress(GameObject* target, bool pressed, const PointerEvent& e) = 0;
  // A release on the pressed target that did not move beyond the click threshold.
  virtual void OnPointerClick(GameObject* target, const PointerEvent& e) = 0;
  virtual void OnPointerDragStart(GameObject* target, const PointerEvent& e) = 0;
  virtual void OnPointerDrag(GameObject* target, const PointerEvent& e) = 0;
  virtual void OnPointerDragEnd(GameObject* target, const PointerEvent& e) = 0;
  virtual void OnPointerHover(GameObject* target, bool over, const PointerEvent& e) = 0;
  // The mouse wheel turned over the target (notches, y up).
  virtual void OnPointerScroll(GameObject* /*target*/, const Vector2& /*notches*/) {}
};

// Hands each event of a target on to the receiver the target belongs to; the
// hit-test is the owner's.
class ForwardingReceiver : public PointerReceiver {
 public:
  void OnPointerPress(GameObject* t, bool pressed, const PointerEvent& e) override {
    if (PointerReceiver* r = For(t)) r->OnPointerPress(t, pressed, e);
  }
  void OnPointerClick(GameObject* t, const PointerEvent& e) override {
    if (PointerReceiver* r = For(t)) r->OnPointerClick(t, e);
  }
  void OnPointerDragStart(GameObject* t, const PointerEvent& e) override {
    if (PointerReceiver* r = For(t)) r->OnPointerDragStart(t, e);
  }
  void OnPointerDrag(GameObject* t, const PointerEvent& e) override {
    if (PointerReceiver* r = For(t)) r->OnPointerDrag(t, e);
  }
  void OnPointerDragEnd(GameObject* t, const PointerEvent& e) override {
    if (PointerReceiver* r = For(t)) r->OnPointerDragEnd(t, e);
  }
  void OnPointerHover(GameObject* t, bool over, const PointerEvent& e) override {
    if (PointerReceiver* r = For(t)) r->OnPointerHover(t, over, e);
  }
  void OnPointerScroll(GameObject* t, const Vector2& notches) override {
    if (PointerReceiver* r = For(t)) r->OnPointerScroll(t, notches);
  }

 protected:
  // The receiver of the target's events, or null.
  virtual PointerReceiver* For(GameObject* target) = 0;
};

// Keeps the best-ranked candidate of one hit-test. Ranks compare
// lexicographically (for the widget toolkit: camera depth, panel depth,
// widget depth); among equal ranks the first offered stays.
class TopmostHit {
 public:
  struct Rank {
    int a = INT_MIN, b = INT_MIN, c = INT_MIN;
    bool operator>(const Rank& o) const {
      if (a != o.a) return a > o.a;
      if (b != o.b) return b > o.b;
      return c > o.c;
    }
  };
  void Offer(GameObject* target, const Rank& rank) {
    if (!best_ || rank > rank_) {
      best_ = target;
      rank_ = rank;
    }
  }
  GameObject* target() const { return best_; }

 private:
  GameObject* best_ = nullptr;
  Rank rank_;
};

class PointerRouter {
 public:
  // Movement (pixels) after which a press becomes a drag.
  float dragThreshold = 5;
  // Movement after which a release is no longer a click.
  float clickThreshold = 10;

  // Once per frame, after Input sampled the frame.
  void Process(PointerReceiver& receiver);
  // Forgets every finger and the hover without sending anything.
  void Reset();
  // The target a finger pressed, while it is held (null otherwise).
  GameObject* pressedBy(int fingerId) const;
  GameObject* hovered() const { return hovered_.get(); }

 private:
  struct Finger {
    int id = 0;
    Ref<GameObject> pressed;
    PointerEvent event;
    bool seen = false;
  };
  Finger* Find(int id);
  void Release(PointerReceiver& receiver, Finger& f, bool canceled);
  std::vector<Finger> fingers_;
  Ref<GameObject> hovered_;
  Vector2 lastMouse_;
  bool mouseMoved_ = false;
};

}  // namespace engine
