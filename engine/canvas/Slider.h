// A canvas slider: a value from 0 to 1 shown by a filled image and a handle
// along the slider's rectangle, left to right. Dragging on the slider's own
// graphic moves the value; onValueChanged runs whenever the value changes.
#pragma once
#include "engine/canvas/DragHandler.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UIEvent.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class Slider : public Component, public DragHandler {
 public:
  Ref<Image> fillImage;
  Ref<RectTransform> handleRect;
  UIEvent onValueChanged;

  float value() const { return value_; }
  // Clamped to 0..1 and shown; onValueChanged runs when it changed.
  void set_value(float v);
  void SetValueWithoutNotify(float v);
  // The value under a point of the canvas plane (screen pixels).
  float ValueAt(const Vector2& screen) const;

  void Start() override { Show(); }
  void OnBeginDrag(const PointerEvent& e) override { set_value(ValueAt(e.position)); }
  void OnDrag(const PointerEvent& e) override { set_value(ValueAt(e.position)); }

  template <class F>
  static void Declare(F& f) {
    f.field("fillImage", &Slider::fillImage).field("handleRect", &Slider::handleRect);
    f.field("onValueChanged", &Slider::onValueChanged).field("value", &Slider::value_);
  }

 private:
  void Show();
  float value_ = 1;
};

}  // namespace engine
