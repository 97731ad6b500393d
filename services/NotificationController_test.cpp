// The come-back reminder: planned on focus loss and quit from the segment's
// seconds and the authored tables, through the translation table, kept in
// notifications.json and delivered while the game runs, on a frozen wall
// clock with a fixed local offset and a back-end that only records.
#include "services/NotificationController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/DataContains.h"
#include "engine/io/File.h"
#include "app/GameController.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "services/SegmentController.h"
#include "services/ServicesTestKit.h"
#include "services/UseProfile.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

// Belongs to the fixture and not to the back-end, so the records carry on when a test installs a
// new back-end after a service shutdown.
struct Shown {
  std::vector<std::string> titles;
  std::vector<int> closed;
};

// Records titles and closed ids through a reference, so the Shown it is given must outlive it. Ids
// and texts passed to Show are dropped; tests read those from the service's entries instead.
class FakeBackEnd : public NotificationBackEnd {
 public:
  explicit FakeBackEnd(Shown& shown) : shown_(shown) {}
  void Show(int, const std::string& title, const std::string&, const std::string&) override {
    shown_.titles.push_back(title);
  }
  void Close(int id) override { shown_.closed.push_back(id); }

 private:
  Shown& shown_;
};

// Each test starts at the same frozen moment with a recording back-end. Time passes only when a
// test moves the clock, and due notifications are looked at when it calls Step.
class NotificationControllerTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // 10:00 local time, two hours ahead of universal time.
    engine::Clock::SetLocalOffset([](const DateTime&) { return TimeSpan(2, 0, 0); });
    engine::Clock::SetUtcNow(DateTime(2026, 3, 10, 8, 0, 0, 0, engine::DateTimeKind::Utc));
    UseServiceSettings(dataDir, nlohmann::json::object());
    UseFakeBackEnd();
  }
  // The focus state belongs to the application and not to the fixture; left unfocused, it would
  // carry over into the next test.
  void TearDown() override {
    engine::Application::SetWindowFocused(true);
    ServicesTest::TearDown();
  }
  // The service owns the back-end it is given, so a new one is made for each call. It has to be
  // called again after PlatformServices::Shutdown.
  void UseFakeBackEnd() { Service().SetBackEnd(std::make_unique<FakeBackEnd>(shown)); }
  // Looked up on each call, because a reference kept across Shutdown would point at the old
  // service.
  LocalNotifications& Service() { return PlatformServices::Get().notifications(); }

  // The root with the translation table, the segment block and the controller on it.
  NotificationController* MakeController(bool isActive, int comeBackSeconds) {
    // The object stays inactive until its components are added and their fields filled, so
    // activation meets a complete root.
    auto* go = new engine::GameObject("GameController");
    go->SetActive(false);
    auto* data = go->AddComponent<DataContains>();
    data->localizationTA = engine::Resources::Load<engine::TextAsset>("Localization/Localization");
    go->AddComponent<GameController>()->dataContains = data;
    auto* segments = go->AddComponent<SegmentController>();
    segments->segments.resize(1);
    // These two values drive the tests: isActive decides whether Initialize goes on, and
    // comeBackSeconds sets the delay and the repeat interval.
    segments->segments[0].notificationData.config = {isActive, comeBackSeconds};
    auto* controller = go->AddComponent<NotificationController>();
    // The authored asset is used, so channel names and titles checked in the tests come from the
    // game's own tables.
    controller->notificationSettings = engine::Resources::Load<NotificationSettings>(NotificationSettings::ASSET_PATH);
    go->SetActive(true);
    // One frame runs before the controller is handed back. Initialize is left to the test, which
    // may first change settings or focus.
    Step(1);
    return controller;
  }
  // The focus is given back first, so that the loss is a real change even when the window is
  // already in the background, as on a second call in a row.
  void LoseFocus() {
    engine::Application::SetWindowFocused(true);
    engine::Application::SetWindowFocused(false);
  }
  static DateTime Local(int day, int hour, int minute, int second = 0) {
    return DateTime(2026, 3, day, hour, minute, second, 0, engine::DateTimeKind::Local);
  }
  Shown shown;
};

// Follows one reminder from planning through a service restart to its delivery and its next
// repeat. The 86400 seconds are exactly one day, which is why the fire time keeps its time of day.
TEST_F(NotificationControllerTest, LeavingAtTenPlansOneDailyReminderForTenTheNextDay) {
  NotificationController* controller = MakeController(true, 86400);
  controller->Initialize();
  ASSERT_TRUE(controller->initialized());
  ASSERT_NE(Service().FindChannel("ReminderChannel"), nullptr);
  EXPECT_EQ(Service().FindChannel("ReminderChannel")->importance, Importance::High);

  // This first loss, at 10:00:00, plans for 10:00:00 the next day. The second one, 40 seconds
  // later, must replace that plan and move it to 10:00:40.
  LoseFocus();
  engine::Clock::Advance(TimeSpan::FromSeconds(40));
  LoseFocus();  // a second time within a minute: counted from the second
  ASSERT_EQ(Service().entries().size(), 1u);
  const LocalNotifications::Entry& entry = Service().entries()[0];
  // The id comes from the position in PendingNotifications, 0 + 1 for the first reminder.
  EXPECT_EQ(entry.id, 1);
  EXPECT_EQ(entry.channel, "ReminderChannel");
  EXPECT_EQ(entry.record.fireTime, Local(11, 10, 0, 40));
  ASSERT_TRUE(entry.record.repeatInterval.has_value());
  EXPECT_EQ(*entry.record.repeatInterval, TimeSpan(1, 0, 0, 0));
  // Through the translation table: one of the three English titles.
  const std::set<std::string> titles = {"The road is waiting", "Your rivals are training", "Today's reward"};
  EXPECT_TRUE(titles.count(entry.record.title)) << entry.record.title;
  // A key prefix left in the text would mean that the translation table did not know the key.
  EXPECT_EQ(entry.record.text.find("NOTIFY_"), std::string::npos) << entry.record.text;

  // Kept for the next start, and delivered while the game runs in the background.
  PlatformServices::Shutdown();
  // The first Service() call after the shutdown builds a new service that reads the kept file. The
  // entry reference taken above belongs to the old one and is not used again.
  UseFakeBackEnd();
  ASSERT_EQ(Service().entries().size(), 1u);
  EXPECT_EQ(Service().entries()[0].record.fireTime, Local(11, 10, 0, 40));
  // Ten seconds before the fire time of 10:00:40. The 15 seconds added below lead to 10:00:45,
  // five seconds past it.
  engine::Clock::SetUtcNow(Local(11, 10, 0, 30).ToUniversalTime());
  Step(2);
  EXPECT_TRUE(shown.titles.empty()) << "not yet due";
  engine::Clock::Advance(TimeSpan::FromSeconds(15));
  Step(2);
  ASSERT_EQ(shown.titles.size(), 1u);
  EXPECT_TRUE(titles.count(shown.titles[0]));
  ASSERT_EQ(Service().entries().size(), 1u);
  EXPECT_TRUE(Service().entries()[0].displayed);
  // The repeat counts from the planned 10:00:40 and not from the delivery at 10:00:45, so the
  // reminder does not drift.
  EXPECT_EQ(Service().entries()[0].fireUtc, Local(12, 10, 0, 40).ToUniversalTime()) << "the daily repeat";
  EXPECT_EQ(Service().CheckScheduledNotificationStatus(1), LocalNotifications::Status::Delivered);
}

// Each case begins with one notification already on the desktop and checks whether leaving clears
// it without planning another.
TEST_F(NotificationControllerTest, FocusLossAndQuitPlanNothingWhenTheyShouldNot) {
  struct Case {
    const char* name;
    bool isActive;
    int comeBackSeconds;
    bool onNotification;
    bool quit;
    size_t left;  // entries left of the one planned beforehand
  };
  // In the first four cases Replan runs and removes the earlier entry, then stops at the switch or
  // at seconds of 0 or less. In the last one Initialize returns before it makes a platform, so
  // leaving touches nothing and the entry stays.
  const std::vector<Case> cases = {
      {"player's switch off", true, 3600, false, false, 0},
      {"player's switch off, at quit", true, 3600, false, true, 0},
      {"no come-back seconds", true, 0, true, false, 0},
      {"negative come-back seconds", true, -60, true, true, 0},
      {"segment turns notifications off", false, 3600, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop shares one fixture, so the previous root, the focus and the kept file are all reset
    // by hand. Without that, an old controller or entry would be counted in the next case.
    if (auto* previous = engine::GameObject::Find("GameController")) engine::DestroyImmediate(previous);
    engine::Application::SetWindowFocused(true);
    std::filesystem::remove(dataDir + "/" + LocalNotifications::FILE_NAME);
    UseServiceSettings(dataDir, nlohmann::json::object());
    UseFakeBackEnd();
    // Assigned in place: the back-end installed just above holds a reference to this same object.
    shown = {};
    LocalNotifications::Record earlier;
    earlier.title = "earlier";
    earlier.fireTime = Local(10, 9, 0);  // already due: on the desktop at the next frame
    Service().SendNotificationWithExplicitID(earlier, "DefaultChannel", 7);
    // Set before Initialize, which already plans when the switch is on.
    UseProfile::set_OnNotification(c.onNotification);
    NotificationController* controller = MakeController(c.isActive, c.comeBackSeconds);
    // The frame inside MakeController delivered the 9:00 entry, as the clock stands at 10:00. No
    // controller platform exists yet that could dismiss it.
    ASSERT_EQ(shown.titles, std::vector<std::string>{"earlier"});
    engine::Application::SetWindowFocused(false);  // in the background: it stays displayed
    controller->Initialize();
    EXPECT_EQ(controller->initialized(), c.isActive);
    // The quit branch reaches the controller through the world's broadcast with the window already
    // in the background, so the quit handler is tested apart from focus loss.
    if (c.quit)
      engine::World::Get().BroadcastApplicationQuit();
    else
      LoseFocus();
    EXPECT_EQ(Service().entries().size(), c.left);
    if (c.left == 0) {
      EXPECT_EQ(shown.closed, std::vector<int>{7}) << "the displayed one is dismissed";
    }
  }
}

// Uses tables built in memory with localisation off, so the "{0}" replacement shows directly in
// the planned title and text.
TEST_F(NotificationControllerTest, UntranslatedTitlesShowAVariantChosenAtEveryPlanning) {
  NotificationController* controller = MakeController(true, 600);
  auto settings = std::make_unique<NotificationSettings>();
  auto database = std::make_unique<NotificationDatabase>();
  NotificationData entry;
  entry.id = NotificationID::ComebackGame;
  entry.title = "Ride {0}";
  entry.text = "Race {0} of {0}";
  // The default-made entry has the id Default and must be skipped; planning it too would make two
  // entries below.
  database->notifications = {NotificationData{}, entry};  // only the come-back entry is planned
  settings->notificationChannelDatabase = controller->notificationSettings->notificationChannelDatabase;
  settings->notificationDatabase = database.get();
  settings->isLocalize = false;
  // Has to happen before Initialize, which registers the channels through these settings and plans
  // from them.
  controller->notificationSettings = settings.get();
  controller->Initialize();
  std::set<std::string> seen;
  // Thirty plannings make it next to impossible for a fair draw among three variants to give the
  // same one each time, which the last check relies on.
  for (int i = 0; i < 30; ++i) {
    LoseFocus();
    ASSERT_EQ(Service().entries().size(), 1u);
    const auto& record = Service().entries()[0].record;
    EXPECT_FALSE(record.repeatInterval.has_value()) << "the entry does not repeat";
    // "Ride " is five characters long, so "Ride 2" leaves "2".
    std::string variant = record.title.substr(5);
    EXPECT_TRUE(variant == "1" || variant == "2" || variant == "3") << record.title;
    // Title and text must carry the same variant, and both places in the text must be filled.
    EXPECT_EQ(record.text, "Race " + variant + " of " + variant);
    seen.insert(variant);
  }
  EXPECT_GT(seen.size(), 1u);
}

// The reminder is planned on leaving but falls due after the player has come back. The
// controller's platform then closes it, while the repeat stays planned.
TEST_F(NotificationControllerTest, AReminderArrivingWhileThePlayerIsInTheGameIsDismissedAtOnce) {
  NotificationController* controller = MakeController(true, 60);
  controller->Initialize();
  LoseFocus();
  engine::Application::SetWindowFocused(true);
  // One second past the 60-second delay, so the reminder is due in the next frame.
  engine::Clock::Advance(TimeSpan::FromSeconds(61));
  Step(1);
  ASSERT_EQ(shown.titles.size(), 1u);
  EXPECT_EQ(shown.closed, std::vector<int>{1});
  ASSERT_EQ(Service().entries().size(), 1u) << "still planned: it repeats";
  EXPECT_FALSE(Service().entries()[0].displayed);

  // Once the controller is gone, nothing dismisses it.
  engine::DestroyImmediate(controller->gameObject());
  engine::Application::SetWindowFocused(false);
  engine::Application::SetWindowFocused(true);
  // Now 122 seconds after planning, past the repeat due at 120. It is shown, and the count of
  // closed ones stays at 1.
  engine::Clock::Advance(TimeSpan::FromSeconds(61));
  Step(1);
  EXPECT_EQ(shown.titles.size(), 2u);
  EXPECT_EQ(shown.closed.size(), 1u);
}

// Drives the platform adapter directly, without a controller, to fix what scheduling does for an
// unset, a planned and a delivered id.
TEST_F(NotificationControllerTest, ThePlatformUpdatesPlannedIdsCancelsDeliveredOnesAndIgnoresOthers) {
  AndroidNotificationPlatform platform(Service());
  platform.DefaultChannelId = "DefaultChannel";
  auto typed = platform.CreateTypedNotification();
  EXPECT_EQ(typed->Channel(), "DefaultChannel");
  EXPECT_EQ(platform.CreateNotification()->Channel(), "");
  // A badge number without a value is stored as -1 in the record.
  typed->set_BadgeNumber(std::nullopt);
  EXPECT_EQ(typed->record().number, -1);
  typed->set_FireTime(Local(10, 12, 0));
  typed->set_RepeatInterval(TimeSpan(1, 0, 0));
  platform.ScheduleNotification(*typed);
  EXPECT_TRUE(Service().entries().empty()) << "no id, nothing planned";

  typed->set_Id(3);
  typed->set_Title("first");
  // Passed once as the INotification that the controller works with and once as the typed object;
  // both must reach the same entry.
  platform.ScheduleNotification(static_cast<INotification&>(*typed));
  typed->set_Title("second");
  platform.ScheduleNotification(*typed);
  ASSERT_EQ(Service().entries().size(), 1u);
  EXPECT_EQ(Service().entries()[0].record.title, "second") << "a planned id is updated";

  engine::Application::SetWindowFocused(false);  // in the background: it stays displayed
  // One minute past the fire time of 12:00, so the next frame delivers it. With the hourly
  // interval it stays scheduled for 13:00.
  engine::Clock::SetUtcNow(Local(10, 12, 1).ToUniversalTime());
  Step(1);
  ASSERT_EQ(Service().CheckScheduledNotificationStatus(3), LocalNotifications::Status::Delivered);
  ASSERT_TRUE(Service().entries()[0].scheduled) << "hourly";
  // Scheduling a delivered id again ends its repeat but leaves the entry, because the notification
  // is still displayed.
  platform.ScheduleNotification(*typed);
  ASSERT_EQ(Service().entries().size(), 1u);
  EXPECT_FALSE(Service().entries()[0].scheduled) << "a delivered id is cancelled, not planned again";
  EXPECT_TRUE(shown.closed.empty()) << "still on the desktop";
}

// The first half restarts the service after two days, the second half restarts it on a file that
// cannot be parsed.
TEST_F(NotificationControllerTest, ARestartCountsWhatFellDueMeanwhileAsDeliveredAndKeepsABrokenFileAsItIs) {
  LocalNotifications::Record once, daily;
  once.fireTime = Local(10, 11, 0);
  daily.fireTime = Local(10, 11, 0);
  daily.repeatInterval = TimeSpan(1, 0, 0, 0);
  Service().SendNotificationWithExplicitID(once, "DefaultChannel", 1);
  Service().SendNotificationWithExplicitID(daily, "DefaultChannel", 2);
  engine::Clock::SetUtcNow(Local(12, 9, 0).ToUniversalTime());  // two days later, the game closed
  PlatformServices::Shutdown();
  UseFakeBackEnd();
  // The one-time entry fell due while the service was down and is dropped. The daily one, due at
  // 11:00 on day 10, skips the runs missed on days 10 and 11 and is next due at 11:00 on day 12,
  // since it is now 9:00 that day.
  ASSERT_EQ(Service().entries().size(), 1u);
  EXPECT_EQ(Service().entries()[0].id, 2);
  EXPECT_EQ(Service().entries()[0].fireUtc, Local(12, 11, 0).ToUniversalTime());
  Step(2);
  EXPECT_TRUE(shown.titles.empty()) << "nothing shown late";

  PlatformServices::Shutdown();
  // The array and the object are never closed, so parsing fails at the end of the text.
  const std::string broken = "{\"notifications\": [";
  // Written while no service is running, and the temporary stream closes at the end of the
  // statement, so the next Service() call reads the whole text.
  std::ofstream(dataDir + "/" + LocalNotifications::FILE_NAME) << broken;
  // This call starts the service, so the warning looked for below is in the log only after it.
  EXPECT_TRUE(Service().entries().empty());
  bool warned = false;
  for (auto& [type, line] : logs) warned |= line.find("cannot be read; it is kept as it is") != std::string::npos;
  EXPECT_TRUE(warned);
  // What the file may still hold is not written over with less.
  Service().SendNotificationWithExplicitID(once, "DefaultChannel", 3);
  std::string kept;
  // The new entry was accepted by the service, yet the file must still match the broken text byte
  // for byte.
  ASSERT_TRUE(engine::ReadFile(dataDir + "/" + LocalNotifications::FILE_NAME, kept));
  EXPECT_EQ(kept, broken);
}

}  // namespace
