/*
 * Switches an object at once through the Set methods or after a delay through Change, which
 * records its target in isShow so that a later opposite request makes the waiting routine give up.
 */
#include "ui/ItemActive.h"

#include "engine/scene/GameObject.h"

namespace Vantry::UI::MenuAnim {

REGISTER_TYPE(ItemActive, "ItemActive");

void ItemActive::Set_Show() {
  isShow = true;
  SetObjectActive(true);
}

void ItemActive::Set_Hide() {
  isShow = false;
  SetObjectActive(false);
}

engine::Routine ItemActive::Change(bool target, float delay, bool unScaleTime) {
  engine::Ref<ItemActive> self(this);
  isChanging = true;
  isShow = target;
  engine::Ref<MenuItem> item(this);
  co_await WaitDelay(item, target, delay, unScaleTime);
  if (!self || self->isShow != target) co_return;
  self->SetObjectActive(self->isShow);
  self->isChanging = false;
}

}  // namespace Vantry::UI::MenuAnim
