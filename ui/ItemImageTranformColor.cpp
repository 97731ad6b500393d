/*
 * Blends an image between two colours, at once through the Set methods or frame by frame in
 * Change. Change notes the current colour before its delay and stops as soon as isShow no longer
 * matches its target.
 */
#include "ui/ItemImageTranformColor.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace Vantry::UI::MenuAnim {

REGISTER_TYPE(ItemImageTranformColor, "ItemImageTranformColor");

engine::Image* ItemImageTranformColor::Img() {
  if (!thisImage) thisImage = GetComponent<engine::Image>();
  return thisImage.get();
}

void ItemImageTranformColor::Set_Show() {
  isShow = true;
  if (engine::Image* img = Img()) img->color = showColor;
  SetObjectActive(true);
}

void ItemImageTranformColor::Set_Hide() {
  isShow = false;
  if (engine::Image* img = Img()) img->color = hideColor;
  SetObjectActive(false);
}

engine::Routine ItemImageTranformColor::Change(bool target, float delay, bool unScaleTime) {
  engine::Ref<ItemImageTranformColor> self(this);
  isChanging = true;
  isShow = target;
  engine::Image* img = Img();
  engine::Color start = img ? img->color : engine::Color::white();
  engine::Color end = target ? showColor : hideColor;
  float time = target ? showTime : hideTime;
  // Progress per second: a time of 0.3 s gives about 3.33, so a 0.03 s frame adds 0.1. A time of
  // zero or less gives a one-second fade.
  float speed = time > 0 ? 1 / time : 1.0f;
  if (target) SetObjectActive(true);
  engine::Ref<MenuItem> item(this);
  co_await WaitDelay(item, target, delay, unScaleTime);
  float progress = 0;
  while (true) {
    if (!self || self->isShow != target) co_return;
    // The cap at 1 makes the last frame land exactly on the end colour.
    progress = std::min(progress + FrameTime(unScaleTime) * speed, 1.0f);
    if (engine::Image* image = self->Img()) image->color = start + (end - start) * progress;
    if (progress >= 1) break;
    co_await engine::EndOfFrame();
  }
  self->FinishChange(target);
}

}  // namespace Vantry::UI::MenuAnim
