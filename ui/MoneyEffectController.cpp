/*
 * Spawns icon bursts and rising labels from a pool of effect widgets. Every spawn takes an
 * inactive widget of the wanted type or clones the template, activates it, places it and then
 * hands it over to its own animation. Widgets come back by going inactive, with no explicit return
 * call. Icon spawns run as a coroutine that releases one icon at a time, while label spawns act at
 * once and return the widget, or null when none could be made.
 */
#include "ui/MoneyEffectController.h"

#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/Resources.h"

using namespace engine;

REGISTER_COMPONENT(MoneyEffectController);

void MoneyEffectController::InitState(const Vector3& enegry, const Vector3& coin, const Vector3& gem) {
  posDestination_Enegry = enegry;
  posDestination_Coin = coin;
  posDestination_Gem = gem;
}

// The caller must activate the result straight away, because an inactive widget would be handed
// out again by the next call. Matching on type keeps faded labels out of the icon flights, which
// do not restore alpha.
MoneyEffect* MoneyEffectController::GetPool(MoneyEffect::TypeMoveEffect type) {
  for (auto& e : poolEffect)
    if (e && e->typeMoveEffect == type && !e->gameObject()->activeSelf()) return e.get();
  if (!moneyEffectTemplate) {
    Debug::LogError("MoneyEffectController: no effect template");
    return nullptr;
  }
  GameObject* go = Instantiate(moneyEffectTemplate.get(), parentPool.get());
  MoneyEffect* effect = go ? go->GetComponent<MoneyEffect>() : nullptr;
  if (!effect) {
    Debug::LogError("MoneyEffectController: the effect template has no MoneyEffect");
    // A clone without the component is of no use to the pool and would otherwise stay behind under
    // parentPool.
    if (go) engine::Destroy(go);
    return nullptr;
  }
  effect->typeMoveEffect = type;
  poolEffect.emplace_back(effect);
  return effect;
}

// Positions, the action and the followed object are taken by value because the coroutine outlives
// the call that started it; references to the caller's variables would dangle after the first
// wait.
Routine MoneyEffectController::Burst(Vector3 posSpawn, GiftType itemType, Action actionCome, Vector3 posCome,
                                     bool isFollowObject, Ref<GameObject> objectFollow, int count, Carrier carrier,
                                     bool isUnlimitedItem, bool jump, float maxScale, float minScale,
                                     float timeMove, float jumpPower) {
  for (int i = 0; i < count; ++i) {
    MoneyEffect* e = GetPool(MoneyEffect::TypeMoveEffect::MoveToCome);
    // Ends the whole burst, so a callback assigned to a later icon does not run.
    if (!e) co_return;
    e->gameObject()->SetActive(true);
    // The scatter of up to 0.3 right and up is in world units, added before projection, so its
    // size on screen depends on the camera.
    Vector3 jitter{Random::Range(0.0f, 0.3f), Random::Range(0.0f, 0.3f), 0};
    // The position must be set before the setup call below, which measures the follow offset from
    // it.
    e->transform()->set_position(MoneyEffect::ToScreen(posSpawn + jitter));
    e->SetSpriteIcon(itemType);
    // For a count of 5, First picks i = 0, Last picks i = 4 and Every picks all five. With a count
    // of 0 the loop body never runs and neither does the callback.
    bool carries = carrier == Carrier::Every || (carrier == Carrier::First && i == 0) ||
                   (carrier == Carrier::Last && i == count - 1);
    Action come = carries ? actionCome : Action([] {});
    if (jump)
      e->SetUpMoveComeScale(posCome, itemType, 0, come, isFollowObject, objectFollow.get(), isUnlimitedItem, maxScale,
                            minScale, timeMove, jumpPower);
    else
      e->SetUpMoveCome(posCome, itemType, 0, come, isFollowObject, objectFollow.get(), isUnlimitedItem);
    // Waits in real time, so the icons keep their spacing while the game is paused.
    co_await RealSeconds(SPAWN_INTERVAL);
  }
}

// Every icon carries actionCome, so it runs once per arrival and must not grant a whole reward by
// itself. The unnamed amount has no influence on the number of icons.
void MoneyEffectController::SpawnEffect_GoDestination(const Vector3& posSpawn, GiftType itemType, int,
                                                      Action actionCome, const Vector3& posCome, bool isFollowObject,
                                                      GameObject* objectFollow, bool isUnlimitedItem) {
  int count = Random::Range(7, 10);
  StartCoroutine(Burst(posSpawn, itemType, std::move(actionCome), posCome, isFollowObject, objectFollow, count,
                       Carrier::Every, isUnlimitedItem, false, 1.5f, 1, 0.5f, 5));
}

// Only the first icon carries actionCome, so it runs once, possibly while later icons are still on
// their way.
void MoneyEffectController::SpawnEffect_GoDestination2(const Vector3& posSpawn, GiftType itemType, int,
                                                       Action actionCome, const Vector3& posCome, bool isFollowObject,
                                                       GameObject* objectFollow, int NumSpawn, bool isUnlimitedItem) {
  StartCoroutine(Burst(posSpawn, itemType, std::move(actionCome), posCome, isFollowObject, objectFollow, NumSpawn,
                       Carrier::First, isUnlimitedItem, false, 1.5f, 1, 0.5f, 5));
}

// The last icon spawned carries actionCome. All icons share one timeMove, so it fits work that
// should wait for the whole burst.
void MoneyEffectController::SpawnEffect_GoDestinationScale(const Vector3& posSpawn, GiftType itemType, int,
                                                           Action actionCome, const Vector3& posCome,
                                                           bool isFollowObject, GameObject* objectFollow, int NumSpawn,
                                                           bool isUnlimitedItem, float maxScale, float minScale,
                                                           float timeMove, float jumpPower) {
  StartCoroutine(Burst(posSpawn, itemType, std::move(actionCome), posCome, isFollowObject, objectFollow, NumSpawn,
                       Carrier::Last, isUnlimitedItem, true, maxScale, minScale, timeMove, jumpPower));
}

// The returned widget still belongs to the pool and may show another effect once it has gone
// inactive, so it should not be kept beyond its run.
MoneyEffect* MoneyEffectController::SpawnEffect_FlyUp(const Vector3& posSpawn, GiftType itemType, int value,
                                                      const Color& colorText, bool isSpawnItemPlayer,
                                                      bool isFollowObject, GameObject* objectFollow,
                                                      bool isUnlimitedItem) {
  MoneyEffect* e = GetPool(MoneyEffect::TypeMoveEffect::FlyUp);
  if (!e) return nullptr;
  e->gameObject()->SetActive(true);
  e->transform()->set_position(MoneyEffect::ToScreen(posSpawn));
  if (isSpawnItemPlayer)
    e->SetMoveFlyUpCoinPlayer(itemType, value, colorText, isFollowObject, objectFollow, isUnlimitedItem);
  else
    e->SetMoveFlyUp(itemType, value, colorText, isFollowObject, objectFollow, isUnlimitedItem);
  return e;
}

MoneyEffect* MoneyEffectController::SpawnEffectText_FlyUp(const Vector3& posSpawn, const std::string& value,
                                                          const Color& colorText, bool isSpawnItemPlayer,
                                                          bool isFollowObject, GameObject* objectFollow, bool) {
  MoneyEffect* e = GetPool(MoneyEffect::TypeMoveEffect::FlyUp);
  if (!e) return nullptr;
  e->gameObject()->SetActive(true);
  // Unlike in SpawnEffect_FlyUp, posSpawn is used as it is, so it has to be a screen position
  // already.
  e->transform()->set_position(posSpawn);
  if (isSpawnItemPlayer)
    e->SetMoveTextFlyUpTypePlayer(value, colorText, isFollowObject, objectFollow, false);
  else
    e->SetMoveTextFlyUp(value, colorText, isFollowObject, objectFollow, false);
  return e;
}
