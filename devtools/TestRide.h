// A trial ride for developers: loads a race scene, puts a few motorbikes on
// its grid with racing-line drivers, counts down, follows the first bike with
// the race camera and shows its speed, gear and laps. The arrow keys take the
// first bike over while they are held; Escape ends the run. Each bike
// carries a rider.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/render/ScreenText.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class MotorbikeController;
class RacingLineDriver;

class TestRide : public engine::Component {
 public:
  std::string raceScene = "InGame - Hillside";
  std::string motorbikePath = "Prefab/Motorbike/Motorbike_01";
  std::string riderPath = "Prefab/Rider/Rider_01";
  int bikes = 4;
  float countdown = 3;

  template <class F>
  static void Declare(F& f) {
    f.field("raceScene", &TestRide::raceScene).field("motorbikePath", &TestRide::motorbikePath);
    f.field("riderPath", &TestRide::riderPath);
    f.field("bikes", &TestRide::bikes).field("countdown", &TestRide::countdown);
  }

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  MotorbikeController* player() const { return riders_.empty() ? nullptr : riders_[0].get(); }
  bool green() const { return green_; }

 private:
  engine::Routine Run();
  engine::ScreenText* Text(const char* name, const engine::Vector2& at, float size);
  std::vector<engine::Ref<MotorbikeController>> riders_;
  std::vector<engine::Ref<RacingLineDriver>> drivers_;
  engine::Ref<engine::ScreenText> speedText_, lapText_, bigText_;
  engine::Vector3 cameraAt_;  // the eased heading the camera looks along
  bool cameraPlaced_ = false;
  bool green_ = false;
};
