// The race manager of a race scene, as far as the riding code reaches it: the
// scene's track, the racers, the map, the tutorial and catch-up flags and the
// on-screen button bands. Published in `instance` while its scene lives; the
// riding code checks for absence, so a bike rides in a scene without one.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "riding/LinkController.h"
#include "riding/RoadData.h"

namespace engine {
class Transform;
}

class InGameManager : public engine::Component {
 public:
  static constexpr int PENALTY_MILEAGE = 3000;

  // The race manager of the current race scene, or null.
  static InGameManager* instance() { return instance_.get(); }

  engine::Ref<RoadData> roadData;
  // The race's racers in grid order; the player's is `userLink`.
  std::vector<std::unique_ptr<LinkController>> links;
  LinkController* userLink = nullptr;
  int indexLevelMap = 0;
  int lapCount = 3;
  float timeScale = 1;
  bool isTutorial = false;
  bool isBoosterManager = false;
  // Screen x in pixels of the four on-screen buttons.
  float xLeft = 0, xRight = 0, xBrake = 0, xHandle = 0;
  bool applicationPause = false;

  template <class F>
  static void Declare(F& f) {
    f.field("roadData", &InGameManager::roadData).field("indexLevelMap", &InGameManager::indexLevelMap);
    f.field("lapCount", &InGameManager::lapCount).field("timeScale", &InGameManager::timeScale);
  }

  // The racer whose motorbike's body root is `motorbikePhysicsRoot`, searched in order; null when none.
  LinkController* MotorbikePhysicsRootToLink(const engine::Transform* motorbikePhysicsRoot) const;
  // The trigger zone a racer's bike carries, (1.5, 1, 4) around its body
  // collider's centre, in which it notices the bikes beside and ahead of it.
  static void AddMotorbikeTrigger(MotorbikeController* motorbike);
  // A new racer at the end of the grid order.
  LinkController* AddLink(MotorbikeController* motorbike, bool user);

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<InGameManager> instance_;
};
