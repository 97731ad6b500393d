/*
 * Fills one reward entry with either a still picture or a pooled animation, then writes its amount
 * and switches its marks. Init runs the virtual SetUpUI first and then scales the entry, so its
 * contents are in place before it grows. XValueElement later counts the text from currentValue to
 * a new amount, so it relies on an earlier set-up having stored the starting one. animInstance_
 * ties the entry to the pool: SetUpUI fills it, ReleaseAnim gives the instance back and OnDestroy
 * just forgets it.
 */
#include "menus/RewardElement.h"

#include <cmath>
#include <memory>

#include "core/SimplePool.h"
#include "core/TimeManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

using namespace engine;

REGISTER_COMPONENT(RewardElement);
REGISTER_COMPONENT(RewardIAPElement);
REGISTER_COMPONENT(RewardElement2);

namespace {

// The scale authored on the root of an object template (1 when none is).
Vector3 TemplateScale(const Prefab* prefab) {
  const auto& n = prefab->node;
  if (n.is_object() && n.contains("scale") && n["scale"].is_array() && n["scale"].size() == 3)
    return Vector3(n["scale"][0].get<float>(), n["scale"][1].get<float>(), n["scale"][2].get<float>());
  return Vector3::one();
}

}  // namespace

std::string RewardElement::ValueText(int value, bool isUnlimitedItem) {
  if (isUnlimitedItem) return TimeManager::ShowTime4(value);
  return value == 0 ? std::string() : std::to_string(value);
}

void RewardElement::Init(Sprite* iconSpr, int value, Prefab* rewardAnim, bool isAnim, bool isUnlimitedItem,
                         bool isX2Item) {
  SetUpUI(iconSpr, value, rewardAnim, isAnim, isUnlimitedItem, isX2Item);
  Transform* t = transform();
  if (isAnim) {
    t->set_localScale(Vector3::zero());
    // A scale tween left from an earlier Init would otherwise go on driving the same transform.
    DOKill(t);
    Ref<RewardElement> self(this);
    DOScale(t, 1, APPEAR_TIME)->SetEase(Ease::InBack)->SetUpdate(true)->OnComplete([self] {
      if (self && self->rotateObj) self->rotateObj->SetActive(true);
    });
  } else {
    t->set_localScale(Vector3::one());
  }
  if (fxXValueObj) fxXValueObj->SetActive(false);
  currentValue = value;
}

void RewardElement::SetUpUI(Sprite* iconSpr, int value, Prefab* rewardAnim, bool /*isAnim*/, bool isUnlimitedItem,
                            bool isX2Item) {
  // Hidden first, so an entry given neither an animation nor a sprite shows no picture.
  if (iconImg) iconImg->gameObject()->SetActive(false);
  if (unlimitedObj) unlimitedObj->SetActive(isUnlimitedItem);
  // Refilling an entry hands back its previous animation before another is spawned.
  ReleaseAnim();
  if (rewardAnim) {
    GameObject* anim = SimplePool::Spawn(rewardAnim, Vector3::zero(), Quaternion::identity());
    if (anim) {
      // The animation sits where the entry's picture would, so it moves and hides with its entry.
      Transform* holder = iconImg ? iconImg->transform()->parent() : transform();
      anim->transform()->SetParent(holder ? holder : transform(), false);
      anim->transform()->set_localScale(TemplateScale(rewardAnim));
      anim->transform()->set_localPosition(Vector3::zero());
      animInstance_ = anim;
    }
  } else if (iconImg && iconSpr) {
    iconImg->gameObject()->SetActive(true);
    iconImg->sprite = iconSpr;
  }
  if (valueTxt) {
    valueTxt->gameObject()->SetActive(true);
    valueTxt->text = ValueText(value, isUnlimitedItem);
  }
  // A doubled item's value is written as a time even when isUnlimitedItem is false, replacing the
  // text set above.
  if (isX2Item) {
    if (x2ItemObj) x2ItemObj->SetActive(true);
    if (valueTxt) valueTxt->text = TimeManager::ShowTime4(value);
  } else if (x2ItemObj) {
    x2ItemObj->SetActive(false);
  }
  currentValue = value;
}

void RewardElement::XValueElement(int newValue, bool isUnlimitedItem) {
  if (fxXValueObj) fxXValueObj->SetActive(true);
  if (!valueTxt) return;
  if (newValue == 0) {
    valueTxt->text.clear();
    return;
  }
  Ref<Text> text = valueTxt;
  // The tween's callbacks run after this method returns, so the running number lives on the heap,
  // shared by getter and setter.
  auto shown = std::make_shared<float>(static_cast<float>(currentValue));
  Tween* tween = TweenManager::To(
      [shown] { return *shown; },
      [shown, text, isUnlimitedItem](float v) {
        *shown = v;
        if (text) text->text = ValueText(static_cast<int>(std::lround(v)), isUnlimitedItem);
      },
      static_cast<float>(newValue), COUNT_TIME);
  // The last write uses the integer itself, as a float can't hold each large int: 16777217 would
  // show as 16777216.
  tween->SetTarget(text.get())->OnComplete([text, newValue, isUnlimitedItem] {
    if (text) text->text = ValueText(newValue, isUnlimitedItem);
  });
  // Changed after the start value was read above; a later call counts from this target, even if
  // the text hasn't reached it.
  currentValue = newValue;
}

void RewardElement::ReleaseAnim() {
  if (GameObject* anim = animInstance_.get()) SimplePool::Despawn(anim);
  animInstance_ = nullptr;
}

void RewardElement::OnDestroy() { animInstance_ = nullptr; }
