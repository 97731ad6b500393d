// Touch events of the widget toolkit. The UI camera sends them to every
// component on the touched object that implements this interface: press and
// release, click, drag (delta in pixels), hover of the mouse pointer and
// the mouse wheel.
#pragma once
#include "engine/math/Vector.h"

namespace engine {

class UIEventReceiver {
 public:
  virtual ~UIEventReceiver() = default;
  virtual void OnPress(bool /*pressed*/) {}
  virtual void OnClick() {}
  virtual void OnDragStart() {}
  virtual void OnDrag(const Vector2& /*delta*/) {}
  virtual void OnDragEnd() {}
  virtual void OnHover(bool /*over*/) {}
  // The mouse wheel turned over the object by notches (up, away from the user, is positive).
  virtual void OnScroll(float /*notches*/) {}
};

}  // namespace engine
