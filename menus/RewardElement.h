// One entry of a reward list: the reward's picture (or its animation, placed
// on the entry), its amount or unlimited time, and optional marks for an
// unlimited item, a doubled item and a value change. Made and pooled by the
// reward list popup.
#pragma once
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/Text.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/DataObject.h"
#include "engine/scene/GameObject.h"

class RewardElement : public engine::Component {
 public:
  static constexpr float APPEAR_TIME = 0.3f;
  static constexpr float COUNT_TIME = 0.75f;

  engine::Ref<engine::Image> iconImg;
  engine::Ref<engine::Text> valueTxt;
  engine::Ref<engine::GameObject> rotateObj, unlimitedObj, x2ItemObj, fxXValueObj;
  int currentValue = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("iconImg", &RewardElement::iconImg).field("valueTxt", &RewardElement::valueTxt);
    f.field("rotateObj", &RewardElement::rotateObj).field("unlimitedObj", &RewardElement::unlimitedObj);
    f.field("x2ItemObj", &RewardElement::x2ItemObj).field("fxXValueObj", &RewardElement::fxXValueObj);
    f.field("currentValue", &RewardElement::currentValue);
  }

  virtual void Init(engine::Sprite* iconSpr, int value, engine::Prefab* rewardAnim, bool isAnim, bool isUnlimitedItem,
                    bool isX2Item);
  virtual void SetUpUI(engine::Sprite* iconSpr, int value, engine::Prefab* rewardAnim, bool isAnim,
                       bool isUnlimitedItem, bool isX2Item);
  void XValueElement(int newValue, bool isUnlimitedItem);

  // The animation instance placed on this entry, if any.
  engine::GameObject* animInstance() const { return animInstance_.get(); }
  // Returns the animation instance to its pool.
  void ReleaseAnim();
  // The value as the entry writes it: the short duration for an unlimited
  // item, else the number; 0 writes nothing.
  static std::string ValueText(int value, bool isUnlimitedItem);

  void OnDestroy() override;

 private:
  engine::Ref<engine::GameObject> animInstance_;
};

// A list entry of the purchase reward box; it behaves as any entry.
class RewardIAPElement : public RewardElement {
 public:
  template <class F>
  static void Declare(F& f) {
    RewardElement::Declare(f);
  }
};

// A marker component of the older entry templates; it has no behaviour.
class RewardElement2 : public engine::Component {
 public:
  template <class F>
  static void Declare(F&) {}
};
