// The race HUD as the race runs: the speed in the chosen unit, the rivals
// close behind, a race without rivals, the best-lap banner; the catch-up and
// the minimap ranking; the standings list's scroll; the control widgets of
// each scheme and the tutorial's slow motion.
#include "race/UI_InGame_Main.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameEnvironment.h"
#include "app/GameSetting.h"
#include "core/Vector3Tool.h"
#include "engine/canvas/Image.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "race/Accelerometer2UI.h"
#include "race/Accelerometr1UI.h"
#include "race/ButtonControllerUI.h"
#include "race/InGameCameraEffect.h"
#include "race/LapPos.h"
#include "race/Moto.h"
#include "race/RaceTestFixture.h"
#include "race/RaceUIRoot.h"
#include "race/UIChartLapPos.h"
#include "race/UIFinish.h"
#include "race/UIRootResult.h"
#include "race/UI_InGame_Result.h"
#include "race/UI_InGame_Pause.h"
#include "riding/LinkController.h"
#include "riding/MotorbikeCamera.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"

using namespace race_test;

namespace {

class HudTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    StartRoot();
  }
  // A race of `racers` with its HUD open and its readouts shown.
  UI_InGame_Main* Open(int racers) {
    InGameManager* m = Race([racers](GameData::RaceData& race) { race.playerCount = racers; });
    if (!m) return nullptr;
    bool open = StepUntil([] {
      UI_InGame_Main* hud = UI_InGame_Main::instance();
      return hud && hud->UI_Default && hud->UI_Default->activeSelf();
    }, 300);
    return open ? UI_InGame_Main::instance() : nullptr;
  }
  bool StepToGreen() {
    return StepUntil([] { return InGameManager::instance()->isStartLogicAI; }, 400);
  }
  static InGameManager& manager() { return *InGameManager::instance(); }
};

TEST_F(HudTest, TheSpeedLabelFollowsTheUnitWhileTheCanvasTextAndTheCrashSpeedStayInKph) {
  struct Case {
    GameSetting::SpeedUnit unit;
    int kph;
    const char* label;
    const char* unitLabel;
    const char* canvas;
  };
  for (const Case& c : {Case{GameSetting::SpeedUnit::KPH, 1234, "1234", "KPH", "1,234"},
                        Case{GameSetting::SpeedUnit::MPH, 161, "100", "MPH", "161"},
                        Case{GameSetting::SpeedUnit::MPH, -5, "0", "MPH", "0"}}) {
    SCOPED_TRACE(c.canvas);
    GameSetting::Current()->speedUnit = c.unit;
    UI_InGame_Main* hud = Open(3);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->UI_Default_speedUnit->text(), c.unitLabel);
    for (int kph : {40, c.kph}) {
      hud->motorbike->speed.int_now = kph;
      hud->RaceFrame(UI_InGame_Main::UPDATE_PERIOD);
    }
    EXPECT_EQ(hud->UI_Default_speed->text(), c.label);
    EXPECT_EQ(hud->txtSpeed->text, c.canvas);
    EXPECT_FLOAT_EQ(hud->speedCheckCol, std::max(c.kph, 0));
  }
}

// Rivals placed about the chase camera: behind it and within 30 m they show
// how far behind and on which side; level with its line counts as behind.
TEST_F(HudTest, ARivalOnTheCameraLineCountsAsBehindAndOneBeyondThirtyMetresShowsNothing) {
  UI_InGame_Main* hud = Open(3);
  ASSERT_TRUE(hud);
  ASSERT_EQ(hud->AIBacksidePoints.size(), 2u);
  engine::Transform* camera = hud->motorbikeCamera->transform();
  engine::Vector3 C = camera->localPosition();
  C.y = 0;
  engine::Vector3 F = camera->forward();
  F.y = 0;
  F = F.normalized();
  engine::Vector3 R = Vector3Tool::forward_to_right(F);
  struct Case {
    float back, right;
    bool shown;
    const char* metres;
    float x;
  };
  for (const Case& c : {Case{0, 2, true, "0m", 50}, Case{10, -3, true, "10m", -75}, Case{12, 20, true, "12m", 250},
                        Case{31, 0, false, "", 0}, Case{-5, 1, false, "", 0}}) {
    SCOPED_TRACE(testing::Message() << c.back << " m behind, " << c.right << " m right");
    engine::Transform* root = manager().AILinks[0]->motorbike->model->root.get();
    engine::Vector3 p = C - F * c.back + R * c.right;
    root->set_localPosition({p.x, root->localPosition().y, p.z});
    hud->RaceFrame(UI_InGame_Main::BACKSIDE_UPDATE_PERIOD);
    const UI_InGame_Main::AIBacksidePoint& point = hud->AIBacksidePoints[0];
    EXPECT_EQ(point.active(), c.shown);
    EXPECT_EQ(point.gameObject->activeSelf(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(point.UI_distance->text(), c.metres);
    EXPECT_NEAR(point.transform->localPosition().x, c.x, 0.5f);
    EXPECT_NEAR(point.UI_course->color().a, (30 - c.back) / 30, 0.02f);
  }
}

TEST_F(HudTest, ARaceWithoutRivalsShowsNoPositionNoRivalsBehindAndNeverSorts) {
  UI_InGame_Main* hud = Open(1);
  ASSERT_TRUE(hud);
  ASSERT_TRUE(manager().AILinks.empty());
  EXPECT_FALSE(hud->UI_Default_positionGroup->activeSelf());
  EXPECT_FALSE(hud->UI_Default_backside) << "the rivals-behind group is gone";
  EXPECT_TRUE(hud->AIBacksidePoints.empty());
  ASSERT_TRUE(StepToGreen());
  Step(120);
  EXPECT_EQ(hud->checkLapPosition, -1) << "no position step ran";
  EXPECT_EQ(hud->UI_Default_lap->text(), "1/" + std::to_string(manager().lapCount));
}

TEST_F(HudTest, TheBestLapBannerHidesTheLapTimeForFiveSecondsOfGameTimeAndARivalsLapChangesNothing) {
  UI_InGame_Main* hud = Open(3);
  ASSERT_TRUE(hud);
  MotorbikeController* rival = manager().AILinks[0]->motorbike.get();
  hud->OnFinish(rival, true, false);
  hud->RaceFrame(0.01f);
  EXPECT_FALSE(hud->bestlapTimeShow) << "a computer rider's lap";
  EXPECT_EQ(hud->UI_Default_lap->text(), "1/" + std::to_string(manager().lapCount));

  hud->OnFinish(hud->motorbike.get(), true, false);
  EXPECT_EQ(hud->UI_Default_lap->text(), "2/" + std::to_string(manager().lapCount));
  hud->RaceFrame(0.01f);
  ASSERT_TRUE(hud->bestlapTimeShow);
  EXPECT_TRUE(hud->UI_Default_bestLapTime->activeSelf());
  EXPECT_FALSE(hud->UI_Default_lapTime->activeSelf());
  for (int i = 0; i < 19; ++i) hud->RaceFrame(0.25f);
  EXPECT_TRUE(hud->UI_Default_bestLapTime->activeSelf()) << "4.75 s";
  hud->RaceFrame(0.25f);
  EXPECT_FALSE(hud->UI_Default_bestLapTime->activeSelf()) << "5 s";
  EXPECT_TRUE(hud->UI_Default_lapTime->activeSelf());
}

// The finish standings: racers who finished stand in the order they crossed
// the line for the last time, whatever they did after it, ahead of every
// racer still riding; the HUD's list, the player's place and the finish
// popup's rows and times agree.
TEST_F(HudTest, FinishedRidersKeepTheirFinishOrderAheadOfThoseStillRiding) {
  UI_InGame_Main* hud = Open(4);
  ASSERT_TRUE(hud);
  InGameManager& m = manager();
  m.lapCount = 2;
  std::vector<Moto*> rivals;
  Moto* you = nullptr;
  for (Moto* moto : m.lstMoto) {
    if (moto->isPlayer)
      you = moto;
    else
      rivals.push_back(moto);
  }
  ASSERT_EQ(rivals.size(), 3u);
  ASSERT_TRUE(you);
  auto ride = [](Moto* moto, std::vector<float> passes, float progress) {
    ResultBoard& board = moto->motoBikeCtr->resultBoard;
    board.lapTimes.clear();
    for (float t : passes) board.lapTimes.emplace_back(t);
    if (!passes.empty()) board.totalLapTime.set_time(passes.back());
    board.lap = static_cast<int>(passes.size());
    moto->motoBikeCtr->positionValue = progress;
  };
  // First home at 60 s, then rode on over the line again and stopped short.
  ride(rivals[0], {30, 60, 95}, 100);
  ride(rivals[1], {35, 70}, 300);
  // Still on its last lap, though further along the road than anyone.
  ride(rivals[2], {40}, 900);
  ride(you, {38, 80}, 500);
  const std::vector<Moto*> expected = {rivals[0], rivals[1], you, rivals[2]};

  std::vector<Moto*> sorted = m.lstMoto;
  InGameManager::BubbleSortMoto2(sorted);
  std::reverse(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, expected) << "the minimap ranking";
  EXPECT_EQ(hud->LapPositionProcess(), 3);

  hud->OnFinish(you->motoBikeCtr.get(), false, false);
  EXPECT_EQ(m.lapPosition, 3);
  EXPECT_EQ(m.lstMoto, expected) << "leader first";
  EXPECT_EQ(InGameManager::StandingTime(*rivals[0]).sTime, "01:00.000") << "its finish, not its later pass";

  LapPos* list = hud->GetComponentInChildren<LapPos>(true);
  ASSERT_TRUE(list);
  list->SetParameterUIFinish();
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(list->lstChartLapPos[i]->txtNamePlayer->text(), expected[i]->Name) << i;

  UI_InGame_Result* screen = UI_InGame_Result::instance();
  UIFinish* popup = screen && screen->uiRootResult ? screen->uiRootResult->uiFinish.get() : nullptr;
  ASSERT_TRUE(popup);
  popup->SetParameterUIFinish();
  ASSERT_GE(popup->lstChartRank.size(), expected.size());
  const char* times[] = {"01:00.000", "01:10.000", "01:20.000"};
  for (size_t i = 0; i < expected.size(); ++i) {
    UIChartRank* row = popup->lstChartRank[i].get();
    EXPECT_EQ(row->txtPosRank->text, std::to_string(i + 1));
    EXPECT_EQ(row->txtNamePlayer->text, expected[i]->Name) << i;
    if (i < 3) {
      EXPECT_EQ(row->txtTime->text, times[i]) << i;
    }
  }
  EXPECT_GT(rivals[2]->motoBikeCtr->resultBoard.totalLapTime.time(), 80) << "the rider still riding comes in after";
}

// The road's map on the HUD carries a point per rider where its bike is, the
// player's own among them, all inside the map's picture.
TEST_F(HudTest, TheMinimapPointsFollowEveryRidersBikeOnTheRoadsPicture) {
  UI_InGame_Main* hud = Open(4);
  ASSERT_TRUE(hud);
  ASSERT_TRUE(StepToGreen());
  Step(180);
  InGameManager& m = manager();
  ASSERT_EQ(hud->AIMiniMapPoints.size(), 3u);
  ASSERT_TRUE(hud->UI_Default_playerMiniMapPoint);
  std::vector<std::pair<MotorbikeController*, engine::Transform*>> points;
  for (size_t i = 0; i < 3; ++i) points.emplace_back(m.AILinks[i]->motorbike.get(), hud->AIMiniMapPoints[i].get());
  points.emplace_back(hud->motorbike.get(), hud->UI_Default_playerMiniMapPoint.get());
  const engine::UISprite* map = hud->UI_Default_miniMapBackground.get();
  ASSERT_TRUE(map);
  for (auto [bike, point] : points) {
    ASSERT_TRUE(point);
    EXPECT_TRUE(point->gameObject()->activeInHierarchy());
    engine::Vector2 at = m.miniMap.ToPosition(bike->model->root->position());
    EXPECT_NEAR(point->localPosition().x, at.x, 0.01f);
    EXPECT_NEAR(point->localPosition().y, at.y, 0.01f);
    // The picture hangs from its top-left corner.
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, map->width());
    EXPECT_LT(at.y, 0);
    EXPECT_GT(at.y, -map->height());
  }
  // The finish mark sits where the finish line is on the picture, not in its corner.
  engine::GameObject* finish = engine::GameObject::FindPath(m.mapName + "/Finish Mark");
  ASSERT_TRUE(finish && hud->UI_Default_miniMapFinish);
  engine::Vector2 line = m.miniMap.ToPosition(finish->transform()->localPosition());
  EXPECT_NEAR(hud->UI_Default_miniMapFinish->localPosition().x, line.x + m.miniMap.finishPositionOffset.x, 0.01f);
  EXPECT_NEAR(hud->UI_Default_miniMapFinish->localPosition().y, line.y + m.miniMap.finishPositionOffset.y, 0.01f);
  EXPECT_GT(line.x, 5);
  EXPECT_LT(line.y, -5);
  // They move with the bikes (the computer riders ride; the player's bike here has no rider input).
  engine::Vector3 before = hud->AIMiniMapPoints[0]->localPosition();
  Step(120);
  engine::Vector2 now = m.miniMap.ToPosition(m.AILinks[0]->motorbike->model->root->position());
  EXPECT_NEAR(hud->AIMiniMapPoints[0]->localPosition().x, now.x, 0.01f);
  EXPECT_NEAR(hud->AIMiniMapPoints[0]->localPosition().y, now.y, 0.01f);
  EXPECT_GT((hud->AIMiniMapPoints[0]->localPosition() - before).magnitude(), 0.1f);
}

// The rivals' rank labels read the right way round from the race camera,
// whichever way the rival rides.
TEST_F(HudTest, RankLabelsFaceTheWayTheRaceCameraLooks) {
  ASSERT_TRUE(Open(3));
  InGameManager& m = manager();
  engine::Camera* camera = InGameCameraEffect::instance() ? InGameCameraEffect::instance()->camera.get() : nullptr;
  ASSERT_TRUE(camera);
  for (float heading : {0.0f, 90.0f, 180.0f, 270.0f}) {
    SCOPED_TRACE(heading);
    for (Moto* moto : m.lstMoto)
      if (!moto->isPlayer) moto->motoTransform->set_eulerAngles({0, heading, 0});
    m.ManageMiniMap();
    engine::Vector3 look = camera->transform()->forward();
    look.y = 0;
    for (Moto* moto : m.lstMoto) {
      if (moto->isPlayer) continue;
      ASSERT_TRUE(moto->textRankTemplate);
      // Text reads unmirrored when it faces away from the viewer, as the
      // camera looks.
      engine::Vector3 facing = moto->textRankTemplate->transform()->forward();
      EXPECT_GT(engine::Vector3::Dot(facing, look.normalized()), 0.99f);
    }
  }
}

// The speed spread: r - 1 riders faster than the base, n - r slower; a target
// place out of range is rounded and held to 1..n.
TEST_F(HudTest, TheTargetPlaceSplitsTheComputerRidersIntoAFastAndASlowGroup) {
  ASSERT_TRUE(Open(6));
  InGameManager& m = manager();
  const float B = m.speedBasePlayer;
  struct Case {
    float r;
    int fast;
  };
  for (const Case& c : {Case{1, 0}, Case{6, 5}, Case{3, 2}, Case{2.6f, 2}, Case{0.2f, 0}, Case{40, 5}}) {
    SCOPED_TRACE(testing::Message() << "target place " << c.r);
    for (Moto* moto : m.lstMoto)
      if (!moto->isPlayer) {
        moto->motoBikeCtr->speed.top = B;
        moto->motoBikeCtr->brakeTorqueOffset1 = 0;
      }
    m.rankCurrentPlayer = c.r;
    m.InitSetupSpeedTotal();
    int fast = 0, slow = 0;
    for (Moto* moto : m.lstMoto) {
      if (moto->isPlayer) continue;
      const MotorbikeController& bike = *moto->motoBikeCtr;
      EXPECT_FLOAT_EQ(moto->Speed, bike.speed.top);
      if (bike.speed.top >= B + 2 && bike.speed.top <= B + 4 && bike.brakeTorqueOffset1 == 21) ++fast;
      if (bike.speed.top >= B - 3 && bike.speed.top <= B && bike.brakeTorqueOffset1 == 0) ++slow;
    }
    EXPECT_EQ(fast, c.fast);
    EXPECT_EQ(slow, 5 - c.fast);
  }
}

// The minimap ranking sorts by progress; equal progress keeps the order the
// riders had.
TEST_F(HudTest, TheMinimapRankingKeepsTheOrderOfATie) {
  ASSERT_TRUE(Open(4));
  std::vector<Moto*> list = manager().lstMoto;
  struct Case {
    std::vector<float> progress;  // per entry of the list before the sort
    std::vector<int> order;       // entries after it, last place first
  };
  for (const Case& c : {Case{{5, 5, 1, 9}, {2, 0, 1, 3}}, Case{{3, 3, 3, 3}, {0, 1, 2, 3}},
                        Case{{9, 4, 4, 0}, {3, 1, 2, 0}}}) {
    std::vector<Moto*> sorted = list;
    for (size_t i = 0; i < list.size(); ++i) list[i]->motoBikeCtr->positionValue = c.progress[i];
    InGameManager::BubbleSortMoto2(sorted);
    for (size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], list[static_cast<size_t>(c.order[i])]) << i;
  }
}

// The catch-up: after 1 s every computer rider behind the player that may
// still be boosted is, for 0.75 s, among all entries of the list but its
// last, which is not examined; a rider past the booster stop is collected
// but neither boosted nor charged.
TEST_F(HudTest, TheCatchUpBoostsTheEligibleRidersBehindThePlayerButNotTheListsLastEntry) {
  ASSERT_TRUE(Open(4));
  ASSERT_TRUE(StepToGreen());
  InGameManager& m = manager();
  MotorbikeController* player = m.userLink->motorbike.get();
  std::vector<Moto*> rivals;
  for (Moto* moto : m.lstMoto)
    if (!moto->isPlayer) rivals.push_back(moto);
  ASSERT_EQ(rivals.size(), 3u);
  // A rival ahead, the player, two behind; the middle one past the booster stop.
  player->positionValue = 50;
  rivals[0]->motoBikeCtr->positionValue = 80;
  rivals[1]->motoBikeCtr->positionValue = 30;
  rivals[2]->motoBikeCtr->positionValue = 10;
  rivals[1]->motoBikeCtr->speed.isBooster = false;
  rivals[0]->motoBikeCtr->speed.isBooster = rivals[2]->motoBikeCtr->speed.isBooster = true;
  Moto* you = *std::find_if(m.lstMoto.begin(), m.lstMoto.end(), [](Moto* moto) { return moto->isPlayer; });
  std::vector<float> top;
  for (Moto* moto : rivals) top.push_back(moto->motoBikeCtr->speed.topOffset1);
  struct Case {
    std::vector<Moto*> list;
    size_t collected;
    bool lastRivalBoosted;
  };
  for (const Case& c : {Case{{rivals[0], you, rivals[1], rivals[2]}, 1, false},
                        Case{{rivals[0], rivals[2], rivals[1], you}, 2, true},
                        Case{{rivals[2], rivals[0], you, rivals[1]}, 1, true}}) {
    SCOPED_TRACE(c.collected);
    m.isBoosterManager = true;
    m.isSpeedBoosted = false;
    m.timer = 0;
    int calls = 0;
    while (!m.isSpeedBoosted && calls < 200) {
      m.AddLowerPositionObjects(c.list);
      ++calls;
    }
    ASSERT_TRUE(m.isSpeedBoosted);
    EXPECT_NEAR(calls * engine::Time::deltaTime(), 1, 0.05f);
    EXPECT_EQ(m.lstSlowAI.size(), c.collected);
    EXPECT_FLOAT_EQ(rivals[0]->motoBikeCtr->speed.topOffset1, top[0]) << "ahead: no boost";
    EXPECT_FLOAT_EQ(rivals[1]->motoBikeCtr->speed.topOffset1, top[1]) << "past the booster stop: no boost";
    EXPECT_FLOAT_EQ(rivals[2]->motoBikeCtr->speed.topOffset1,
                    top[2] + (c.lastRivalBoosted ? InGameManager::BOOST_TOP_SPEED : 0))
        << "the last-placed rival, boosted unless it is the list's last entry";
    while (m.isSpeedBoosted && calls < 400) {
      m.AddLowerPositionObjects(c.list);
      ++calls;
    }
    for (size_t i = 0; i < rivals.size(); ++i) EXPECT_FLOAT_EQ(rivals[i]->motoBikeCtr->speed.topOffset1, top[i]) << i;
  }
}

// The standings list scrolls to the player's row: the top when leading, the
// bottom when last; refreshes in a row leave one scroll running, and the row
// the player left gets its own colours back.
TEST_F(HudTest, TheStandingsListRunsOneScrollToThePlayersRowAndRestoresTheRowItLeft) {
  UI_InGame_Main* hud = Open(8);
  ASSERT_TRUE(hud);
  LapPos* list = hud->GetComponentInChildren<LapPos>(true);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->lstChartLapPos.size(), 8u);
  std::vector<Moto*>& order = manager().lstMoto;
  auto playerAt = [&order](size_t place) {
    auto it = std::find_if(order.begin(), order.end(), [](Moto* m) { return m->isPlayer; });
    Moto* player = *it;
    order.erase(it);
    order.insert(order.begin() + static_cast<long>(place), player);
  };
  UIChartLapPos* lastRow = list->lstChartLapPos[7].get();
  struct Case {
    size_t place;
    float scroll;
  };
  for (const Case& c : {Case{7, 0}, Case{0, 1}, Case{3, 1 - 3 / 7.0f}}) {
    SCOPED_TRACE(c.place);
    playerAt(c.place);
    for (int i = 0; i < 3; ++i) list->SetParameterUIFinish();
    Step(1);
    EXPECT_EQ(list->scrollsAlive(), 1);
    Step(120);
    EXPECT_LE(list->scrollsAlive(), 1);
    EXPECT_NEAR(list->scrollRectLapPos->verticalNormalizedPosition(), c.scroll, 0.02f);
    EXPECT_EQ(list->lstChartLapPos[c.place]->txtNamePlayer->text(), "YOU");
    EXPECT_TRUE(list->lstChartLapPos[c.place]->imgBar->gameObject()->activeSelf());
  }
  // Row 2 never held the player: its colours are the authored ones.
  EXPECT_EQ(lastRow->txtNamePlayer->color(), list->lstChartLapPos[1]->txtNamePlayer->color()) << "the row the player left";
  EXPECT_EQ(lastRow->txtPosRank->color(), list->lstChartLapPos[1]->txtPosRank->color());
  EXPECT_NE(lastRow->txtNamePlayer->color(), engine::Color::white());
  EXPECT_FALSE(lastRow->imgBar->gameObject()->activeSelf());
}

// Every control flag held: only the widgets of the chosen scheme show pressed.
TEST_F(HudTest, OnlyTheChosenSchemesWidgetsShowTheHeldControls) {
  struct Case {
    GameSetting::Controller scheme;
    bool buttons, tilt1, tilt2;
  };
  for (const Case& c : {Case{GameSetting::Controller::Button, true, false, false},
                        Case{GameSetting::Controller::Touch1, false, false, false},
                        Case{GameSetting::Controller::Touch2, false, false, false},
                        Case{GameSetting::Controller::Accelerometer1, false, true, false},
                        Case{GameSetting::Controller::Accelerometer2, false, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.scheme));
    GameSetting::Current()->controller = c.scheme;
    UI_InGame_Main* hud = Open(2);
    ASSERT_TRUE(hud);
    auto* buttons = hud->GetComponentInChildren<ButtonControllerUI>(true);
    auto* tilt1 = hud->GetComponentInChildren<Accelerometr1UI>(true);
    auto* tilt2 = hud->GetComponentInChildren<Accelerometer2UI>(true);
    ASSERT_TRUE(buttons && tilt1 && tilt2);
    RaceUIRoot::instance()->SetBoolBUtton(true, true, true, true);
    buttons->Update();
    tilt1->Update();
    tilt2->Update();
    auto pressed = [](engine::Image* image, engine::Sprite* on) { return image->sprite.get() == on; };
    for (engine::Image* image : {buttons->imgButtonArrowLeft.get(), buttons->imgButtonArrowRight.get(),
                                 buttons->imgButtonHandleGrip.get(), buttons->imgButtonBrake.get()})
      EXPECT_EQ(pressed(image, buttons->sprButtonBrake.get()), c.buttons);
    EXPECT_EQ(pressed(tilt1->imgButtonHandleGrip.get(), tilt1->sprButtonClickHandle.get()), c.tilt1);
    EXPECT_EQ(pressed(tilt1->imgButtonBrake.get(), tilt1->sprButtonBrake.get()), c.tilt1);
    EXPECT_EQ(pressed(tilt2->imgButtonBrake.get(), tilt2->sprButtonBrake.get()), c.tilt2);
  }
}

// A player on the keys ends the first road's throttle lesson with the throttle
// key, as a finger would tap the card: not at the green light, when the key is
// already held, but once the card has been up for a moment; the brake key,
// which this lesson does not teach, leaves it up.
TEST_F(HudTest, TheThrottleKeyEndsTheThrottleLessonOnceTheCardHasBeenRead) {
  GameSetting::Current()->controller = GameSetting::Controller::Button;
  UI_InGame_Main* hud = Open(3);
  ASSERT_TRUE(hud);
  ASSERT_EQ(manager().indexLevelMap, 1);
  ASSERT_TRUE(StepToGreen());
  auto* buttons = hud->GetComponentInChildren<ButtonControllerUI>(true);
  ASSERT_TRUE(buttons);
  engine::Input::FeedKey(engine::KeyCode::DownArrow, true);
  Step(90);
  EXPECT_TRUE(buttons->handleCanvas->activeSelf()) << "the brake key is not this lesson's";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), ButtonControllerUI::TUTORIAL_TIME_SCALE);
  engine::Input::FeedKey(engine::KeyCode::DownArrow, false);
  engine::Input::FeedKey(engine::KeyCode::UpArrow, true);
  Step(2);
  EXPECT_FALSE(buttons->handleCanvas->activeSelf());
  EXPECT_FALSE(buttons->imgBGTutorial->activeSelf());
  Step(60);
  engine::Input::FeedKey(engine::KeyCode::UpArrow, false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "back to full speed";
}

// With the throttle held from the green light the card stays up for its
// moment: the lesson is not gone before it could be read.
TEST_F(HudTest, AThrottleHeldThroughTheGreenLightLeavesTheLessonUpForAMoment) {
  GameSetting::Current()->controller = GameSetting::Controller::Button;
  UI_InGame_Main* hud = Open(3);
  ASSERT_TRUE(hud);
  engine::Input::FeedKey(engine::KeyCode::UpArrow, true);
  ASSERT_TRUE(StepToGreen());
  auto* buttons = hud->GetComponentInChildren<ButtonControllerUI>(true);
  ASSERT_TRUE(buttons);
  Step(30);
  EXPECT_TRUE(buttons->handleCanvas->activeSelf()) << "half a second after the green light";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), ButtonControllerUI::TUTORIAL_TIME_SCALE);
  Step(60);
  engine::Input::FeedKey(engine::KeyCode::UpArrow, false);
  EXPECT_FALSE(buttons->handleCanvas->activeSelf()) << "gone once read";
}

// The first road's throttle lesson comes at the green light in slow motion;
// leaving the race while it shows leaves the engine's time at full speed.
TEST_F(HudTest, LeavingTheRaceDuringTheTutorialLeavesTheTimeScaleAtOne) {
  GameSetting::Current()->controller = GameSetting::Controller::Button;
  UI_InGame_Main* hud = Open(3);
  ASSERT_TRUE(hud);
  ASSERT_EQ(manager().indexLevelMap, 1);
  ASSERT_TRUE(StepToGreen());
  Step(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), ButtonControllerUI::TUTORIAL_TIME_SCALE);
  auto* buttons = hud->GetComponentInChildren<ButtonControllerUI>(true);
  ASSERT_TRUE(buttons && buttons->imgBGTutorial->activeSelf() && buttons->handleCanvas->activeSelf());
  EXPECT_FALSE(buttons->brakeCanvas->activeSelf());
  buttons->OnclickTutorial();  // the second road's button: nothing here
  Step(60);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), ButtonControllerUI::TUTORIAL_TIME_SCALE);
  ASSERT_TRUE(StepUntil([hud] { return hud->signalOff; }, 600));
  hud->UI_OnQuitClick();
  UI_InGame_Pause* pause = dynamic_cast<UI_InGame_Pause*>(UI::stack.back().get());
  ASSERT_TRUE(pause) << "the quit button pauses";
  pause->OnClickQuit("3");
  ASSERT_TRUE(StepUntil([] { return InGameManager::instance() == nullptr; }, 120));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
