// A race started straight from the command line (scene "Ride"): with the
// application root of a plain start it loads the saved settings and game
// data, fills the race request with the first campaign road and starts it
// through the request and the race loading overlay, so the real race scene
// is played with its manager, intro and start signal. It follows the race
// across the scene change and notes each racer's finish. Headless without an
// input script the player's bike rides on a computer rider, as automatic
// driving does, and the run ends with the finish order and each rider's time
// on the summary line.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class LinkController;

class RideRace : public engine::Component {
 public:
  // One racer's result.
  struct Racer {
    std::string name;
    LinkController* link = nullptr;
    bool finished = false;
    float time = 0;  // race time at the last lap's pass
  };

  // The campaign road raced: its group and its place among the amateur roads.
  int campaignGroup = 0;
  int road = 0;
  // The size of the field and the laps; 0 for the road's own (tests and benchmarks race a set field).
  int racers = 0;
  int laps = 0;
  // Game time after the green light at which the race is called, finished or not.
  float timeLimit = 900;
  // The player's bike on a computer rider; set for headless runs without an input script.
  bool userAutomatic = false;

  template <class F>
  static void Declare(F& f) {
    f.field("campaignGroup", &RideRace::campaignGroup).field("road", &RideRace::road);
    f.field("timeLimit", &RideRace::timeLimit).field("userAutomatic", &RideRace::userAutomatic);
    f.field("racers", &RideRace::racers).field("laps", &RideRace::laps);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  // The race was asked for through the request.
  bool requested() const { return requested_; }
  // The green light has been given.
  bool started() const { return started_; }
  bool over() const { return over_; }
  const std::vector<Racer>& results() const { return results_; }
  LinkController* user() const;
  // "R3 03:05.123, YOU 03:06.010, ...": the racers in finish order with their
  // times; those who did not finish come last, marked DNF.
  std::string FinishLine() const;

 private:
  engine::Routine Run();
  void TakeRacers();
  void Finish();
  std::vector<Racer> results_;
  float raceTime_ = 0;
  bool requested_ = false;
  bool started_ = false;
  bool over_ = false;
  bool tutorialRead_ = false;
};
