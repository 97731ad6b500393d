// The motorbike status screen: its three bars and figure per stat from the
// catalogue, the upgrades and the worn parts, both speed figures in the
// player's unit, the motorbike given at every opening, and its opening from
// the race result's status button by an input script.
#include "race/UI_MotorbikeStatus.h"

#include <gtest/gtest.h>

#include "app/GameSetting.h"
#include "app/MotorbikeData.h"
#include "app/PerformanceData.h"
#include "menus/UI_Shop.h"
#include "race/RaceTestFixture.h"
#include "race/UI_InGame_Result.h"

using namespace race_test;

namespace {

class MotorbikeStatusTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    StartRoot();
    bike = data().selectPurchaseMotorbike();
    ASSERT_TRUE(bike && bike->data && bike->engineOilData && bike->tireData);
  }
  // Base 200 and one upgrade step of 10; the oil's and the tires' speed bonuses as given.
  void Speed(float oil, float tire, float condition) {
    bike->data->speed = 200;
    bike->data->upgradeSpeed = 10;
    bike->upgradeSpeedLevel = 1;
    bike->engineOilData->speed = oil;
    bike->tireData->speed = tire;
    bike->mileageAfterEngineOilChange = static_cast<int>((1 - condition) * static_cast<float>(bike->engineOilData->mileage));
    bike->mileageAfterTireChange = static_cast<int>((1 - condition) * static_cast<float>(bike->tireData->mileage));
  }
  GameData::PurchaseMotorbike* bike = nullptr;
};

TEST_F(MotorbikeStatusTest, TheSpeedFigureAndBarsAddTheUpgradesAndTheWornParts) {
  struct Case {
    float oil, tire, condition;
    GameSetting::SpeedUnit unit;
    const char* text;
    float top;
  } cases[] = {
      {4.5f, 0, 1, GameSetting::SpeedUnit::KPH, "(+4.5) 214.5", 214.5f},
      {4.5f, 3, 0, GameSetting::SpeedUnit::KPH, "(0) 210", 210},
      {-2, 0, 1, GameSetting::SpeedUnit::KPH, "(-2) 208", 208},
      // Both figures in miles: 10 km/h of parts is 6.2 mph of the 136.7 mph total.
      {10, 0, 1, GameSetting::SpeedUnit::MPH, "(+6.2) 136.7", 220},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Speed(c.oil, c.tire, c.condition);
    GameSetting::Current()->speedUnit = c.unit;
    UI_MotorbikeStatus* screen = UI_MotorbikeStatus::Show(bike);
    ASSERT_TRUE(screen);
    const UI_MotorbikeStatus::UILinker& ui = screen->uiLinker;
    EXPECT_EQ(ui.speedValue->text(), c.text);
    EXPECT_NEAR(ui.speedItem->fillAmount(), c.top / UI_Shop::MAX_SPEED, 1e-5f);
    EXPECT_NEAR(ui.speedUpgrade->fillAmount(), 210 / UI_Shop::MAX_SPEED, 1e-5f);
    EXPECT_NEAR(ui.speed->fillAmount(), 200 / UI_Shop::MAX_SPEED, 1e-5f);
    EXPECT_EQ(ui.speedUnit->text(), c.unit == GameSetting::SpeedUnit::MPH ? "MPH" : "KPH");
    screen->OnBack();
    Step(2);
    EXPECT_TRUE(UI::IsNullOrClose(screen));
  }
}

TEST_F(MotorbikeStatusTest, TheOtherStatsTheTitleAndTheClassComeFromTheMotorbikeGiven) {
  MotorbikeData& d = *bike->data;
  d.curve = 300, d.upgradeCurve = 20, bike->upgradeCurveLevel = 2;
  bike->engineOilData->curve = 0, bike->tireData->curve = 50, bike->mileageAfterTireChange = 0;
  UI_MotorbikeStatus* screen = UI_MotorbikeStatus::Show(bike);
  ASSERT_TRUE(screen);
  const UI_MotorbikeStatus::UILinker& ui = screen->uiLinker;
  EXPECT_EQ(ui.curveValue->text(), "(+5) 39") << "curve in the shop's units";
  EXPECT_NEAR(ui.curve->fillAmount(), 30 / UI_Shop::MAX_CURVE, 1e-5f);
  EXPECT_EQ(ui.title->text(), d.fullName());
  EXPECT_EQ(ui.contents->text(), d.engineType + "   Front Tire " + d.frontTireType + "   Rear Tire " + d.rearTireType);
  EXPECT_EQ(ui.class_->text(), d.class_);
  EXPECT_EQ(ui.classGuide->color(), UI_Shop::GetMotorbikeClassColor(d.class_));
  EXPECT_EQ(ui.image->height(), 165);

  // Open again on another motorbike while the first screen object lives.
  GameData::PurchaseMotorbike other = *bike;
  other.data = data().motorbikeDatas.back();
  UI_MotorbikeStatus* again = UI_MotorbikeStatus::Show(&other);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->uiLinker.title->text(), other.data->fullName());
}

// A campaign race to its result and the reward page's status button once
// the count-ups are done: the screen opens on the selected motorbike, and an
// input script closes it with its close button.
TEST_F(MotorbikeStatusTest, TheRaceResultsStatusButtonOpensItAndAnInputScriptClosesIt) {
  ASSERT_TRUE(CampaignRace(2, 3));
  ASSERT_TRUE(StepUntil([] { return UI_InGame_Result::instance() != nullptr; }, 60 * 400));
  UI_InGame_Result* result = UI_InGame_Result::instance();
  ASSERT_TRUE(StepUntil([result] { return result->pagesShown; }, 600));
  engine::UIButton* status = result->UI_reward.board.motorbikeStatusButton.get();
  ASSERT_TRUE(status);
  ASSERT_TRUE(StepUntil([status] { return status->isEnabled(); }, 1200));
  // The campaign's result popups lie over the page, so the button is pressed here.
  status->OnClick();
  Step(2);
  auto* screen = engine::FindObjectOfType<UI_MotorbikeStatus>();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->_purchaseMotorbike, data().selectPurchaseMotorbike());
  EXPECT_EQ(screen->uiLinker.title->text(), data().selectPurchaseMotorbike()->data->fullName());
  EXPECT_TRUE(RunInputScript(R"([{"frame": 0, "click": "UI Root (3D)/UI_MotorbikeStatus/Panel/Close", "timeout": 300}])",
                             600));
  EXPECT_TRUE(UI::IsNullOrClose(screen));
}

}  // namespace
