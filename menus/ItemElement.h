// One card of the shop's motorbike carousel: the motorbike's name and
// picture, the selection frame and the lock marks of a motorbike not owned.
#pragma once
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class MotorbikeData;

class ItemElement : public engine::Component {
 public:
  static constexpr float SELECT_SCALE = 1.2f, SELECT_TIME = 0.3f, UNSELECT_TIME = 0.2f;

  engine::Ref<MotorbikeData> data;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Button> selectButton;
  engine::Ref<engine::GameObject> imgSelect, imgLockSelect, imgLockNoSelect;
  engine::Ref<engine::GameObject> bgImg, selectSp, lockIcon;
  float requestLevel = 0;
  engine::Vector2 dfSize, upSize;

  template <class F>
  static void Declare(F& f) {
    f.field("nameText", &ItemElement::nameText).field("icon", &ItemElement::icon);
    f.field("selectButton", &ItemElement::selectButton).field("imgSelect", &ItemElement::imgSelect);
    f.field("imgLockSelect", &ItemElement::imgLockSelect).field("imgLockNoSelect", &ItemElement::imgLockNoSelect);
    f.field("bgImg", &ItemElement::bgImg).field("selectSp", &ItemElement::selectSp);
    f.field("lockIcon", &ItemElement::lockIcon);
  }

  void Init(MotorbikeData* entry);
  // Grows and frames the card of motorbike `id`; every other card shrinks back.
  void CheckStatus(float id);
  void Select_OnClick();
  void SetDefaultBG();
  bool owned() const;
};
