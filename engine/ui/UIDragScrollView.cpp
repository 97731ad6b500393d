/*
 * Hands press, drag and wheel events on to a scroll view, and drops them when there is none.
 */
#include "engine/ui/UIDragScrollView.h"

#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(UIDragScrollView);

UIScrollView* UIDragScrollView::view() {
  // The view found is kept; while none is found, each event searches the parents again.
  if (!scrollView) scrollView = GetComponentInParent<UIScrollView>();
  return scrollView.get();
}

void UIDragScrollView::OnPress(bool pressed) {
  if (UIScrollView* v = view()) v->Press(pressed);
}

void UIDragScrollView::OnDrag(const Vector2&) {
  if (UIScrollView* v = view()) v->Drag();
}

void UIDragScrollView::OnScroll(float notches) {
  if (UIScrollView* v = view()) v->Scroll(notches);
}

}  // namespace engine
