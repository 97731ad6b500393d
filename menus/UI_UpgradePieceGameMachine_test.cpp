// The upgrade-piece boxes and their slot machine in the running game: the
// rows of the box list, buying a box with coins or oil, the machine spinning
// to its result, its landing on large counts and its time-out, and a kill
// during the spin that keeps the pieces a box paid for.
#include "menus/UI_UpgradePieceGameMachine.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <numeric>

#include "app/GameData.h"
#include "app/VariableSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/NumberFormat.h"
#include "engine/io/PlayerPrefs.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_PurchaseUpgradePiece.h"

namespace {

using Pieces = std::array<int, UI_UpgradePieceGameMachine::GROUP_COUNT>;

// Fixture that starts the game in its lobby and offers the helpers for the box list and the
// machine. The tests compare Counters before and after a step to tell whether the purchase or the
// machine changed the player's pieces.
class PieceBoxTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    VariableSystem::set_isFirstInstall(true);  // no first race
    Launch();
    Step(30);
  }
  // In the column order of the machine, speed, torque, curve, brake, so a difference of two
  // readings can be compared with _addPieces index by index.
  Pieces Counters() const {
    return {data->upgradeSpeedPiece.value(), data->upgradeTorquePiece.value(), data->upgradeCurvePiece.value(),
            data->upgradeBrakePiece.value()};
  }
  static int Sum(const Pieces& p) { return std::accumulate(p.begin(), p.end(), 0); }
  // The steps after Show give the list time to build its rows before Row looks for them.
  UI_PurchaseUpgradePiece* OpenList() {
    UI_PurchaseUpgradePiece* list = UI_PurchaseUpgradePiece::Show(true);
    Step(3);
    return list;
  }
  // Passes over inactive rows even when their index matches, and gives null when no active row has
  // the index or its linker is of another type.
  static UI_Shop_UILinker* Row(UI_PurchaseUpgradePiece* list, int index) {
    for (const auto& buffer : list->UI_scrollViewHelper->rows())
      if (buffer.uiLinker->itemIndex == index && buffer.t->gameObject()->activeSelf())
        return dynamic_cast<UI_Shop_UILinker*>(buffer.uiLinker);
    return nullptr;
  }
  static bool Shown(const engine::Ref<engine::UIButton>& b) { return b && b->gameObject()->activeSelf(); }
  // Steps until the machine shows its result with the OK button enabled.
  bool RunToResult(UI_UpgradePieceGameMachine* machine, double seconds = 30) {
    // Held through a Ref, so a machine that closes while stepping ends the wait early and gives
    // false instead of being read after it is gone. Running out of time gives false as well,
    // because the condition is tested again at the end.
    engine::Ref<UI_UpgradePieceGameMachine> m(machine);
    auto shown = [&] { return m && m->_resultShown && m->UI_simpleOKButton->isEnabled(); };
    StepUntil([&] { return !m || shown(); }, seconds);
    return shown();
  }
};

TEST(PieceBoxRules, TheContentsTextIsOneCountForAFixedBoxElseTheRange) {
  // Equal bounds, 0 included, collapse to one count; the last case checks the thousands separator
  // on both bounds.
  struct Case {
    intMinMax range;
    const char* text;
  } cases[] = {{{5, 5}, "5 Piece"}, {{2, 4}, "2~4 Piece"}, {{0, 0}, "0 Piece"}, {{1000, 2000}, "1,000~2,000 Piece"}};
  for (const Case& c : cases) EXPECT_EQ(UI_PurchaseUpgradePiece::ContentsText(c.range), c.text);
}

TEST(PieceBoxRules, AStopCurveLandsOnlyWhenItEndsAtTheLandingValue) {
  using M = UI_UpgradePieceGameMachine;
  // (0.1 - 0.01) / 0.1, compared with a tolerance because it is computed in floats.
  EXPECT_NEAR(M::STOP_CURVE_LANDING_VALUE, 0.9f, 1e-5f);
  // Only the last key counts. Ending at 0.8 leaves the step at 0.01 + 0.08 = 0.09 s, short of the
  // limit of 0.1 s. The curve that peaks at 1 but ends at 0.5 falls back to 0.06 s, and an empty
  // curve has no last value at all.
  struct Case {
    engine::AnimationCurve curve;
    bool lands;
  } cases[] = {{engine::AnimationCurve::Linear(0, 0, 1.5f, 1), true},
               {engine::AnimationCurve::Linear(0, 0, 1, 0.9f), true},
               {engine::AnimationCurve::Linear(0, 0, 1, 0.8f), false},
               {engine::AnimationCurve({{0, 0}, {1, 1}, {2, 0.5f}}), false},
               {engine::AnimationCurve(), false}};
  for (const Case& c : cases) EXPECT_EQ(M::CurveLands(c.curve), c.lands) << c.curve.length() << " keys";
}

TEST_F(PieceBoxTest, TheRowsShowEachBoxWithItsOneButton) {
  // Set before the list opens, so that the rows are built from these values: a fixed count for box
  // 1 and no coin price for box 2.
  data->upgradePieceDatas[1].upgradePiece = {5, 5};
  data->upgradePieceDatas[2].coin = 0;  // priced in oil only
  UI_PurchaseUpgradePiece* list = OpenList();
  ASSERT_TRUE(list);
  UI_Shop_UILinker* advert = Row(list, 0);
  UI_Shop_UILinker* coin = Row(list, 1);
  UI_Shop_UILinker* oil = Row(list, 2);
  ASSERT_TRUE(advert && coin && oil);
  EXPECT_TRUE(Shown(advert->advertiseButton));
  EXPECT_FALSE(Shown(advert->coinButton) || Shown(advert->oilButton));
  const int tries = data->oil_UpgradePieceAdvertise.dayTry();
  // The text expected below carries a number, which holds only with a daily quota; a quota of -1
  // is covered at the end of the test.
  ASSERT_GE(tries, 0);
  EXPECT_EQ(advert->advertise->text(), "ADVERTISE (" + std::to_string(tries) + ")");
  EXPECT_EQ(coin->contents->text(), "5 Piece");
  EXPECT_TRUE(Shown(coin->coinButton));
  EXPECT_FALSE(Shown(coin->oilButton) || Shown(coin->advertiseButton));
  EXPECT_EQ(coin->coin->text(), engine::NumberFormat::N0(data->upgradePieceDatas[1].coin));
  EXPECT_TRUE(Shown(oil->oilButton));
  EXPECT_FALSE(Shown(oil->coinButton));
  EXPECT_EQ(oil->oil->text(), engine::NumberFormat::N0(data->upgradePieceDatas[2].oil));
  EXPECT_EQ(oil->image->spriteName(), data->upgradePieceDatas[2].preshotSpriteName);
  EXPECT_EQ(oil->image->color(), data->upgradePieceDatas[2].preshotSpriteColor);

  // Switches the quota off while the list is open, so the refresh has to rewrite the label of a
  // row already on screen.
  data->oil_UpgradePieceAdvertise.dayMaxTry = -1;
  data->oil_UpgradePieceAdvertise.Initialize();
  ASSERT_EQ(data->oil_UpgradePieceAdvertise.dayTry(), -1);
  list->UpdateAdvertiseRefrsh(true);
  Step(1);
  EXPECT_EQ(advert->advertise->text(), "ADVERTISE") << "no daily quota shows no count";
}

// Each box paid with its currency: the price off the balance and the drawn
// pieces on the counters at once, the machine open on that split; a box the
// player cannot pay changes nothing and opens nothing.
TEST_F(PieceBoxTest, BuyingPaysAndAddsThePiecesBeforeTheMachineShowsThem) {
  // The first case has enough oil too, yet only coins go: 2500 - 2000 = 500. The second leaves 50
  // - 45 = 5 oil. The last two are short by exactly one, and in the fourth the 99 oil must not
  // stand in for the missing coin.
  struct Case {
    int coinPrice, oilPrice, coin, oil;
    intMinMax range;
    bool bought;
    int coinAfter, oilAfter;
  } cases[] = {
      {2000, 20, 2500, 30, {2, 4}, true, 500, 30},  // coins when a coin price is set
      {0, 45, 100, 50, {6, 10}, true, 100, 5},      // oil otherwise
      {0, 0, 0, 0, {5, 5}, true, 0, 0},             // a box with no price is free
      {2000, 20, 1999, 99, {2, 4}, false, 1999, 99},
      {0, 45, 100, 44, {2, 4}, false, 100, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "coin " << c.coinPrice << " oil " << c.oilPrice);
    GameData::UpgradePieceData& box = data->upgradePieceDatas[1];
    box.coin = c.coinPrice, box.oil = c.oilPrice, box.upgradePiece = c.range;
    data->coin.set_value(c.coin);
    data->oil.set_value(c.oil);
    // Read anew in every case, since the counters keep the pieces bought in the cases before.
    const Pieces before = Counters();
    UI_PurchaseUpgradePiece* list = OpenList();
    ASSERT_TRUE(list);
    UI_Shop_UILinker* row = Row(list, 1);
    ASSERT_TRUE(row);
    // With no coin price the box falls to the oil side, so a free box shows its price in the oil
    // label.
    if (c.coinPrice == 0 && c.oilPrice == 0) {
      EXPECT_EQ(row->oil->text(), "0");
    }
    // Nothing is stepped between the click and the checks, so payment and pieces must both be in
    // place when the click returns.
    list->UI_OnItemClick(row);
    EXPECT_EQ(data->coin.value(), c.coinAfter);
    EXPECT_EQ(data->oil.value(), c.oilAfter);
    const Pieces after = Counters();
    UI_UpgradePieceGameMachine* machine = UI_UpgradePieceGameMachine::instance.get();
    if (!c.bought) {
      EXPECT_EQ(after, before);
      EXPECT_FALSE(machine);
      EXPECT_FALSE(UI::IsNullOrClose(list));
      // A refused purchase leaves the list open, so it is closed by hand before the next case
      // opens its own.
      list->Close();
      Step(2);
      continue;
    }
    EXPECT_TRUE(UI::IsNullOrClose(list)) << "the list closes";
    ASSERT_TRUE(machine);
    Pieces added{};
    // The draw is random, so the expected split is taken from the counters themselves and then
    // held against the machine's.
    for (size_t k = 0; k < added.size(); ++k) added[k] = after[k] - before[k];
    EXPECT_EQ(added, machine->_addPieces) << "the counters hold what the machine is about to show";
    EXPECT_TRUE(c.range.Contains(Sum(added)));
    if (c.range.min == c.range.max) {
      EXPECT_EQ(Sum(added), c.range.min);
    }
    // The counters are compared twice, at the result and after closing, because the machine calls
    // Save at both points.
    ASSERT_TRUE(RunToResult(machine));
    EXPECT_EQ(Counters(), after) << "the machine adds nothing more";
    machine->UI_simpleOKButton->OnClick();
    Step(2);
    EXPECT_EQ(Counters(), after);
    EXPECT_FALSE(UI_UpgradePieceGameMachine::instance);
  }
}

// Counts above the fourteen LEDs land on their remainder and still show
// themselves; the back key waits for the result.
TEST_F(PieceBoxTest, TheMachineLandsEveryColumnOnItsCountAndShowsTheResult) {
  // 20, 15 and 29 land on positions 5, 0 and 14, while 14 is the highest count that lands on
  // itself. The split of zeros opens the machine with a total of 0, which must still run to a
  // result.
  for (const Pieces& split : {Pieces{20, 0, 3, 14}, Pieces{0, 0, 0, 0}, Pieces{15, 29, 1, 7}}) {
    SCOPED_TRACE(testing::Message() << split[0] << " " << split[1] << " " << split[2] << " " << split[3]);
    UI_UpgradePieceGameMachine* machine = UI_UpgradePieceGameMachine::Show(Sum(split), split);
    ASSERT_TRUE(machine);
    // Lets Start run, which hides the stop and bet buttons and disables OK.
    Step(2);
    EXPECT_FALSE(machine->UI_stopButton->gameObject()->activeSelf());
    EXPECT_FALSE(machine->UI_x2Button->gameObject()->activeSelf());
    EXPECT_TRUE(machine->UI_simpleOKButton->gameObject()->activeSelf());
    EXPECT_FALSE(machine->UI_simpleOKButton->isEnabled());
    machine->OnBack();
    Step(1);
    EXPECT_FALSE(UI::IsNullOrClose(machine)) << "the back key waits for the result";
    const Pieces before = Counters();
    ASSERT_TRUE(RunToResult(machine));
    // No bet is placed, so each label shows the plain count, and the lock keeps it there through
    // the blinking.
    for (size_t g = 0; g < split.size(); ++g) {
      EXPECT_EQ(machine->UI_groups[g].label->text(), std::to_string(split[g]));
      EXPECT_TRUE(machine->UI_groups[g].labelLock);
    }
    EXPECT_EQ(machine->_complete, 4);
    EXPECT_TRUE(machine->UI_simpleTryAgainButton->isEnabled());
    // The condition never holds, so the full 2 s pass. The result blink needs seven waits of 0.2
    // s, 1.4 s in all, and has ended with the bars lit by then.
    StepUntil([] { return false; }, 2);
    for (size_t g = 0; g < split.size(); ++g) {
      // A bar can't show more than its 14 LEDs, so 20 and 29 both count as 14 here.
      int lit = 0;
      for (const auto& led : machine->UI_groups[g].LEDs) lit += led->color() == UI_UpgradePieceGameMachine::LED_ON_COLOR;
      EXPECT_EQ(lit, std::min(split[g], UI_UpgradePieceGameMachine::LED_COUNT)) << "the bars stay lit";
    }
    EXPECT_EQ(Counters(), before) << "the split came in with the purchase";
    machine->OnBack();
    Step(2);
    EXPECT_TRUE(UI::IsNullOrClose(machine));
  }
}

TEST_F(PieceBoxTest, ACurveThatNeverLandsIsReportedAndTheTimeOutStillEndsTheSlowDown) {
  auto* go = new engine::GameObject("Machine");
  // Kept inactive while the component is added, so that Awake, which checks the curve, runs only
  // after the bad curve is in place.
  go->SetActive(false);
  auto* loaded = go->AddComponent<UI_UpgradePieceGameMachine>();
  loaded->stopTimeCurve = engine::AnimationCurve::Constant(0, 1, 0.5f);
  go->SetActive(true);
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "stop curve never reaches 0.9"));
  EXPECT_TRUE(UI_UpgradePieceGameMachine::CurveLands(loaded->stopTimeCurve)) << "a linear ramp in its place";
  // The ramp that replaced the curve is at 1 here: 0.01 + 1 * 0.1 = 0.11.
  EXPECT_NEAR(loaded->StepTime(1), 0.11f, 1e-5f);
  // Awake made this machine the current instance; it is removed so that the Show below starts
  // without an open machine.
  engine::DestroyImmediate(go);

  // A curve spoiled after the check: the time-out puts every column on its count.
  const Pieces split{4, 0, 9, 2};
  UI_UpgradePieceGameMachine* machine = UI_UpgradePieceGameMachine::Show(15, split);
  ASSERT_TRUE(machine);
  // At a constant 0 every step stays at 0.01 s, below the landing limit, so no column can land by
  // meeting its target and only the time-out is left.
  machine->stopTimeCurve = engine::AnimationCurve::Constant(0, 1, 0);
  // The wait covers 3 s until the stop, 10 s of slow-down and the two result delays of 0.5 s, with
  // some seconds to spare.
  const double spin = UI_UpgradePieceGameMachine::STOP_TIME_OUT + 1;
  ASSERT_TRUE(RunToResult(machine, spin + UI_UpgradePieceGameMachine::SLOW_DOWN_TIME_OUT + 3));
  for (size_t g = 0; g < split.size(); ++g)
    EXPECT_EQ(machine->UI_groups[g].label->text(), std::to_string(split[g]));
}

TEST_F(PieceBoxTest, TryAgainOpensTheListOverTheMachineAndANewMachineClosesTheOldOne) {
  UI_UpgradePieceGameMachine* first = UI_UpgradePieceGameMachine::Show(3, {1, 1, 1, 0});
  ASSERT_TRUE(first);
  Step(2);
  // Calls the handler directly, as the button itself is still disabled before the result.
  first->UI_OnTryAgainClick();
  Step(2);
  auto* list = engine::FindObjectOfType<UI_PurchaseUpgradePiece>();
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->buyPopup);
  EXPECT_FALSE(UI::IsNullOrClose(first)) << "the list opens over the machine";
  UI_UpgradePieceGameMachine* second = UI_UpgradePieceGameMachine::Show(2, {0, 2, 0, 0});
  EXPECT_TRUE(UI::IsNullOrClose(first));
  // The first machine's closing must not have cleared the reference to the second.
  EXPECT_EQ(UI_UpgradePieceGameMachine::instance.get(), second);
}

// A kill in the middle of the spin, in a child process over the same data
// folder: the reloaded game has paid for the box and holds its pieces.
TEST_F(PieceBoxTest, AKillDuringTheSpinKeepsThePiecesTheBoxPaidFor) {
  GameData::UpgradePieceData& box = data->upgradePieceDatas[1];
  // A fixed count makes the sum after the reload exact, however the child's random draw splits it.
  box.upgradePiece = {6, 6};
  data->coin.set_value(box.coin + 40);
  // Written out before the fork, so that the child's purchase and the parent's later Load start
  // from the same balance.
  data->coin.Save();
  const Pieces before = Counters();
  // The child plays on in its own copy of the memory, so the parent can learn of the purchase only
  // from the saved data.
  pid_t child = fork();
  if (child == 0) {
    UI_PurchaseUpgradePiece* list = OpenList();
    UI_Shop_UILinker* row = list ? Row(list, 1) : nullptr;
    // Each early exit has its own code, which the assertion on the wait status prints to show how
    // far the child came. _exit skips the exit handlers the child inherited from the test program.
    if (!row) _exit(2);
    list->UI_OnItemClick(row);
    UI_UpgradePieceGameMachine* machine = UI_UpgradePieceGameMachine::instance.get();
    if (!machine) _exit(3);
    StepUntil([machine] { return machine->_stop; }, 5);  // into the slow-down
    // SIGKILL can't be caught, so no closing or saving code runs afterwards and only what the
    // purchase itself wrote can survive.
    kill(getpid(), SIGKILL);
    _exit(4);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  // The parent closes its own preferences first, so that Load takes up what the child wrote.
  engine::PlayerPrefs::Close();
  data->Load();
  EXPECT_EQ(data->coin.value(), 40);
  const Pieces after = Counters();
  // Only the sums are compared, because the split was drawn in the child and is unknown here.
  EXPECT_EQ(Sum(after) - Sum(before), 6);
}

// The list and the machine as an input script reaches them headless: a box
// bought from the list, the machine's try-again, and OK once it has shown
// the result.
TEST_F(PieceBoxTest, AnInputScriptBuysABoxAndClosesTheMachine) {
  GameData::UpgradePieceData& box = data->upgradePieceDatas[1];
  // One coin above the price, so the balance must end at exactly 1.
  data->coin.set_value(box.coin + 1);
  const int pieces = Sum(Counters());
  UI_PurchaseUpgradePiece* list = OpenList();
  ASSERT_TRUE(list);
  // The second click gets the far longer timeout because OK stays disabled through the intro, the
  // spin and the slow-down.
  EXPECT_TRUE(RunInputScript(R"([
    {"frame": 0, "click": "UI Root (2D)/UI_PurchaseUpgradePiece/Panel/List/Grid/1/Coin Button", "timeout": 120},
    {"frame": 0, "click": "UI Root (2D)/UI_UpgradePieceGameMachine/Panel/OK", "timeout": 1200}])",
                             2000));
  EXPECT_EQ(data->coin.value(), 1);
  // The box keeps its own range here, so the gain is checked against the range and not against one
  // number.
  EXPECT_TRUE(box.upgradePiece.Contains(Sum(Counters()) - pieces));
  EXPECT_FALSE(UI_UpgradePieceGameMachine::instance);
}

}  // namespace
