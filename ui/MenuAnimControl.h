// Shows and hides the parts of a canvas popup in stages: a list of items,
// each with a show delay and a hide delay, started together after an overall
// delay; once none is still changing, the caller's completion callback runs.
// The overall delay and the items count scaled time, or unscaled time when
// unScaleTime is set.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "ui/MenuItem.h"

namespace Vantry::UI::MenuAnim {

class MenuItemData {
 public:
  engine::Ref<MenuItem> item;
  float delayShow = 0;
  float delayHide = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("item", &MenuItemData::item).field("delayShow", &MenuItemData::delayShow);
    f.field("delayHide", &MenuItemData::delayHide);
  }

  MenuItemData() = default;
  explicit MenuItemData(MenuItem* i, float show = 0, float hide = 0) : item(i), delayShow(show), delayHide(hide) {}
  MenuItem* Item() const { return item.get(); }
  float DelayShow() const { return delayShow; }
  float DelayHide() const { return delayHide; }
  bool IsChanging() const { return item && item->IsChanging(); }
  void Set_Show() {
    if (item) item->Set_Show();
  }
  void Set_Hide() {
    if (item) item->Set_Hide();
  }
  engine::Routine Changing_Show(bool unScaleTime) { return item->Changing_Show(delayShow, unScaleTime); }
  engine::Routine Changing_Hide(bool unScaleTime) { return item->Changing_Hide(delayHide, unScaleTime); }
};

class MenuAnimControl : public engine::Component {
 public:
  using Action = std::function<void()>;

  bool isShow = false;
  bool unScaleTime = false;
  std::vector<MenuItemData> items;
  bool tagetShow = false;

  template <class F>
  static void Declare(F& f) {
    f.field("isShow", &MenuAnimControl::isShow).field("unScaleTime", &MenuAnimControl::unScaleTime);
    f.field("items", &MenuAnimControl::items);
  }

  bool IsShow() const { return isShow; }
  void Set_Show();
  void Set_Hide();
  // Nothing when already shown, or while a show waits for its overall delay.
  void Changing_Show(float delay = 0);
  void Changing_Show(float delay, Action onComplete);
  void Changing_Show(float delay, Action onStart, Action onComplete);
  void Changing_Hide(float delay = 0);
  void Changing_Hide(float delay, Action onComplete);
  virtual void RemoveItem(MenuItem* _item);
  virtual void AddItem(MenuItem* _item);

  void OnDisable() override;

 private:
  bool BeginStage(bool target);
  engine::Routine Changing(bool target, float delay, Action onComplete);
  engine::Routine Changing(bool target, float delay, Action onStart, Action onComplete);
  engine::Routine Wait(float seconds);
  engine::Routine RunItems(bool target, Action onComplete);
  // A staged change is waiting for its overall delay.
  bool staging_ = false;
};

}  // namespace Vantry::UI::MenuAnim
