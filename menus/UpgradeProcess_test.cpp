// The upgrade rule the lobby panel and the shop share: the piece test before
// the coin test, the not-enough-cash text, the one save of a purchase and
// the reward events of a class's first and full upgrade.
#include "menus/UpgradeProcess.h"

#include <gtest/gtest.h>

#include "app/GameData.h"
#include "app/LoadingController.h"
#include "app/MotorbikeData.h"
#include "app/VariableSystem.h"
#include "engine/canvas/Text.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "menus/MenusTestKit.h"

using engine::SceneManager;

namespace {

// Launches the lobby with a selected bike, a hidden text and two named events, so that a test only
// sets a level, a price and balances before it calls Brake. bike points into the game data, so
// tests edit the level and the price table in place.
class UpgradeProcessTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    VariableSystem::set_isFirstInstall(true);
    Launch();
    bike = data->selectPurchaseMotorbike();
    ASSERT_TRUE(bike && bike->data);
    text = MakeCanvas("Feedback")->gameObject()->AddComponent<engine::Text>();
    // Starting at alpha 0 makes the fade-in measurable.
    text->color.a = 0;
    for (const char* name : {"first upgrade", "brake full upgrade"}) {
      data->eventDatas.emplace_back();
      // Run builds the same names from the class and the event name, and Event finds them by exact
      // match.
      data->eventDatas.back().name = bike->data->class_ + " class motorbike " + name;
    }
    data->showRewardEventDatas.clear();  // it pointed into the list before it grew
  }
  // Reads the live balance and level at each call. Its callbacks do for the brake what RunKind's
  // do, without a row's glow to clear.
  UpgradeProcess::Result Brake() {
    return UpgradeProcess::Run(
        "brake", data->upgradeBrakePiece.value(), bike->upgradeBrakeLevel,
        [this](int n) { data->upgradeBrakePiece.set_value(data->upgradeBrakePiece.value() - n); },
        [this](int n) { data->AddUpgradeBrakeLevel(n); }, text, tween);
  }
  // A name that is not in the list also gives None, which is why the tests expect Reward for a
  // registered event.
  GameData::EventState Event(const std::string& name) {
    for (auto& e : data->eventDatas)
      if (e.name == bike->data->class_ + " class motorbike " + name) return e.state;
    return GameData::EventState::None;
  }
  GameData::PurchaseMotorbike* bike = nullptr;
  engine::Text* text = nullptr;
  engine::TweenRef tween;
};

TEST_F(UpgradeProcessTest, PiecesAreTestedBeforeCoinsAndOnlyAWholePriceBuys) {
  using R = UpgradeProcess::Result;
  // The price is 3 pieces and 500 coins. The cases are an exact match, one piece short with plenty
  // of coins, short of both, and one coin short; the third shows that the piece test answers first
  // when both would fail.
  struct Case {
    int pieces, coins;
    R result;
    bool feedback;
  } cases[] = {
      {3, 500, R::Upgraded, false},
      {2, 100000, R::NotEnoughPieces, false},  // no feedback at all
      {2, 0, R::NotEnoughPieces, false},
      {3, 499, R::NotEnoughCoins, true},
  };
  for (const Case& c : cases) {
    // Packs the case into one number for failure output: 3 pieces and 499 coins print as 30499.
    SCOPED_TRACE(c.pieces * 10000 + c.coins);
    // With an empty holder, a set tween can only mean that this case started the text.
    tween = engine::TweenRef();
    // A successful case leaves level 1, so each case returns to 0, where entry 0 is the price.
    bike->upgradeBrakeLevel = 0;
    bike->data->upgradeRequireds[0] = {3, 500};
    data->upgradeBrakePiece.set_value(c.pieces);
    data->coin.set_value(c.coins);
    // Counted after the balances are set, so that only saves made by Brake move it.
    const int saves = engine::PlayerPrefs::saveCount();
    EXPECT_EQ(Brake(), c.result);
    EXPECT_EQ(static_cast<bool>(tween), c.feedback);
    if (c.result == R::Upgraded) {
      EXPECT_EQ(data->upgradeBrakePiece.value(), 0);
      EXPECT_EQ(data->coin.value(), 0);
      EXPECT_EQ(bike->upgradeBrakeLevel, 1);
      EXPECT_EQ(engine::PlayerPrefs::saveCount(), saves + 1) << "one save transaction";
      EXPECT_EQ(Event("first upgrade"), GameData::EventState::Reward);
    } else {
      EXPECT_EQ(data->upgradeBrakePiece.value(), c.pieces);
      EXPECT_EQ(data->coin.value(), c.coins);
      EXPECT_EQ(bike->upgradeBrakeLevel, 0);
      EXPECT_EQ(engine::PlayerPrefs::saveCount(), saves) << "nothing saved";
    }
  }
  // The last case left level 0 in memory, so the 1 found after Load comes from the save of the
  // first case.
  engine::PlayerPrefs::Close();
  data->Load();
  EXPECT_EQ(data->selectPurchaseMotorbike()->upgradeBrakeLevel, 1) << "the purchase was saved, the refusals nothing";
}

TEST_F(UpgradeProcessTest, TooFewCoinsPulseTheTextAndASecondPressRestartsIt) {
  bike->upgradeBrakeLevel = 0;
  // Enough pieces and one coin too few is the combination that reaches the text.
  bike->data->upgradeRequireds[0] = {1, 500};
  data->upgradeBrakePiece.set_value(1);
  data->coin.set_value(499);
  ASSERT_EQ(Brake(), UpgradeProcess::Result::NotEnoughCoins);
  engine::Tween* first = tween.get();
  ASSERT_TRUE(first);
  Step(4);
  EXPECT_GT(text->color.a, 0.1f) << "fading in";
  EXPECT_GT(text->transform()->localScale().x, 1.05f) << "growing";
  // Pressed again while the text is still growing, so there is a held step to stop.
  ASSERT_EQ(Brake(), UpgradeProcess::Result::NotEnoughCoins);
  EXPECT_FALSE(first->IsActive() && tween.get() == first) << "the running step was killed and replaced";
  // Lands between the end of the fade-in and the start of the fade-out.
  Step(15);
  EXPECT_GT(text->color.a, 0.9f) << "fully shown";
  // Long enough for the shrink, the delay and the fade-out to finish.
  Step(90);
  EXPECT_NEAR(text->transform()->localScale().x, 1, 1e-3) << "back to its size";
  EXPECT_LT(text->color.a, 0.01f) << "faded out at the end";
  EXPECT_EQ(data->coin.value(), 499);
}

TEST_F(UpgradeProcessTest, TheLastLevelRegistersTheFullUpgradeAndAMaxedKindChangesNothing) {
  const int entries = static_cast<int>(bike->data->upgradeRequireds.size());
  // One below the table size is the last level with a price, so this purchase completes the stat.
  bike->upgradeBrakeLevel = entries - 1;
  bike->data->upgradeRequireds[entries - 1] = {1, 10};
  data->upgradeBrakePiece.set_value(5);
  data->coin.set_value(100);
  ASSERT_EQ(Brake(), UpgradeProcess::Result::Upgraded);
  EXPECT_EQ(bike->upgradeBrakeLevel, entries);
  EXPECT_EQ(Event("first upgrade"), GameData::EventState::Reward);
  EXPECT_EQ(Event("brake full upgrade"), GameData::EventState::Reward);
  const int saves = engine::PlayerPrefs::saveCount();
  // The level now equals the table size, so Run returns before it looks at a price. The balances
  // stay where the first purchase left them, at 5 - 1 = 4 pieces and 100 - 10 = 90 coins.
  EXPECT_EQ(Brake(), UpgradeProcess::Result::Maxed);
  EXPECT_EQ(data->upgradeBrakePiece.value(), 4);
  EXPECT_EQ(data->coin.value(), 90);
  EXPECT_EQ(engine::PlayerPrefs::saveCount(), saves);
  EXPECT_FALSE(tween) << "no feedback for a maxed kind";
}

}  // namespace
