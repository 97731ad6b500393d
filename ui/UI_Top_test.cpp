// The top bar in the lobby: counters that follow the game data with their
// tween and sound and a row laid out again from the right, the recharge time
// of the helmets, the quit button left out, the title or the plain line, and
// the buttons opening their screens; and the lobby drawn with its bar.
#include "ui/UI_Top.h"

#include <gtest/gtest.h>

#include "app/VariableSystem.h"
#include "app/GameData.h"
#include "app/LoadingController.h"
#include "core/AudioObject.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/GLTest.h"
#include "engine/ui/UIBoxCollider.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_PurchaseCoin.h"
#include "menus/UI_PurchaseHelmet.h"
#include "menus/UI_PurchaseOil.h"
#include "menus/UI_Shop_UILinker.h"
#include "menus/UI_User.h"
#include "services/PopupDelayInter.h"
#include "services/ServicesTestKit.h"
#include "ui/UITestKit.h"
#include "ui/UI_Capture.h"

using engine::SceneManager;

namespace {

// Starts each test in the real lobby, reached through the Boot scene, and works on the bar the
// lobby opened itself. The helmets are filled first, so the recharge time takes no room in the row
// unless a test lowers the count.
class UI_TopTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    VariableSystem::set_isFirstInstall(true);  // past the first race of the installation: the lobby stays
    engine::RunBeforeSceneLoadHooks();
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    // The result of the wait is dropped; the assertion after it fails with the name of the scene
    // that is active instead.
    StepUntil([] { return SceneManager::GetActiveScene().name == "Lobby"; }, 5);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Lobby");
    lobby = engine::FindObjectOfType<UI_Lobby>();
    ASSERT_NE(lobby, nullptr);
    top = lobby->top();
    ASSERT_NE(top, nullptr);
    data = GameData::instance.get();
    ASSERT_NE(data, nullptr);
    data->helmet.set_value(data->helmet.maxCharge);  // full: no recharge time
    // Long enough for the half-second recharge timer to tick and for the row to settle before
    // positions are read.
    Step(40);
  }
  static float X(engine::Component* c) { return c->transform()->localPosition().x; }
  // Counts the sounds with this id that are playing now. Tests compare it with a count taken
  // earlier, since a sound from a previous change may still be running.
  static int Playing(const std::string& id) {
    int n = 0;
    for (AudioObject* o : engine::FindObjectsOfType<AudioObject>())
      if (o->isPlaying() && o->item().ID == id) ++n;
    return n;
  }
  // The gap the row keeps between a number and its icon.
  float IconGap(engine::UILabel* number, engine::UISprite* icon) const {
    // The number ends at its x and the icon is centred on its own: a number at 402, 40 wide, and
    // an icon at 327, 50 wide, give 75 - 40 - 25 = 10. This equals the item space only when the
    // icon is as wide as the helmet icon, whose width the layout uses for coins and oil too.
    return X(number) - X(icon) - static_cast<float>(number->width()) - static_cast<float>(icon->width()) / 2;
  }
  UI_Lobby* lobby = nullptr;
  UI_Top* top = nullptr;
  GameData* data = nullptr;
};

TEST_F(UI_TopTest, ACoinChangeRewritesTheNumberPlaysItsSoundAndShiftsTheItemsToItsLeft) {
  // Going from 950 to 1,050 adds a digit and a separator, so the label must grow and the shift can
  // be measured.
  data->coin.set_value(950);
  Step();
  EXPECT_EQ(top->UI_informationCoinLabel->text(), "950");
  Step(30);
  // Read once 950 has been laid out, as the baseline for the moves checked below.
  float coinLabelX = X(top->UI_informationCoinLabel.get()), oilX = X(top->UI_informationOilIcon.get());
  float userX = X(top->UI_informationUserIcon.get()), coinWidth = top->UI_informationCoinLabel->width();
  int frameWidth = top->UI_informationFrame->width();
  int sounds = Playing("efx_ui_coin_01");

  data->coin.set_value(data->coin.value() + 100);
  Step();
  EXPECT_EQ(top->UI_informationCoinLabel->text(), "1,050") << "grouped in thousands";
  EXPECT_EQ(Playing("efx_ui_coin_01"), sounds + 1);
  EXPECT_TRUE(top->UI_informationCoinTweener->enabled()) << "the coin tween replays";
  // A factor below one half shows that the tween was rewound and has just started, not that it is
  // resting at its end.
  EXPECT_LT(top->UI_informationCoinTweener->tweenFactor(), 0.5f);
  // The whole shift comes from this growth. The coin number is right-aligned, so its own x stays
  // while the items after it in the layout, to its left, move by exactly this much.
  float grew = top->UI_informationCoinLabel->width() - coinWidth;
  ASSERT_GT(grew, 0);
  EXPECT_FLOAT_EQ(X(top->UI_informationCoinLabel.get()), coinLabelX) << "the items to its right stay";
  EXPECT_FLOAT_EQ(X(top->UI_informationOilIcon.get()), oilX);
  EXPECT_FLOAT_EQ(X(top->UI_informationUserIcon.get()), userX - grew) << "the items to its left move over";
  EXPECT_FLOAT_EQ(IconGap(top->UI_informationCoinLabel.get(), top->UI_informationCoinIcon.get()),
                  top->INFORMATION_ITEM_SORT_SPACE);
  // The frame is a fixed offset plus the sum of the item widths, so it grows by the same amount as
  // the label.
  EXPECT_EQ(top->UI_informationFrame->width(), static_cast<int>(static_cast<float>(frameWidth) + grew));
}

TEST_F(UI_TopTest, EachCounterReplaysItsTweenAndOnlyTheLevelPlaysNoSound) {
  struct Case {
    const char* name;
    intItemData* item;
    engine::UITweener* tweener;
    engine::UILabel* label;
    const char* sound;
  };
  const Case cases[] = {
      {"level", &data->level, top->UI_informationUserTweener.get(), top->UI_informationLevelLabel.get(), nullptr},
      {"coin", &data->coin, top->UI_informationCoinTweener.get(), top->UI_informationCoinLabel.get(), "efx_ui_coin_01"},
      {"oil", &data->oil, top->UI_informationOilTweener.get(), top->UI_informationOilLabel.get(), "efx_ui_oil_01"},
  };
  // The helmet has no case of its own here, but its sound is counted too, so a counter that played
  // it by mistake would be noticed.
  const char* sounds[] = {"efx_ui_coin_01", "efx_ui_oil_01", "efx_ui_helmet_change_01"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step(30);
    // Counted afresh for each case, because sounds started by an earlier case may have ended or
    // may still be playing.
    int before[3];
    for (int i = 0; i < 3; ++i) before[i] = Playing(sounds[i]);
    c.item->set_value(c.item->value() + 3);
    Step();
    // to_string puts in no separators, so this comparison holds only while the values stay below
    // 1,000.
    EXPECT_EQ(c.label->text(), std::to_string(c.item->value()));
    EXPECT_TRUE(c.tweener->enabled());
    // Each sound is checked, not just the expected one: the case's own goes up by one and the
    // others stay. For the level, whose sound is null, all three must stay.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Playing(sounds[i]), before[i] + (c.sound && std::string(c.sound) == sounds[i] ? 1 : 0)) << sounds[i];
  }
}

TEST_F(UI_TopTest, RefillingHelmetsShowTheirTimeAndWidenTheirTouchArea) {
  // The layout resizes this same collider in place, so the pointer shows the new size after each
  // step.
  auto* area = top->UI_informationHelmetButton->GetComponent<engine::UIBoxCollider>();
  float fullWidth = area->size.x;
  float oilX = X(top->UI_informationOilIcon.get());
  EXPECT_EQ(top->UI_informationHelmetChargeTimeLabel->text(), "");

  data->helmet.set_value(data->helmet.maxCharge - 1);
  // One step is enough, since a changed helmet count rewrites the recharge text without waiting
  // for the timer.
  Step();
  EXPECT_EQ(top->UI_informationHelmetLabel->text(), std::to_string(data->helmet.value()));
  const std::string& time = top->UI_informationHelmetChargeTimeLabel->text();
  // Two brackets and at least five characters of time; the check also keeps the front, back and
  // substr calls below within the string.
  ASSERT_GE(time.size(), 7u);
  EXPECT_EQ(time.front(), '(');
  EXPECT_EQ(time.back(), ')');
  EXPECT_EQ(time.substr(1, time.size() - 2), data->helmet.viewTime());
  // The touch area and the shift of the oil icon both grow by the fixed width of the recharge
  // time, not by the measured width of its text.
  EXPECT_FLOAT_EQ(area->size.x, fullWidth + UI_Top::HELMET_CHARGE_TIME_WIDTH);
  EXPECT_FLOAT_EQ(X(top->UI_informationOilIcon.get()), oilX - UI_Top::HELMET_CHARGE_TIME_WIDTH);

  data->helmet.set_value(data->helmet.maxCharge);
  Step(35);  // the next half-second tick finds them full
  EXPECT_EQ(top->UI_informationHelmetChargeTimeLabel->text(), "");
  EXPECT_FLOAT_EQ(area->size.x, fullWidth);
  EXPECT_FLOAT_EQ(X(top->UI_informationOilIcon.get()), oilX) << "the row closes the gap";
}

// The labels measure themselves after the bar wakes: the first frame's row
// already keeps the row's spacing, with the refill time shown too.
TEST_F(UI_TopTest, TheFirstFrameOfANewBarKeepsTheRowsSpacing) {
  // Below the maximum, so the new bar has to make room for the recharge time in its very first
  // layout.
  data->helmet.set_value(data->helmet.maxCharge - 2);
  UI_Top* bar = UI_Top::Show(std::string(), nullptr, nullptr, nullptr, true);
  ASSERT_NE(bar, nullptr);
  // Exactly one step: the labels may change width after OnEnable has laid the row out, and the
  // first Update must already correct it.
  Step();
  ASSERT_FALSE(bar->UI_informationHelmetChargeTimeLabel->text().empty()) << "helmets are refilling";
  engine::UILabel* title = bar->UI_informationLevelTitle.get();
  engine::UILabel* level = bar->UI_informationLevelLabel.get();
  engine::UISprite* user = bar->UI_informationUserIcon.get();
  EXPECT_NEAR(X(level) - X(title), bar->INFORMATION_LEVEL_TITLE_SPACE + level->width(), 0.5f)
      << "the caption sits its space left of the level";
  // With a level 20 wide, a caption 30 wide and an icon 50 wide, the caption ends 25 left of the
  // level's x and the icon is centred 25 + 10 + 20 + 35 = 90 left of it. The difference is 65,
  // which is 25 + 10 + 30.
  EXPECT_NEAR(X(title) - X(user), user->width() / 2.0f + bar->INFORMATION_ITEM_SORT_SPACE + title->width(), 0.5f)
      << "the user icon sits its space left of the caption, measured, not at a default width";
  EXPECT_NEAR(IconGap(bar->UI_informationCoinLabel.get(), bar->UI_informationCoinIcon.get()),
              bar->INFORMATION_ITEM_SORT_SPACE, 0.5f);
}

TEST_F(UI_TopTest, ABarWithoutQuitPutsTheCameraRightmostAndTheTitleChoosesItsFrame) {
  EXPECT_TRUE(top->UI_lineFrame->activeSelf()) << "the lobby's bar has no title";
  EXPECT_FALSE(top->UI_title->activeSelf());
  EXPECT_TRUE(top->UI_informationQuitButton->gameObject()->activeSelf());
  // The base x is where the layout starts, so the rightmost item is measured from it.
  float rightEdge = top->INFORMATION_BASE_POSITION.x;
  float cameraWithQuit = X(top->UI_informationCameraButton.get());

  UI_Top* garage = UI_Top::Show("GARAGE", UI_Top::TitleFrameColor::Red, nullptr, nullptr, lobby, false);
  ASSERT_NE(garage, nullptr);
  Step();
  EXPECT_FALSE(garage->UI_informationQuitButton->gameObject()->activeSelf());
  EXPECT_FALSE(garage->UI_informationQuitIcon->gameObject()->activeSelf());
  // The width of an item without a number: the section space plus its icon. With the declared
  // defaults that is 79, which puts the camera button at 481 here and at 402 on the lobby's bar,
  // where quit comes first.
  float cameraWidth = garage->INFORMATION_ITEM_SORT_SECTION_SPACE + garage->INFORMATINO_CAMERA_ICON_WIDTH;
  EXPECT_FLOAT_EQ(X(garage->UI_informationCameraButton.get()), rightEdge - cameraWidth);
  EXPECT_FLOAT_EQ(cameraWithQuit, rightEdge - cameraWidth - (top->INFORMATION_ITEM_SORT_SECTION_SPACE +
                                                            top->INFORMATINO_QUIT_ICON_WIDTH));
  EXPECT_EQ(garage->title(), "GARAGE");
  EXPECT_TRUE(garage->UI_title->activeSelf());
  EXPECT_FALSE(garage->UI_lineFrame->activeSelf());
  EXPECT_EQ(garage->UI_titleFrame->spriteName(), "Rectangle Top Frame (Red)");
  // Clearing the title at run time has to flip all three objects, just as opening a bar without
  // one does.
  garage->set_title("");
  EXPECT_FALSE(garage->UI_title->activeSelf());
  EXPECT_FALSE(garage->UI_titleFrame->gameObject()->activeSelf());
  EXPECT_TRUE(garage->UI_lineFrame->activeSelf());
  // The garage bar left the shared flag false, so a true here shows that Show sets it again before
  // the new bar wakes.
  EXPECT_TRUE(UI_Top::Show("", nullptr, nullptr, lobby, true)->quit()) << "each bar takes the flag of its own Show";
}

TEST_F(UI_TopTest, TheButtonsOpenTheirScreensAndRunTheOpenersCallbacks) {
  struct Case {
    const char* name;
    engine::UIButton* button;
    // A function rather than a value, so the same search can run both before and after the click.
    std::function<bool()> opened;
  };
  const Case cases[] = {
      {"user", top->UI_informationUserButton.get(), [] { return engine::FindObjectOfType<UI_User>() != nullptr; }},
      {"coin", top->UI_informationCoinButton.get(), [] { return engine::FindObjectOfType<UI_PurchaseCoin>() != nullptr; }},
      {"oil", top->UI_informationOilButton.get(), [] { return engine::FindObjectOfType<UI_PurchaseOil>() != nullptr; }},
      {"helmet", top->UI_informationHelmetButton.get(),
       [] { return engine::FindObjectOfType<UI_PurchaseHelmet>() != nullptr; }},
      {"camera", top->UI_informationCameraButton.get(), [] { return engine::FindObjectOfType<UI_Capture>() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The screen must be absent first; otherwise finding it after the click would prove nothing.
    ASSERT_FALSE(c.opened());
    // Runs the click handlers directly, without pointer input, so the touch areas play no part in
    // this test.
    c.button->onClick.Execute();
    Step(2);
    EXPECT_TRUE(c.opened());
    // Finds a screen in the coin case and then checks that its list was filled from the game data.
    if (auto* coins = engine::FindObjectOfType<UI_PurchaseCoin>()) {
      ASSERT_FALSE(data->showCoinDatas.empty());
      ASSERT_TRUE(coins->UI_scrollViewHelper && !coins->UI_scrollViewHelper->rows().empty());
      auto* first = dynamic_cast<UI_Shop_UILinker*>(coins->UI_scrollViewHelper->rows().front().uiLinker);
      ASSERT_TRUE(first);
      // The pointer form of any_cast gives null when the row holds another type, which the next
      // assertion reports. The comparison after it is between addresses: the row must point at the
      // first entry itself, not at an equal copy.
      const GameData::CoinData* const* pack = std::any_cast<const GameData::CoinData*>(&first->data);
      ASSERT_TRUE(pack);
      EXPECT_EQ(*pack, data->showCoinDatas.front()) << "the packs are listed";
    }
    ASSERT_FALSE(UI::stack.empty());
    // The screen opened last is at the back of the stack; the steps after Close give it time to go
    // before the next button is tried.
    UI::stack.back()->Close();
    Step(70);
  }
  int backs = 0, quits = 0;
  UI_Top* bar = UI_Top::Show("RACE", engine::Color{0.2f, 0.6f, 1, 1}, [&] { ++backs; }, [&] { ++quits; }, lobby, true);
  // One back and two quits: the different counts would reveal callbacks that were swapped or run
  // together.
  bar->UI_OnBackClick();
  bar->UI_OnQuitClick();
  bar->UI_OnQuitClick();
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(quits, 2);
  EXPECT_FLOAT_EQ(bar->UI_titleFrame->color().b, 1);
}

}  // namespace

namespace {

// Renders at 1280 by 720, the size that the pixel ranges in the test below are written for.
class GLLobbyTest : public engine::GLTest {
 protected:
  GLLobbyTest() : GLTest(1280, 720) {}
};

TEST_F(GLLobbyTest, TheLobbyDrawsTheMotorbikeOnItsStandUnderTheTopBar) {
  // A picture of the lobby and its bar: the banner (which stands over the bar's middle) and the
  // medium rectangle have no fill.
  UseServiceSettings(dataDir, {{"ads", {{"banner", {{"fillRate", 0}}}, {"mrec", {{"fillRate", 0}}}}}});
  VariableSystem::set_isFirstInstall(true);
  engine::RunBeforeSceneLoadHooks();
  ASSERT_TRUE(SceneManager::LoadScene("Boot"));
  ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name == "Lobby"; }, 600));
  Step(2);
  auto* loader = engine::FindObjectOfType<LoadingController>();
  ASSERT_NE(loader, nullptr);
  loader->OnPopupButtonClicked();  // a first launch: the age prompt is answered
  Step(10);
  // The start-up's interstitial through its ad-break popup is over.
  StepUntil([] { return !PopupDelayInter::IsOpen() && !PlatformServices::Get().localAds().showing(); }, 120);
  Step();
  auto frame = Frame();
  ASSERT_TRUE(engine::WriteAllBytes(ScreenshotPath("Lobby.png"), frame->EncodeToPNG()));
  // The bar's dark counter frame runs along the top right, below the banner's strip; the coin
  // icon's gold sits in it.
  int dark = 0, gold = 0;
  // Rows count up from the bottom, so 614 to 664 lies near the top edge. Every second pixel is
  // read both ways: 26 rows of 290 columns, 7,540 samples in all.
  for (int y = 720 - 106; y < 720 - 54; y += 2)
    for (int x = 700; x < 1280; x += 2) {
      engine::Color c = frame->GetPixel(x, y);
      // Each comparison adds 0 or 1, so these are counts of matching samples.
      dark += c.r < 0.15f && c.g < 0.17f && c.b < 0.25f;
      gold += c.r > 0.85f && c.g > 0.6f && c.b < 0.3f;
    }
  // Just over a quarter of the samples must be dark, which leaves room for icons, digits and
  // background; 40 gold samples stand for about 160 pixels.
  EXPECT_GT(dark, 2000);
  EXPECT_GT(gold, 40);
}

}  // namespace
