// The pool of money and reward fly effects for the whole run, held by the
// application root: widgets are made from one template under one
// screen-space parent and reused once their animation has ended. It offers
// the icon bursts that fly to a counter and the rising labels.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "services/GiftDatabase.h"
#include "ui/MoneyEffect.h"

class MoneyEffectController : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::Vector3 posDestination_Enegry, posDestination_Coin, posDestination_Gem;
  engine::Ref<engine::Object> moneyEffectTemplate;  // a template whose root carries a MoneyEffect
  std::vector<engine::Ref<MoneyEffect>> poolEffect;
  engine::Ref<engine::Transform> parentPool;

  template <class F>
  static void Declare(F& f) {
    f.field("moneyEffectTemplate", &MoneyEffectController::moneyEffectTemplate);
    f.field("parentPool", &MoneyEffectController::parentPool);
  }

  void InitState(const engine::Vector3& enegry, const engine::Vector3& coin, const engine::Vector3& gem);
  // 7 to 9 icons, each calling actionCome when it arrives.
  void SpawnEffect_GoDestination(const engine::Vector3& posSpawn, GiftType itemType, int value, Action actionCome,
                                 const engine::Vector3& posCome, bool isFollowObject = false,
                                 engine::GameObject* objectFollow = nullptr, bool isUnlimitedItem = false);
  // NumSpawn icons; only the first calls actionCome.
  void SpawnEffect_GoDestination2(const engine::Vector3& posSpawn, GiftType itemType, int value, Action actionCome,
                                  const engine::Vector3& posCome, bool isFollowObject = false,
                                  engine::GameObject* objectFollow = nullptr, int NumSpawn = 1,
                                  bool isUnlimitedItem = false);
  // NumSpawn jumping icons; only the last calls actionCome.
  void SpawnEffect_GoDestinationScale(const engine::Vector3& posSpawn, GiftType itemType, int value,
                                      Action actionCome, const engine::Vector3& posCome, bool isFollowObject = false,
                                      engine::GameObject* objectFollow = nullptr, int NumSpawn = 1,
                                      bool isUnlimitedItem = false, float maxScale = 1.5f, float minScale = 1,
                                      float timeMove = 0.5f, float jumpPower = 5);
  // A rising amount with its icon at the screen point of a world point.
  MoneyEffect* SpawnEffect_FlyUp(const engine::Vector3& posSpawn, GiftType itemType, int value,
                                 const engine::Color& colorText, bool isSpawnItemPlayer = false,
                                 bool isFollowObject = false, engine::GameObject* objectFollow = nullptr,
                                 bool isUnlimitedItem = false);
  // A rising text at a screen point.
  MoneyEffect* SpawnEffectText_FlyUp(const engine::Vector3& posSpawn, const std::string& value,
                                     const engine::Color& colorText, bool isSpawnItemPlayer = false,
                                     bool isFollowObject = false, engine::GameObject* objectFollow = nullptr,
                                     bool isUnlimitedItem = false);
  // The first free widget of the kind, or a new one (null without a template).
  MoneyEffect* GetPool(MoneyEffect::TypeMoveEffect type);

  static constexpr float SPAWN_INTERVAL = 0.04f;

 private:
  enum class Carrier { Every, First, Last };
  engine::Routine Burst(engine::Vector3 posSpawn, GiftType itemType, Action actionCome, engine::Vector3 posCome,
                        bool isFollowObject, engine::Ref<engine::GameObject> objectFollow, int count, Carrier carrier,
                        bool isUnlimitedItem, bool jump, float maxScale, float minScale, float timeMove,
                        float jumpPower);
};
