// A ride a person can play: loads a race scene, puts the player's motorbike
// and rider (with the control scheme of the settings) and seven computer
// riders on its grid through the racer link, binds the chase camera to the
// player, counts down, shows the lap count and the speed on the race HUD,
// and ends when every racer has ridden the race's laps. "Change Camera" steps
// the camera modes; Escape leaves. Headless, the player's bike rides on a
// computer rider, as automatic driving does, and the run ends with the
// finish order and each rider's time on the summary line.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class AIController;
class InGameManager;
class LinkController;
class MotorbikeController;
class RiderController;
namespace engine {
class UILabel;
class Transform;
}  // namespace engine

class RideRace : public engine::Component {
 public:
  // One racer's result.
  struct Racer {
    std::string name;
    LinkController* link = nullptr;
    bool finished = false;
    float time = 0;  // race time at the last lap's pass
  };

  std::string raceScene = "InGame - Hillside";
  std::string motorbikePath = "Prefab/Motorbike/Motorbike_01";
  std::string riderPath = "Prefab/Rider/Rider_01";
  int racers = 8;
  float countdown = 3;
  // Race time after which the race is called, finished or not.
  float timeLimit = 900;
  // The player's bike on a computer rider; set for headless runs.
  bool userAutomatic = false;
  engine::Ref<engine::UILabel> speedLabel, lapLabel, countdownLabel;
  engine::Ref<engine::Transform> action, actionLeft, actionRight;

  template <class F>
  static void Declare(F& f) {
    f.field("raceScene", &RideRace::raceScene).field("motorbikePath", &RideRace::motorbikePath);
    f.field("riderPath", &RideRace::riderPath).field("racers", &RideRace::racers);
    f.field("countdown", &RideRace::countdown).field("timeLimit", &RideRace::timeLimit);
    f.field("userAutomatic", &RideRace::userAutomatic);
    f.field("speedLabel", &RideRace::speedLabel).field("lapLabel", &RideRace::lapLabel);
    f.field("countdownLabel", &RideRace::countdownLabel);
    f.field("action", &RideRace::action).field("actionLeft", &RideRace::actionLeft);
    f.field("actionRight", &RideRace::actionRight);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  bool started() const { return green_; }
  bool over() const { return over_; }
  const std::vector<Racer>& results() const { return results_; }
  LinkController* user() const;
  // "R3 3:05.123, YOU 3:06.010, ...": the racers in finish order with their
  // times; those who did not finish come last, marked DNF.
  std::string FinishLine() const;

 private:
  engine::Routine Run();
  bool Build(InGameManager& manager);
  void Finish();
  void ShowHud();
  std::vector<Racer> results_;
  float raceStart_ = 0;
  bool green_ = false;
  bool over_ = false;
  int shownSpeed_ = -1, shownLap_ = -1;
};
