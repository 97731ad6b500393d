// The catalogue as the menus show and sell it: every motorbike's stats fit
// the bars from the bare bike to one fully upgraded on its best parts, and a
// new player can buy a first suit and a first helmet within the first races.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameDataFixture.h"
#include "app/HelmetData.h"
#include "app/MotorbikeData.h"
#include "app/PerformanceData.h"
#include "app/SuitData.h"
#include "menus/UI_Shop.h"
#include "race/UIFinish.h"
#include "race/UI_InGame_Result.h"

namespace {

using CatalogueBalanceTest = GameDataTest;

TEST_F(CatalogueBalanceTest, EveryMotorbikeStatLiesInsideItsBar) {
  GameData& data = Data();
  ASSERT_FALSE(data.motorbikeDatas.empty());
  for (const auto& entry : data.motorbikeDatas) {
    const MotorbikeData& bike = *entry;
    const float levels = static_cast<float>(bike.upgradeRequireds.size());
    // The best bonus of each stat among the oils and tires the bike takes.
    auto best = [&](float PerformanceData::*stat) {
      float oil = 0, tire = 0;
      for (int id : bike.usableEngineOilIDs)
        if (const PerformanceData* p = data.GetEngineOilData(id)) oil = std::max(oil, p->*stat);
      for (int id : bike.usableTireIDs)
        if (const PerformanceData* p = data.GetTireData(id)) tire = std::max(tire, p->*stat);
      return oil + tire;
    };
    struct Stat {
      const char* name;
      float base, step, parts, div, maximum;
    } stats[] = {
        {"speed", bike.speed, bike.upgradeSpeed, best(&PerformanceData::speed), 1, UI_Shop::MAX_SPEED},
        {"torque", bike.torque, bike.upgradeTorque, best(&PerformanceData::torque), 1, UI_Shop::MAX_TORQUE},
        {"curve", bike.curve, bike.upgradeCurve, best(&PerformanceData::curve), UI_Shop::SHOW_CURVE_DIV,
         UI_Shop::MAX_CURVE},
        {"brake", bike.brake, bike.upgradeBrake, best(&PerformanceData::brake), 1, UI_Shop::MAX_BRAKE},
    };
    for (const Stat& s : stats) {
      SCOPED_TRACE(bike.name + " " + s.name);
      const float bare = s.base / s.div;
      const float full = (s.base + bike.GetUpgradeValue(levels, s.step) + s.parts) / s.div;
      EXPECT_GT(bare / s.maximum, 0.2f) << "a bare bike's bar is all but empty";
      EXPECT_GT(s.step, 0.0f);
      EXPECT_LE(full / s.maximum, 1.0f) << "fully upgraded on its best parts: " << full << " of " << s.maximum;
    }
  }
  // Better bikes rate higher on every bar.
  for (size_t i = 1; i < data.motorbikeDatas.size(); ++i) {
    const MotorbikeData& a = *data.motorbikeDatas[i - 1];
    const MotorbikeData& b = *data.motorbikeDatas[i];
    if (a.class_ == b.class_) continue;
    EXPECT_LT(a.speed, b.speed) << b.name;
    EXPECT_LT(a.curve, b.curve) << b.name;
    EXPECT_LT(a.brake, b.brake) << b.name;
  }
}

// Three races at the last place, paying the least a race pays: the level
// and coins reached buy a suit and a helmet.
TEST_F(CatalogueBalanceTest, ANewPlayerCanBuyASuitAndAHelmetWithinTheFirstRaces) {
  GameData& data = Data();
  data.Load();  // a fresh game: the data folder is empty
  ASSERT_EQ(data.coin.value(), data.coin.default_);
  const int RACES = 3;
  for (int race = 0; race < RACES; ++race) {
    data.AddExperience(UI_InGame_Result::CAMPAIGN_EXPERIENCE);
    data.coin.set_value(data.coin.value() + UIFinish::COINS);
  }
  const int level = data.level.value(), coins = data.coin.value();
  auto affordable = [&](const auto& table, const char* what) {
    int count = 0;
    for (const auto& item : table)
      if (item && !item->free && item->level <= level && item->coin > 0 && item->coin <= coins) ++count;
    EXPECT_GT(count, 0) << "no " << what << " of level " << level << " or below costs " << coins << " coins or less";
  };
  affordable(data.suitDatas, "suit");
  affordable(data.helmetDatas, "helmet");
  // And not at the very start: the first purchase is something races earn.
  const int start = data.coin.value() - RACES * UIFinish::COINS;
  for (const auto& suit : data.suitDatas) {
    if (!suit || suit->free) continue;
    EXPECT_GT(suit->coin, start) << suit->name;
  }
}

}  // namespace
