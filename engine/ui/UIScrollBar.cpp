/*
 * Keeps a thumb widget in step with a value and a size, and turns touches on the track back into a
 * value. Setters clamp their input, place the thumb through ForceUpdate and, for the value, run
 * the change handlers last. Touches take the reverse path: ValueFromTouch solves the placement
 * formula for the value and hands it to set_value, so dragging and code share the same snapping
 * and notification.
 */
#include "engine/ui/UIScrollBar.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"

namespace engine {

REGISTER_COMPONENT(UIScrollBar);

void UIScrollBar::set_value(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (numberOfSteps > 1) {
    // Five steps leave four intervals: 0.6 * 4 = 2.4 rounds to 2, giving 0.5.
    float stops = static_cast<float>(numberOfSteps - 1);
    v = std::round(v * stops) / stops;
  }
  // Compared after clamping and snapping, so a drag that stays near one stop runs no handlers.
  if (v == value_) return;
  value_ = v;
  ForceUpdate();
  onChange.Execute();
}

void UIScrollBar::set_barSize(float s) {
  s = std::clamp(s, 0.0f, 1.0f);
  if (s == barSize_) return;
  barSize_ = s;
  ForceUpdate();
}

// Keeps the authored alphas as the base for set_alpha, so repeated fades don't multiply up.
void UIScrollBar::Awake() {
  if (foregroundWidget) foregroundAlpha_ = foregroundWidget->alpha();
  if (backgroundWidget) backgroundAlpha_ = backgroundWidget->alpha();
}

void UIScrollBar::set_alpha(float a) {
  alpha_ = a;
  if (foregroundWidget) foregroundWidget->set_alpha(foregroundAlpha_ * a);
  if (backgroundWidget) backgroundWidget->set_alpha(backgroundAlpha_ * a);
}

bool UIScrollBar::visible() const { return gameObject()->activeSelf(); }
void UIScrollBar::set_visible(bool v) {
  if (v != gameObject()->activeSelf()) gameObject()->SetActive(v);
}

void UIScrollBar::ForceUpdate() {
  UIWidget* bg = backgroundWidget.get();
  UIWidget* fg = foregroundWidget.get();
  if (!bg || !fg) return;
  // The thumb sits in the background's rectangle, in the background's parent space.
  Vector4 r = bg->drawingDimensions();
  Vector3 bp = bg->transform()->localPosition();
  Vector2 po = fg->pivotOffset();
  if (fillDirection == Direction::TopToBottom) {
    float length = r.w - r.y;
    // At least one unit long, so the thumb doesn't vanish at size 0.
    int size = std::max(1, static_cast<int>(length * barSize_));
    fg->SetDimensions(bg->width(), size);
    // Only the track left free by the thumb counts: with length 200, size 80 and value 0.25 the
    // top drops by 30.
    float top = bp.y + r.w - value_ * (length - size);
    fg->transform()->set_localPosition({bp.x + r.x + po.x * bg->width(), top - (1 - po.y) * size, bp.z});
  } else {
    float length = r.z - r.x;
    int size = std::max(1, static_cast<int>(length * barSize_));
    fg->SetDimensions(size, bg->height());
    float left = bp.x + r.x + value_ * (length - size);
    fg->transform()->set_localPosition({left + po.x * size, bp.y + r.y + po.y * bg->height(), bp.z});
  }
}

void UIScrollBar::ValueFromTouch() {
  UIWidget* bg = backgroundWidget.get();
  UICamera* cam = UICamera::current;
  if (!bg || !cam || !UICamera::currentTouch) return;
  Vector3 world;
  if (!cam->ScreenToPlane(UICamera::currentTouch->position, bg->transform(), world)) return;
  glm::vec4 local = glm::inverse(bg->localToWorld()) * glm::vec4(world.x, world.y, world.z, 1);
  Vector4 r = bg->drawingDimensions();
  float thumb = fillDirection == Direction::TopToBottom ? (r.w - r.y) * barSize_ : (r.z - r.x) * barSize_;
  if (fillDirection == Direction::TopToBottom) {
    float span = r.w - r.y - thumb;
    // Centres the thumb on the touch. With the track's top at 100 and a thumb of 80, a touch at 30
    // gives (100 - 40 - 30) / 120 = 0.25. A thumb filling the track leaves no span to divide by.
    if (span > 0) set_value((r.w - thumb * 0.5f - local.y) / span);
  } else {
    float span = r.z - r.x - thumb;
    if (span > 0) set_value((local.x - r.x - thumb * 0.5f) / span);
  }
}

void UIScrollBar::OnPress(bool pressed) {
  if (pressed) ValueFromTouch();
}

void UIScrollBar::OnDrag(const Vector2&) { ValueFromTouch(); }

}  // namespace engine
