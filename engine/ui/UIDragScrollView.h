// Put beside a touch area inside a scroll view (a list row), so pressing and
// dragging it scrolls the view as well.
#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

class UIDragScrollView : public Component, public UIEventReceiver {
 public:
  Ref<UIScrollView> scrollView;  // the nearest one above when not set

  void OnPress(bool pressed) override;
  void OnDrag(const Vector2& delta) override;
  void OnScroll(float notches) override;

  template <class F>
  static void Declare(F& f) {
    f.field("scrollView", &UIDragScrollView::scrollView);
  }

 private:
  UIScrollView* view();
};

}  // namespace engine
