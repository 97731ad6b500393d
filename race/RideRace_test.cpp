// The ride of eight racers on the generated roads: the player's bike on a
// computer rider, as automatic driving does, three laps.
#include "race/RideRace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameSetting.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "riding/RiderModel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UICamera.h"
#include "engine/render/Camera.h"
#include "race/InGameManager.h"
#include "race/UI_InGame_Main.h"
#include "riding/AIController.h"
#include "riding/LinkController.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RoadData.h"
#include "riding/RiderController.h"
#include "riding/UserInputController.h"

using namespace engine;

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string RunQuindle(const std::string& args) {
  std::string out;
  FILE* p = popen((std::string(QUINDLE_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
  if (!p) return out;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  pclose(p);
  return out;
}

class RideRaceTest : public EngineTest {};

// A road of the campaign and where the game data first lists it.
struct CampaignRoad {
  const char* name;
  int group, road;
};

class RoadRaceTest : public EngineTest, public ::testing::WithParamInterface<CampaignRoad> {};

// Each road, asked for through the request and raced in the race scene the
// overlay loaded by eight riders over three laps: every racer finishes its
// laps, nobody leaves the road for good and nothing is not a number.
TEST_P(RoadRaceTest, EightRidersFinishThreeLapsOnTheRoadWithNothingNotANumber) {
  const CampaignRoad& c = GetParam();
  Random::InitState(11);
  ASSERT_TRUE(SceneManager::LoadScene("Ride"));
  RideRace* race = GameObject::Find("Ride")->GetComponent<RideRace>();
  ASSERT_TRUE(race->userAutomatic) << "headless, the player's bike rides on a computer rider";
  race->campaignGroup = c.group;
  race->road = c.road;
  race->racers = 8;
  race->laps = 3;
  size_t racers = 0;
  int laps = 0;
  const int kMostFrames = 60 * 60 * 6;  // six minutes of racing at most
  std::vector<int> offRoad, longestOffRoad;
  int nonFinite = 0, frames = 0;
  for (; frames < kMostFrames && !race->over(); ++frames) {
    World::Get().Step(1.0 / 60.0);
    InGameManager* manager = InGameManager::instance();
    if (!manager || !manager->fieldBuilt()) continue;
    racers = manager->allLinks.size();
    laps = manager->lapCount;
    if (offRoad.size() < racers) offRoad.resize(racers, 0), longestOffRoad.resize(racers, 0);
    RoadData* road = manager->roadData.get();
    for (size_t i = 0; i < manager->allLinks.size(); ++i) {
      MotorbikeController* bike = manager->allLinks[i]->motorbike.get();
      Vector3 p = bike->model->root->position();
      if (!Finite(p) || !std::isfinite(bike->speed.now) || !std::isfinite(bike->handle.now) ||
          !std::isfinite(bike->positionValue))
        ++nonFinite;
      // Sideways from the middle of the track line the bike has passed.
      const RoadData::Data* line = road->GetData(bike->roadLineIndex);
      Vector3 middle = (line->lineLeft + line->lineRight) * 0.5f;
      float side = std::fabs(Vector3::Dot(p - middle, line->lineRightDirection));
      offRoad[i] = side > road->halfWidth + 3 ? offRoad[i] + 1 : 0;
      longestOffRoad[i] = std::max(longestOffRoad[i], offRoad[i]);
    }
  }
  ASSERT_TRUE(race->over()) << "after " << frames << " frames";
  EXPECT_EQ(nonFinite, 0);
  EXPECT_TRUE(race->requested());
  // Every racer's lap lasts about as long as the others' same lap (the start,
  // a tutorial road's slowed computer riders and the last-placed rider, whom
  // the catch-up never pushes, make some laps up to 1.7 times the median):
  // a missed pass of the line makes one lap twice as long.
  std::vector<std::vector<float>> lapTimes(static_cast<size_t>(laps));
  for (auto& link : InGameManager::instance()->allLinks) {
    float before = 0;
    const auto& board = link->motorbike->resultBoard.lapTimes;
    ASSERT_GE(board.size(), static_cast<size_t>(laps));
    for (size_t k = 0; k < static_cast<size_t>(laps); ++k) {
      lapTimes[k].push_back(board[k].time() - before);
      before = board[k].time();
    }
  }
  for (size_t k = 0; k < lapTimes.size(); ++k) {
    std::vector<float> sorted = lapTimes[k];
    std::sort(sorted.begin(), sorted.end());
    float median = sorted[sorted.size() / 2];
    for (float lap : lapTimes[k]) EXPECT_LT(lap, median * 1.8f) << "lap " << k + 1 << ": a lap the line did not count";
  }
  InGameManager* manager = InGameManager::instance();
  EXPECT_EQ(manager->mapName, c.name);
  EXPECT_EQ(racers, 8u);
  EXPECT_EQ(laps, 3);
  // A lap's length from the road's track lines, 4 m apart; no lap is cut
  // short (faster than 250 km/h on average).
  float lap = 4.0f * static_cast<float>(manager->roadData->count);
  for (size_t k = 0; k < lapTimes.size(); ++k)
    for (float t : lapTimes[k]) EXPECT_GT(t, lap / 70) << "lap " << k + 1 << " of " << lap << " m";
  const auto& results = race->results();
  ASSERT_GE(results.size(), 2u);
  ASSERT_EQ(results.size(), racers);
  EXPECT_EQ(results.back().link, manager->userLink) << "the player's racer is made last";
  EXPECT_TRUE(results.back().link->AI);
  for (size_t i = 0; i < results.size(); ++i) {
    EXPECT_TRUE(results[i].finished) << results[i].name;
    // Slower than 65 km/h on average (the tutorial road slows the computer
    // riders past its booster stop) is a racer that lost its way.
    EXPECT_LT(results[i].time, laps * lap / 18) << results[i].name << ": laps of " << lap << " m";
    // A rider that runs wide has the run-off's width of grass to ride back
    // across before the wall; five seconds out there is one that is lost.
    EXPECT_LT(longestOffRoad[i], 5 * 60) << results[i].name << " was off the road for good";
  }
}

INSTANTIATE_TEST_SUITE_P(Campaign, RoadRaceTest,
                         ::testing::Values(CampaignRoad{"Hillside", 0, 0}, CampaignRoad{"Harbour", 0, 1},
                                           CampaignRoad{"Pinewood", 0, 2}, CampaignRoad{"Canyon", 0, 3},
                                           CampaignRoad{"Vineyard", 1, 3}, CampaignRoad{"Glacier", 2, 3}),
                         [](const ::testing::TestParamInfo<CampaignRoad>& info) { return std::string(info.param.name); });

// The player's fingers on the four buttons of the button scheme, moved each
// frame the way a computer rider watching the same bike would ride it.
TEST_F(RideRaceTest, APlayerOnTheButtonSchemeRidesALap) {
  GameSetting::Current()->controller = GameSetting::Controller::Button;
  GameSetting::Current()->controllerReverse = false;
  ASSERT_TRUE(SceneManager::LoadScene("Ride"));
  RideRace* race = GameObject::Find("Ride")->GetComponent<RideRace>();
  race->userAutomatic = false;
  while (!InGameManager::instance() || !InGameManager::instance()->userLink) World::Get().Step(1.0 / 60.0);
  LinkController* player = InGameManager::instance()->userLink;
  auto* input = dynamic_cast<UserInputController*>(player->input.get());
  ASSERT_TRUE(input);
  ASSERT_FALSE(player->AI);
  MotorbikeController* bike = player->motorbike.get();

  // The watcher: a computer rider on the player's bike that only advises.
  auto* watcher = Instantiate(Resources::Load("Prefab/Motorbike/AIController"))->GetComponent<AIController>();
  watcher->Init();
  watcher->Initialize(7, bike);
  float steer = 0, throttle = 0;
  watcher->onInput.Set([&](InputController::InputCode code, float v) {
    (code == InputController::InputCode::Handle ? steer : throttle) = v;
  });
  const InGameButtonController& b = input->buttonController;
  auto centre = [](const floatMinMax& band) { return (band.min + band.max) / 2 * 1280; };
  const float y = 0.2f * 720;
  int steerFinger = 0;  // -1 left, 0 up, +1 right
  bool braking = false, down = false;
  int pressedFrames = 0, frames = 0, slowFrames = 0;
  bool cardTapped = false;
  for (; frames < 60 * 150 && bike->resultBoard.lapTimes.empty(); ++frames) {
    if (race->started()) watcher->ready = true;
    // The first road teaches the throttle at the green light, in slow motion
    // until the player taps the card's button.
    if (Time::timeScale() < 1) ++slowFrames;
    if (!cardTapped && InGameManager::instance()->isDoneTutorial) {
      Transform* resume = UI_InGame_Main::instance()->transform()->Find("Quit Canvas/Controls/Button/Throttle Lesson/Resume");
      ASSERT_NE(resume, nullptr);
      ASSERT_TRUE(resume->gameObject()->activeInHierarchy()) << "the card shows";
      EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
      Vector3 c[4];
      resume->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
      Vector3 at = (c[0] + c[2]) * 0.5f;
      Input::FeedTouch(2, at.x, at.y, TouchAction::Down);
      World::Get().Step(1.0 / 60.0);
      Input::FeedTouch(2, at.x, at.y, TouchAction::Up);
      cardTapped = true;
    }
    int want = steer > 0.2f ? 1 : steer < -0.2f ? -1 : 0;
    if (want != steerFinger) {
      float x = centre(want < 0 ? b.leftAreaRatio : b.rightAreaRatio);
      Input::FeedTouch(0, x, y, want == 0 ? TouchAction::Up : steerFinger == 0 ? TouchAction::Down : TouchAction::Move);
      steerFinger = want;
    }
    bool brake = throttle < 0;
    if (!down || brake != braking) {
      float x = centre(brake ? b.brakeAreaRatio : b.acceleratorAreaRatio);
      Input::FeedTouch(1, x, y, down ? TouchAction::Move : TouchAction::Down);
      down = true;
      braking = brake;
    }
    World::Get().Step(1.0 / 60.0);
    if (steerFinger != 0 && player->rider->handleTarget() == static_cast<float>(steerFinger)) ++pressedFrames;
  }
  ASSERT_EQ(bike->resultBoard.lapTimes.size(), 1u) << "after " << frames << " frames";
  EXPECT_GT(bike->resultBoard.lapTimes[0].time(), 40) << "a whole lap of 2.5 km";
  EXPECT_GT(pressedFrames, 60) << "the steering buttons did the steering";
  EXPECT_TRUE(cardTapped);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the tap ended the slow motion";
  EXPECT_LT(slowFrames, 60);
  EXPECT_EQ(player->rider->acceleratorBrake(), braking ? -1 : 1);
}

// What the race screen draws in screen space stays level while the race
// camera leans and rolls, and the countdown sits above the player's rider.
TEST_F(RideRaceTest, TheScreenReadoutsStayLevelAndTheCountdownClearOfTheRider) {
  Random::InitState(5);
  ASSERT_TRUE(SceneManager::LoadScene("Ride"));
  auto countdownShown = [] {
    UI_InGame_Main* hud = UI_InGame_Main::instance();
    return hud && hud->txtTimeCount && !hud->txtTimeCount->text().empty() &&
           hud->txtTimeCount->gameObject()->activeInHierarchy();
  };
  for (int frames = 0; frames < 60 * 60 && !countdownShown(); ++frames) World::Get().Step(1.0 / 60.0);
  ASSERT_TRUE(countdownShown()) << "the countdown shows";
  InGameManager* manager = InGameManager::instance();
  ASSERT_TRUE(manager && manager->userLink);
  Camera* raceCamera = Camera::main();
  ASSERT_NE(raceCamera, nullptr);
  RiderModel* rider = manager->userLink->rider->model.get();
  ASSERT_NE(rider, nullptr);
  Transform* head = rider->helmetPosition.get();
  ASSERT_NE(head, nullptr);
  float riderTop = raceCamera->WorldToScreenPoint(head->position() + Vector3(0, 0.25f, 0)).y;
  UILabel* countdown = UI_InGame_Main::instance()->txtTimeCount.get();
  Camera* uiCamera = UICamera::FindFor(countdown->gameObject())->cachedCamera();
  float unit = 1 / countdown->GetComponentInParent<UIRoot>()->pixelSizeAdjustment();
  float countdownBottom = uiCamera->WorldToScreenPoint(countdown->transform()->position()).y -
                          countdown->printedSize().y * 0.5f * unit;
  EXPECT_GT(countdownBottom, riderTop) << "the countdown's digits clear the rider's helmet";

  // Riding on, the chase camera leans: the hint keeps level with the screen.
  Transform* hintAt = UI_InGame_Main::instance()->transform()->Find("Panel/Default/Hint");
  ASSERT_NE(hintAt, nullptr);
  Ref<GameObject> hint = hintAt->gameObject();
  float mostRoll = 0;
  int seen = 0;
  for (int i = 0; i < 60 * 20 && hint; ++i, ++seen) {
    World::Get().Step(1.0 / 60.0);
    if (!hint) break;
    Vector3 e = hint->transform()->rotation().eulerAngles();
    float roll = std::fmin(e.z, 360 - e.z);
    mostRoll = std::fmax(mostRoll, roll);
  }
  EXPECT_GT(seen, 60 * 5) << "seconds of leaning to look at";
  EXPECT_LT(mostRoll, 0.01f) << "the hint never rolls";
}

TEST_F(RideRaceTest, TheHeadlessRideEndsWithTheFinishOrderAndTimesTheSameForOneSeed) {
  auto dir = std::filesystem::temp_directory_path() / ("quindle-ride-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  auto ride = [&dir](int seed, const char* name) {
    return RunQuindle("--headless --scene Ride --seed " + std::to_string(seed) + " --data-dir " +
                      (dir / name).string());
  };
  std::string a = ride(3, "a"), b = ride(3, "b"), c = ride(4, "c");
  std::filesystem::remove_all(dir);
  // The last line: the summary, ending with eight racers and their times.
  auto last = [](const std::string& out) {
    size_t end = out.find_last_not_of('\n');
    size_t start = out.rfind('\n', end);
    return out.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
  };
  std::string line = last(a);
  // The first campaign road's field: six racers.
  std::regex whole("^quindle: frames=\\d+ .* scene=InGame - Hillside .* finish: ((R[1-5]|YOU) "
                   "\\d\\d:\\d\\d\\.\\d\\d\\d, ){5}(R[1-5]|YOU) \\d\\d:\\d\\d\\.\\d\\d\\d$");
  EXPECT_TRUE(std::regex_match(line, whole)) << line;
  EXPECT_NE(line.find("YOU"), std::string::npos);
  EXPECT_GT(std::stoi(line.substr(line.find("frames=") + 7)), 600) << "the race holds the run open past its default length";
  EXPECT_EQ(line, last(b)) << "the same seed gives the same order and times";
  EXPECT_NE(line.substr(line.find("finish:")), last(c).substr(last(c).find("finish:"))) << "another seed changes them";
}

}  // namespace
