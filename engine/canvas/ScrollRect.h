// A canvas scroll view: its content moves inside its viewport by a normalized
// position per axis (1 is the top, 0 the bottom on the vertical axis); a
// content no larger than the viewport stays where it is.
#pragma once
#include "engine/canvas/RectTransform.h"
#include "engine/core/Ref.h"

namespace engine {

class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // the own rectangle when none
  bool vertical = true;
  bool horizontal = false;

  template <class F>
  static void Declare(F& f) {
    f.field("content", &ScrollRect::content).field("viewport", &ScrollRect::viewport);
    f.field("vertical", &ScrollRect::vertical).field("horizontal", &ScrollRect::horizontal);
  }

  float verticalNormalizedPosition() const { return vertical_; }
  void set_verticalNormalizedPosition(float value);
  float horizontalNormalizedPosition() const { return horizontal_; }
  void set_horizontalNormalizedPosition(float value);

 private:
  void Place();
  float vertical_ = 1;
  float horizontal_ = 0;
};

}  // namespace engine
