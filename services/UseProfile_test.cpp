// The publisher profile over the preferences store: its defaults on a fresh
// install, the shared retention key, the flush rule, the 64-bit dates, the
// item families with their defaults and unlimited periods, and the values
// that never reach a log or the plain preferences.
#include "services/UseProfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/GameEvent.h"
#include "app/GameUtils.h"
#include "app/ApplicationStart.h"
#include "engine/io/PlayerPrefs.h"
#include "services/AdmobAds.h"
#include "services/ServicesTestKit.h"
#include "services/StringHelper.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::PlayerPrefs;

// Pins the clock before each test, so values that depend on the current time can be compared
// exactly. Universal time is 10:00 and local time two hours ahead, 12:00, so a mix-up of the two
// shows in the date checks.
class UseProfileTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine::Clock::SetUtcNow(DateTime(2025, 6, 1, 10, 0, 0, 0, DateTimeKind::Utc));
    engine::Clock::SetLocalOffset([](const DateTime&) { return engine::TimeSpan(2, 0, 0); });
  }
};

TEST_F(UseProfileTest, AFreshInstallReadsTheDefaults) {
  EXPECT_FALSE(UseProfile::IsRemoveAds());
  EXPECT_TRUE(UseProfile::OnNotification());
  EXPECT_TRUE(UseProfile::GDPRContentValue());
  EXPECT_EQ(UseProfile::CurrentLevel(), 1);
  EXPECT_EQ(UseProfile::Coin(), 50);
  EXPECT_EQ(UseProfile::DaysPlayed(), 1);
  EXPECT_EQ(UseProfile::RetentionD(), 0);
  EXPECT_TRUE(UseProfile::IsFirstTimeInstall());
  EXPECT_TRUE(UseProfile::CanShowRate());
  EXPECT_EQ(UseProfile::LastTimePlayFab(), DateTime::MinValue());
  EXPECT_EQ(UseProfile::LastTimeSync(), 0);
  EXPECT_EQ(UseProfile::VersionData(), 0);
  EXPECT_FALSE(UseProfile::HasGDPRContentChoice());
}

TEST_F(UseProfileTest, RetentionAndPayingTypeShareOneKeyWithTheirOwnWriteRules) {
  // The negative day is raised to 0 before it is stored. Reading the raw key with a default of -1
  // tells that stored 0 from a missing key, and the paying type then reads the same 0.
  UseProfile::set_RetentionD(-3);
  EXPECT_EQ(PlayerPrefs::GetInt("retent_type", -1), 0);
  EXPECT_EQ(UseProfile::PayingType(), 0);
  UseProfile::set_PayingType(7);
  EXPECT_EQ(UseProfile::RetentionD(), 7);
  UseProfile::set_PayingType(-2);
  EXPECT_EQ(UseProfile::RetentionD(), -2) << "the paying type stores any value";
  UseProfile::set_RevenueD1(-1.5f);
  EXPECT_FLOAT_EQ(UseProfile::RevenueD1(), 0);
}

TEST_F(UseProfileTest, SettersFlushAtOnceButItemCountsWaitForTheNextSave) {
  int saves = PlayerPrefs::saveCount();
  UseProfile::set_IsRemoveAds(true);
  EXPECT_EQ(PlayerPrefs::saveCount(), saves + 1);
  EXPECT_EQ(PlayerPrefs::GetInt("REMOVE_ADS", 0), 1);
  // Neither call raises the save count, and the stored count is still 4 after UseItem, so that
  // call spends nothing here.
  UseProfile::SetItem(GiftType::FanItem, 4);
  UseProfile::UseItem(GiftType::FanItem, true);
  EXPECT_EQ(PlayerPrefs::saveCount(), saves + 1);
  EXPECT_EQ(PlayerPrefs::GetInt("num_item_FanItem", 0), 4);
  UseProfile::AddTurnSuggetBuyItemVideo(GiftType::FanItem, 2);
  EXPECT_EQ(PlayerPrefs::saveCount(), saves + 2);
  EXPECT_EQ(PlayerPrefs::GetInt("current_turn_sugget_video_buy_item_FanItem", 0), 2);
}

TEST_F(UseProfileTest, ADateIsStoredOnceAsSixtyFourBitsOfUniversalTicksAndKind) {
  // With nothing stored, the first read works out a default and also writes it to the preferences,
  // which is why the raw text can be parsed below.
  DateTime first = UseProfile::LastTimeOpenGame();
  DateTime again = UseProfile::LastTimeOpenGame();
  EXPECT_EQ(first, again);
  EXPECT_EQ(first, DateTime(2025, 5, 31, 12, 0, 0, 0, DateTimeKind::Local)) << "local now minus one day";
  int64_t stored = std::stoll(PlayerPrefs::GetString(StringHelper::LAST_TIME_OPEN_GAME));
  // Unsigned, so the shift brings in zeros: the top two bits hold the kind and the low 62 bits the
  // ticks.
  auto bits = static_cast<uint64_t>(stored);
  EXPECT_EQ(bits >> 62, 2u) << "kind: local";
  // Local 12:00 less the two-hour offset gives 10:00 universal.
  EXPECT_EQ(static_cast<int64_t>(bits & 0x3FFFFFFFFFFFFFFFULL),
            DateTime(2025, 5, 31, 10, 0, 0, 0, DateTimeKind::Utc).ticks) << "kept as universal ticks";
  // This date is stored as text to the second, not as packed bits, so the leap day must survive
  // formatting and parsing.
  UseProfile::set_LastTimePlayFab(DateTime(2024, 2, 29, 23, 59, 58));
  EXPECT_EQ(PlayerPrefs::GetString(StringHelper::LAST_TIME_PLAYFAB), "2024-02-29 23:59:58");
  EXPECT_EQ(UseProfile::LastTimePlayFab(), DateTime(2024, 2, 29, 23, 59, 58));
}

TEST_F(UseProfileTest, CoinsCallBackAndRaiseTheGoldMessageWhileHealthReadsZero) {
  ApplicationStart::RegisterSceneEvent();
  int changes = 0, messages = 0;
  UseProfile::evtCoinChange.Add([&] { ++changes; });
  GameUtils::AddHandler<GameEvent::HomeMessages::GoldMessage>([&](const auto&) { ++messages; });
  UseProfile::set_Coin(-70);
  EXPECT_EQ(UseProfile::Coin(), -70);
  EXPECT_EQ(messages, 1);
  UseProfile::set_CoinSync(12);
  EXPECT_EQ(UseProfile::Coin(), 12);
  EXPECT_EQ(messages, 1) << "the plain write raises nothing";
  // The write reaches the store while the getter still reads 0, so the stored value has to be
  // checked through the raw key.
  UseProfile::set_Health(4);
  EXPECT_EQ(UseProfile::Health(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Health", 0), 4);
  EXPECT_EQ(changes, 2);
  UseProfile::AddTimeEndUnlimitedHealth(600);
  EXPECT_TRUE(UseProfile::IsUnlimitedHealth());
  UseProfile::set_Health(9);
  EXPECT_EQ(PlayerPrefs::GetInt("Health", 0), 4) << "unlimited health ignores the write";
}

TEST_F(UseProfileTest, ItemCountsTakeTheTableRemoteAndCallerDefaultsAndUnlimitedPeriodsStartFromNow) {
  // Nothing is stored yet, so the sum starts from the default: 2 - 10 = -8.
  UseProfile::AddItem(GiftType::ReturnItem, -10);
  EXPECT_EQ(PlayerPrefs::GetInt("num_item_ReturnItem", 0), -8) << "the table's 2, no lower bound";
  // The caller's 9 counts only while there is no remote default; after the publish below the same
  // call gives 4.
  EXPECT_EQ(UseProfile::GetNumItem(GiftType::StarCampain, 9), 9);
  PublishRemoteConfig({{"default_num_StarCampain_item", 4}, {"default_num_IceItem_item", 6}});
  EXPECT_EQ(UseProfile::GetNumItem(GiftType::StarCampain, 9), 4);
  EXPECT_EQ(UseProfile::GetNumItem(GiftType::IceItem, 9), 6);
  // The count is -8 here, so the answer is no, and the flag is really stored as 0: a missing key
  // would read -1.
  EXPECT_FALSE(UseProfile::IsUseItem(GiftType::ReturnItem)) << "none left";
  EXPECT_EQ(PlayerPrefs::GetInt("use_item_ReturnItem", -1), 0);

  // The pinned clock allows exact equality: the first 60 seconds count from now, the next 60 from
  // the running end, 120 in all.
  DateTime now = UseProfile::Now();
  UseProfile::AddTimeEndUnlimitedItem(GiftType::AddTimeItem, 60);
  EXPECT_EQ(UseProfile::GetTimeEndUnlimitedItem(GiftType::AddTimeItem), now.AddSeconds(60));
  UseProfile::AddTimeEndUnlimitedItem(GiftType::AddTimeItem, 60);
  EXPECT_EQ(UseProfile::GetTimeEndUnlimitedItem(GiftType::AddTimeItem), now.AddSeconds(120)) << "a running period grows";

  UseProfile::AddTimeEndUnlimitedItem(GiftType::LightElectricItem, 3600);
  int before = UseProfile::GetNumItem(GiftType::LightElectricItem, 5);
  UseProfile::AddItem(GiftType::LightElectricItem, -1);
  EXPECT_EQ(UseProfile::GetNumItem(GiftType::LightElectricItem, 5), before) << "no spend while unlimited";
  // Checked before the clock moves, so the false answer comes from the item's kind and not from an
  // expired hour.
  UseProfile::AddTimeEndUnlimitedItem(GiftType::IceItem, 3600);
  EXPECT_FALSE(UseProfile::IsUnlimitedItem(GiftType::IceItem)) << "never for the four boosts";
  engine::Clock::Advance(engine::TimeSpan::FromHours(2));
  EXPECT_FALSE(UseProfile::IsUnlimitedItem(GiftType::LightElectricItem));
}

TEST_F(UseProfileTest, TheLinkedIdIsNeverLoggedAndTheSignInCodeStaysOutOfThePreferences) {
  UseProfile::set_LinkedId("player-4711");
  EXPECT_EQ(UseProfile::LinkedId(), "player-4711");
  // Proves that the change was logged at all; without it the loop below would pass on an empty
  // log.
  EXPECT_TRUE(HasLog(engine::LogType::Log, "linked id"));
  for (auto& [type, line] : logs) EXPECT_EQ(line.find("player-4711"), std::string::npos) << line;

  UseProfile::set_AuthCodeGG("code-123");
  EXPECT_EQ(UseProfile::AuthCodeGG(), "code-123");
  EXPECT_FALSE(PlayerPrefs::HasKey(StringHelper::AUTH_CODE_GG));
  struct stat info {};
  // ASSERT stops the test here, since info holds no real mode when stat fails. The 0777 mask drops
  // the file-type bits and leaves the permissions.
  ASSERT_EQ(stat(UseProfile::CredentialPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "readable by the user alone";
  UseProfile::set_AuthCodeGG("");
  EXPECT_EQ(UseProfile::AuthCodeGG(), "");
}

TEST_F(UseProfileTest, TheAdvertsAreToldOfConsentOnlyOnceThePlayerGaveIt) {
  struct Case {
    const char* name;
    int stored;  // -1: no choice stored
    bool consent;
  };
  // GDPRContentValue reads true on a fresh install, so the first row shows that consent needs a
  // stored choice and does not follow from that default.
  const Case cases[] = {{"no choice yet", -1, false}, {"declined", 0, false}, {"given", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous row's choice, so that -1 really means nothing stored.
    PlayerPrefs::DeleteKey(StringHelper::GDPRContentValue);
    if (c.stored >= 0) UseProfile::set_GDPRContentValue(c.stored == 1);
    auto* ads = (new engine::GameObject("Ads"))->AddComponent<AdmobAds>();
    ads->Init();
    EXPECT_EQ(ads->userConsent, c.consent);
    EXPECT_EQ(UseProfile::AdvertisingConsentGiven(), c.consent);
  }
  EXPECT_TRUE(HasLog(engine::LogType::Log, "advertising consent not given; adverts are not personalised"));
}

}  // namespace
