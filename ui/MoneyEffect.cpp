/*
 * Plays one effect widget as a chain of tweens. A public setup call records what to follow, resets
 * the child, picks the visible parts and starts Pop, whose completion starts the flight. Icon
 * flights move the child, while labels move the widget itself. Either way the chain ends by
 * deactivating the game object, which is what makes the widget free for reuse. Completion
 * callbacks hold Refs and test them, since the widget can disappear while a tween runs.
 */
#include "ui/MoneyEffect.h"

#include "app/GameController.h"
#include "core/Helper.h"
#include "core/TimeManager.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"

using namespace engine;

REGISTER_COMPONENT(MoneyEffect);

// The values are player style, pop time, rise, rise time and fade time. AMOUNT pops for 0.3 s,
// then rises 250 and fades over the same 3 s. AMOUNT_PLAYER runs in sequence: 0.1 s pop, 1 s rise,
// 0.1 s fade, 1.2 s in all.
const MoneyEffect::FlyUpStyle MoneyEffect::AMOUNT{false, 0.3f, 250, 3, 3};
const MoneyEffect::FlyUpStyle MoneyEffect::AMOUNT_PLAYER{true, 0.1f, 65, 1, 0.1f};
const MoneyEffect::FlyUpStyle MoneyEffect::TEXT{false, 0.2f, 180, 1.5f, 1.2f};
const MoneyEffect::FlyUpStyle MoneyEffect::TEXT_PLAYER{true, 0.1f, 65, 0.45f, 0.1f};

Vector3 MoneyEffect::GetPointDistanceFromObject(float distance, const Vector3& direction, const Vector3& fromPoint) {
  return Helper::GetPointDistanceFromObject(distance, direction, fromPoint);
}

Vector3 MoneyEffect::ToScreen(const Vector3& world) {
  Camera* cam = Camera::main();
  return cam ? cam->WorldToScreenPoint(world) : world;
}

void MoneyEffect::LateUpdate() {
  // When the followed object is gone the widget stays at its last position and the effect plays
  // on.
  if (isFollowObject && objectFollow) transform()->set_position(objectFollow->transform()->position() + offsetFollow);
}

// The offset is taken from the current positions, so the widget must be placed before this call: a
// widget at x 130 and a target at x 100 keep 30 between them. Calling it on each setup also drops
// the target of an earlier use.
void MoneyEffect::Follow(bool follow, GameObject* target) {
  objectFollow = target;
  isFollowObject = follow;
  if (follow && target) offsetFollow = transform()->position() - target->transform()->position();
}

// A reused widget carries the state of its last run. Old tweens are killed first, or they would
// keep writing over the values set here. Labels also get their alpha back, because the previous
// run faded it to 0.
void MoneyEffect::ResetChild(bool fullSize, bool flyUp) {
  if (Transform* child = childObj.get()) {
    DOKill(child);
    child->set_localPosition(Vector3::zero());
    child->set_localScale(fullSize ? Vector3::one() : Vector3::zero());
  }
  if (flyUp && canvasGroup) {
    DOKill(canvasGroup.get());
    canvasGroup->alpha = 1;
  }
}

void MoneyEffect::SetShown(Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

void MoneyEffect::SetSpriteIcon(GiftType itemType) {
  Image* icon = iconItem.get();
  if (!icon) return;
  Gift gift;
  GameController* root = GameController::Instance();
  GiftDatabase* table = root && root->dataContains ? root->dataContains->giftDatabase.get() : nullptr;
  if (table && table->GetGift(itemType, gift) && gift.getGiftSprite()) {
    icon->sprite = gift.getGiftSprite();
    SetShown(icon, true);
  } else {
    // Clearing the sprite keeps a reused widget from holding the icon of its previous gift.
    icon->sprite = nullptr;
    SetShown(icon, false);
  }
}

// Without a child there is nothing to scale, so the continuation runs inside this call and the
// effect still reaches its end. For a child already at full size the tween changes nothing visible
// and acts as a short wait.
void MoneyEffect::Pop(float time, Action then) {
  Transform* child = childObj.get();
  if (!child) {
    if (then) then();
    return;
  }
  DOScale(child, 1, time)->SetEase(Ease::OutBack)->SetUpdate(true)->OnComplete(std::move(then));
}

void MoneyEffect::PrepareMoveCome(bool follow, GameObject* target, bool isUnlimitedItem) {
  SetShown(addValueTxt.get(), false);
  SetShown(iconItem.get(), true);
  SetShown(textContent.get(), false);
  if (unlimitedObj) unlimitedObj->SetActive(isUnlimitedItem);
  Follow(follow, target);
  ResetChild(false, false);
  // The pool looks widgets up by this type, so it must match the kind of effect being played.
  typeMoveEffect = TypeMoveEffect::MoveToCome;
}

void MoneyEffect::SetUpMoveCome(const Vector3& posCome, GiftType itemType, int, Action actionCome, bool follow,
                                GameObject* target, bool isUnlimitedItem) {
  PrepareMoveCome(follow, target, isUnlimitedItem);
  Ref<MoneyEffect> self(this);
  // If the widget is gone when the pop ends, the flight does not start and actionCome is not
  // called.
  Pop(0.3f, [self, posCome, itemType, actionCome] {
    if (!self) return;
    Ref<GameObject> go(self->gameObject());
    // The widget is switched off before the callback, so an actionCome that spawns another effect
    // can already get this one from the pool.
    auto arrive = [go, actionCome] {
      if (go) go->SetActive(false);
      if (actionCome) actionCome();
    };
    // posCome is projected when the pop ends, not when the call is made, so camera movement during
    // those 0.3 s is taken into account.
    if (Transform* child = self->childObj.get())
      DOMove(child, ToScreen(posCome), 0.5f)->SetEase(Ease::InBack)->SetUpdate(true)->OnComplete(arrive);
    else
      arrive();
    // PrepareMoveCome switched the icon on unconditionally; this hides it again when the gift has
    // no sprite.
    self->SetSpriteIcon(itemType);
    self->SetShown(self->addValueTxt.get(), false);
  });
}

void MoneyEffect::SetUpMoveComeScale(const Vector3& posCome, GiftType itemType, int, Action actionCome, bool follow,
                                     GameObject* target, bool isUnlimitedItem, float maxScale, float minScale,
                                     float timeMove, float jumpPower) {
  PrepareMoveCome(follow, target, isUnlimitedItem);
  Ref<MoneyEffect> self(this);
  Pop(0.3f, [self, posCome, itemType, actionCome, maxScale, minScale, timeMove, jumpPower] {
    if (!self) return;
    Transform* child = self->childObj.get();
    Ref<GameObject> go(self->gameObject());
    auto arrive = [go, actionCome] {
      if (go) go->SetActive(false);
      if (actionCome) actionCome();
    };
    if (!child) {
      arrive();
      return;
    }
    Ref<Transform> childRef(child);
    // Swelling and shrinking each take half the flight: with timeMove 0.5 the child grows to
    // maxScale in 0.25 s, and the first tween's completion starts the return to minScale.
    DOScale(child, maxScale, timeMove * 0.5f)->OnComplete([childRef, minScale, timeMove] {
      if (childRef) DOScale(childRef.get(), minScale, timeMove * 0.5f);
    });
    DOJump(child, ToScreen(posCome), jumpPower, 1, timeMove)->SetEase(Ease::OutSine)->SetUpdate(true)->OnComplete(arrive);
    self->SetSpriteIcon(itemType);
  });
}

void MoneyEffect::ShowAmount(GiftType itemType, int value, const Color& colorText, bool isUnlimitedItem) {
  SetShown(addValueTxt.get(), true);
  SetShown(iconItem.get(), true);
  SetShown(textContent.get(), false);
  if (unlimitedObj) unlimitedObj->SetActive(isUnlimitedItem);
  typeMoveEffect = TypeMoveEffect::FlyUp;
  // Has to follow the SetShown calls above, since it may hide the icon they switched on.
  SetSpriteIcon(itemType);
  if (Text* label = addValueTxt.get()) {
    // A negative number brings its own sign and is never formatted as a time: -20 gives "-20",
    // while 50 gives "+50", or a time text for an unlimited item.
    if (value < 0)
      label->text = std::to_string(value);
    else
      label->text = isUnlimitedItem ? TimeManager::ShowTime4(value) : "+" + std::to_string(value);
    label->color = colorText;
  }
}

// Amounts and free texts share the same pooled widgets, so the parts an amount uses must be
// switched off here.
void MoneyEffect::ShowText(const std::string& value, const Color& colorText) {
  typeMoveEffect = TypeMoveEffect::FlyUp;
  if (unlimitedObj) unlimitedObj->SetActive(false);
  SetShown(addValueTxt.get(), false);
  SetShown(iconItem.get(), false);
  SetShown(textContent.get(), true);
  if (Text* label = textContent.get()) {
    label->text = value;
    label->color = colorText;
  }
}

void MoneyEffect::FlyUp(const FlyUpStyle& style) {
  Ref<MoneyEffect> self(this);
  Pop(style.popTime, [self, style] {
    if (!self) return;
    // The start point is read after the pop, so any following done during the pop counts.
    Vector3 target = GetPointDistanceFromObject(style.rise, Vector3::up(), self->transform()->position());
    target.z = 0;
    Ref<GameObject> go(self->gameObject());
    auto hide = [go] {
      if (go) go->SetActive(false);
    };
    Tween* rise = DOMove(self->transform(), target, style.riseTime)->SetUpdate(true);
    CanvasGroup* group = self->canvasGroup.get();
    // Here rise and fade run side by side and the end of the rise hides the widget. TEXT is
    // transparent after 1.2 s and goes inactive at 1.5 s.
    if (!style.playerStyle) {
      if (group) DOFade(group, 0, style.fadeTime)->SetUpdate(true);
      rise->OnComplete(hide);
      return;
    }
    Ref<CanvasGroup> groupRef(group);
    float fadeTime = style.fadeTime;
    // The player style fades only once the rise is over. With no canvas group it hides directly,
    // so the widget still becomes free.
    rise->OnComplete([groupRef, fadeTime, hide] {
      if (groupRef)
        DOFade(groupRef.get(), 0, fadeTime)->SetUpdate(true)->OnComplete(hide);
      else
        hide();
    });
  });
}

void MoneyEffect::SetMoveFlyUp(GiftType itemType, int value, const Color& colorText, bool follow, GameObject* target,
                               bool isUnlimitedItem) {
  Follow(follow, target);
  // Must come before FlyUp: it kills the child's tweens, and a killed pop would never start the
  // rise.
  ResetChild(false, true);
  ShowAmount(itemType, value, colorText, isUnlimitedItem);
  FlyUp(AMOUNT);
}

void MoneyEffect::SetMoveFlyUpCoinPlayer(GiftType itemType, int value, const Color& colorText, bool follow,
                                         GameObject* target, bool isUnlimitedItem) {
  Follow(follow, target);
  // Starts at full size, so the label is readable at once.
  ResetChild(true, true);
  ShowAmount(itemType, value, colorText, isUnlimitedItem);
  FlyUp(AMOUNT_PLAYER);
}

void MoneyEffect::SetMoveTextFlyUp(const std::string& value, const Color& colorText, bool follow, GameObject* target,
                                   bool) {
  Follow(follow, target);
  ResetChild(false, true);
  ShowText(value, colorText);
  FlyUp(TEXT);
}

void MoneyEffect::SetMoveTextFlyUpTypePlayer(const std::string& value, const Color& colorText, bool follow,
                                             GameObject* target, bool) {
  Follow(follow, target);
  ResetChild(true, true);
  ShowText(value, colorText);
  // The shortest of the four: 0.1 s wait, 0.45 s rise and 0.1 s fade, 0.65 s in all.
  FlyUp(TEXT_PLAYER);
}
