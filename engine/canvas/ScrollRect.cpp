#include "engine/canvas/ScrollRect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(ScrollRect);

void ScrollRect::set_verticalNormalizedPosition(float value) {
  vertical_ = value;
  Place();
}

void ScrollRect::set_horizontalNormalizedPosition(float value) {
  horizontal_ = value;
  Place();
}

void ScrollRect::Place() {
  RectTransform* view = viewport ? viewport.get() : GetComponent<RectTransform>();
  if (!content || !view) return;
  Rect c = content->rect(), v = view->rect();
  Vector2 p = content->anchoredPosition();
  // The content's top (or left) edge goes from the viewport's top at 1 (left at 0) to where its far edge meets the viewport's.
  if (vertical) p.y = (1 - vertical_) * std::max(0.0f, c.height - v.height);
  if (horizontal) p.x = -horizontal_ * std::max(0.0f, c.width - v.width);
  content->set_anchoredPosition(p);
}

}  // namespace engine
