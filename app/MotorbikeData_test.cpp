/*
 * Checks the joined names, the upgrade arithmetic, the stored marks and counts, and the level
 * reset of a motorbike record. The first three tests use a bare local record; the last one builds
 * a game object through NewBike, because enabling reaches a component through its object.
 */
#include "app/MotorbikeData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/PlayerPrefs.h"
#include "engine/testing/EngineTest.h"

class MotorbikeDataTest : public engine::EngineTest {
 protected:
  MotorbikeData* NewBike() {
    auto* go = new engine::GameObject("Bike");
    return go->AddComponent<MotorbikeData>();
  }
};

TEST_F(MotorbikeDataTest, NamesJoinTheNonEmptyParts) {
  struct Case {
    const char* company;
    int year;
    const char* model;
    const char* color;
    const char* full;
    const char* companyModel;
  };
  // A year of 0 counts as no year, and an empty part leaves no doubled space. The colour appears
  // in fullName only.
  for (const Case& c : {Case{"Vento", 0, "Z1", "", "Vento Z1", "Vento Z1"},
                        Case{"Vento", 2015, "Z1", "", "Vento 2015 Z1", "Vento 2015 Z1"},
                        Case{"", 2015, "Z1", "Red", "2015 Z1 Red", "2015 Z1"},
                        Case{"Vento", 0, "", "Blue", "Vento Blue", "Vento"}}) {
    MotorbikeData bike;
    bike.companyName = c.company;
    bike.year = c.year;
    bike.modelName = c.model;
    bike.colorName = c.color;
    EXPECT_EQ(bike.fullName(), c.full);
    EXPECT_EQ(bike.companyModelName(), c.companyModel);
  }
}

TEST_F(MotorbikeDataTest, UpgradeValues) {
  MotorbikeData bike;
  ASSERT_EQ(bike.upgradeRequireds.size(), 15u);
  EXPECT_EQ(bike.GetUpgradeValue(2.5f, 4.0f), 12.0f);
  EXPECT_EQ(bike.GetUpgradeValue(20.0f, 4.0f), 60.0f);
  EXPECT_EQ(bike.GetUpgradeValue(0.0f, 4.0f), 0.0f);
  EXPECT_EQ(bike.GetUpgradeValue(std::nanf(""), 4.0f), 0.0f);
  // The third argument selects the other overload, where the first number is the value and the
  // second the level: 1.5 x 3 = 4.5.
  EXPECT_EQ(bike.GetUpgradeValue(1.5f, 3.0f, false), 4.5f);
  EXPECT_EQ(bike.GetUpgradeValue(3.0f, -1.0f, false), 0.0f);
  EXPECT_EQ(bike.GetUpgradeValue(1.0f, 20.0f, true), 15.0f);
}

TEST_F(MotorbikeDataTest, PurchaseMarksAndRewardCountsAreFlushedAtOnce) {
  MotorbikeData bike;
  bike.ID = 7;
  EXPECT_FALSE(bike.isBuySucces());
  EXPECT_EQ(bike.indexReward(), 0);
  bike.set_isBuySucces(true);
  bike.set_indexReward(3);
  // Without the close, the reads below could be answered from memory and would not show that both
  // writes were flushed.
  engine::PlayerPrefs::Close();  // as a new process after a kill
  EXPECT_EQ(engine::PlayerPrefs::GetInt("isBuySucces7"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("indexReward7"), 3);
  EXPECT_TRUE(bike.isBuySucces());
}

TEST_F(MotorbikeDataTest, EnablingALiveCopyResetsItsLevel) {
  MotorbikeData* bike = NewBike();
  // Any level other than 1 would do; it has to differ from what OnEnable sets.
  bike->level = 9;
  bike->gameObject()->SetActive(false);
  bike->gameObject()->SetActive(true);
  EXPECT_EQ(bike->level, 1);
}
