/*
 * Keeps a widget's size, pivot and cached quads in step. Both side setters go through
 * SetDimensions, which marks the quads stale only on a real change; a new pivot sets the same
 * flag. The next geometry() call refills them through OnFill, so several changes in a row cost one
 * rebuild.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace engine {

REGISTER_COMPONENT(UIWidget);

const std::vector<UIWidget*>& UIWidget::list() { return Registry::list(); }

void UIWidget::Awake() {
  width_ = std::max(0, width_);
  height_ = std::max(0, height_);
  if (keepAspect_ != UIAspect::Free && aspectRatio_ <= 0)
    aspectRatio_ = height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f;
}

void UIWidget::OnEnable() {
  UIRect::OnEnable();
  static uint64_t next = 0;
  // Each enable takes a higher number, so a widget enabled again sorts after those enabled before
  // it; 0 means never enabled.
  sequence_ = ++next;
  Registry::Add(this);
}

void UIWidget::OnDisable() {
  UIRect::OnDisable();
  Registry::Remove(this);
}

void UIWidget::set_width(int w) {
  w = std::max(0, w);
  int h = height_;
  if (keepAspect_ != UIAspect::Free && aspectRatio_ > 0) h = static_cast<int>(std::lround(w / aspectRatio_));
  SetDimensions(w, h);
}

void UIWidget::set_height(int h) {
  h = std::max(0, h);
  int w = width_;
  if (keepAspect_ != UIAspect::Free) w = static_cast<int>(std::lround(h * aspectRatio_));
  SetDimensions(w, h);
}

void UIWidget::SetDimensions(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  changed_ = true;
  OnResize();
}

void UIWidget::set_pivot(UIPivot p) {
  if (p == pivot_) return;
  pivot_ = p;
  changed_ = true;
}

void UIWidget::set_keepAspectRatio(UIAspect a) {
  if (a != UIAspect::Free && keepAspect_ == UIAspect::Free && height_ > 0)
    aspectRatio_ = static_cast<float>(width_) / height_;
  keepAspect_ = a;
}

Vector2 UIWidget::pivotOffset() const {
  int p = static_cast<int>(pivot_);
  // The enum runs row by row from the top left: BottomRight is 8, so column 2, row 2, giving (1,
  // 0).
  int column = p % 3, row = p / 3;
  return {column * 0.5f, 1.0f - row * 0.5f};
}

Vector4 UIWidget::drawingDimensions() const {
  Vector2 po = pivotOffset();
  float x0 = -po.x * width_, y0 = -po.y * height_;
  return {x0, y0, x0 + width_, y0 + height_};
}

const std::vector<UIQuad>& UIWidget::geometry() {
  if (changed_) {
    // Cleared before OnFill, so a change marked during the fill survives to the next call.
    changed_ = false;
    quads_.clear();
    OnFill(quads_);
  }
  return quads_;
}

}  // namespace engine
