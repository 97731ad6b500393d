/*
 * Checks the error texts, the one-time login signal, the replay of configuration reloads and the
 * account links. The streams and the stored profile are static state shared by the tests, so the
 * fixture puts the login flag and the context back after each one. The reload history is not put
 * back, and its test allows for that. The error tests need no fixture because they build their own
 * objects.
 */
#include "services/TavroObservable.h"

#include <gtest/gtest.h>

#include <thread>

#include "services/Context.h"
#include "services/TavroError.h"

class TavroObservableTest : public ::testing::Test {
 protected:
  // Without this a login flag left true would make the next LoginAndDataSuccessSubject signal at
  // once, and a stored profile would leak into later tests.
  void TearDown() override {
    TavroObservable::LoginSuccess.SetValue(false);
    Context::Reset();
  }
};

TEST(TavroErrorTest, PrintsItsCodeMessageAndDetails) {
  struct Case {
    TavroErrorCode code;
    std::optional<TavroError::Details> details;
    const char* text;
    const char* report;
  };
  // The rows cover absent, filled and empty details and a number outside the enum. Key "b" has no
  // texts: the line still shows "b: " followed by " | ", hence the two spaces, while the report
  // gets no line for it. An empty map differs from an absent one in ToString alone.
  std::vector<Case> cases = {
      {TavroErrorCode::ServerDown, std::nullopt, "VimbroError(ServerDown, M)", "M"},
      {TavroErrorCode::NotLogin, TavroError::Details{{"k", {"P", "Q"}}}, "VimbroError(NotLogin, M - Details: k: P, Q | )",
       "M\nk: P\nk: Q"},
      {TavroErrorCode::Unknown, TavroError::Details{{"a", {"1", "2"}}, {"b", {}}},
       "VimbroError(Unknown, M - Details: a: 1, 2 | b:  | )", "M\na: 1\na: 2"},
      {static_cast<TavroErrorCode>(77), std::nullopt, "VimbroError(77, M)", "M"},
      {TavroErrorCode::UpdateRequire, TavroError::Details{}, "VimbroError(UpdateRequire, M - Details: )", "M"},
  };
  for (auto& c : cases) {
    TavroError e;
    e.Error = c.code;
    e.ErrorMessage = "M";
    e.ErrorDetails = c.details;
    EXPECT_EQ(e.ToString(), c.text);
    EXPECT_EQ(e.GenerateErrorReport(), c.report);
  }
}

TEST(TavroErrorTest, EveryCodeHasItsNumberAndTheExceptionCarriesTheError) {
  std::vector<std::pair<TavroErrorCode, int>> codes = {
      {TavroErrorCode::Success, 0},         {TavroErrorCode::Unknown, 1},
      {TavroErrorCode::UnknownSource, 2},   {TavroErrorCode::ServerDown, -1},
      {TavroErrorCode::InvalidBuild, 1001}, {TavroErrorCode::AccountBanned, 1002},
      {TavroErrorCode::MultiDeviceOnline, 1003}, {TavroErrorCode::FACEBOOK_ALREADY_LINK, 1004},
      {TavroErrorCode::CheckInternet, 1005}, {TavroErrorCode::Logining, 1006},
      {TavroErrorCode::NotLogin, 1007},     {TavroErrorCode::UpdateRequire, 1008}};
  // The numbers are pinned because they are the values a reply carries. A code left out of the
  // name switch would come back as its number, so the inequality shows that it has a case.
  for (auto [code, number] : codes) {
    EXPECT_EQ(static_cast<int>(code), number);
    EXPECT_NE(TavroErrorCodeName(code), std::to_string(number));  // each has its own name
  }
  EXPECT_EQ(static_cast<int>(CantConnectCode::FacebookError), 5);

  TavroError banned;
  banned.Error = TavroErrorCode::AccountBanned;
  banned.ErrorMessage = "banned";
  try {
    throw TavroException(banned);
  } catch (const TavroException& e) {
    // The text of what() was copied from the message when the exception was built, before the
    // error was moved into its member.
    EXPECT_STREQ(e.what(), "banned");
    EXPECT_EQ(e.ErrorCode(), TavroErrorCode::AccountBanned);
    EXPECT_EQ(e.Error().ErrorMessage, "banned");
  }
  EXPECT_EQ(FennickErrorCodes::GetErrorCode([] {}, CantConnectCode::NoInternet), "");
}

TEST(TavroErrorTest, EachThreadReportsWithItsOwnScratchText) {
  TavroError a, b;
  a.ErrorMessage = "first";
  a.ErrorDetails = TavroError::Details{{"x", {"1"}}};
  b.ErrorMessage = "second";
  std::string fromThread;
  // Both threads build reports at the same time; with one shared buffer the two texts could mix or
  // the string could be corrupted.
  std::thread t([&] {
    for (int i = 0; i < 200; ++i) fromThread = b.GenerateErrorReport();
  });
  std::string here;
  for (int i = 0; i < 200; ++i) here = a.GenerateErrorReport();
  // The join must come before fromThread is read, since the other thread writes it until then.
  t.join();
  EXPECT_EQ(here, "first\nx: 1");
  EXPECT_EQ(fromThread, "second");
}

TEST_F(TavroObservableTest, LoginAndDataSuccessSignalsOnceAtOnceOrAtTheFirstLogin) {
  int before = 0, ended = 0;
  TavroObservable::LoginAndDataSuccessSubject().Subscribe([&](const Unit&) { ++before; }, [&] { ++ended; });
  EXPECT_EQ(before, 0);
  // True, false, true: the first true gives the signal and ends the stream, so the second true
  // adds nothing and both counters stay at 1.
  TavroObservable::LoginSuccess.SetValue(true);
  TavroObservable::LoginSuccess.SetValue(false);
  TavroObservable::LoginSuccess.SetValue(true);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(ended, 1);

  int after = 0;
  // The flag is still true here, so the signal arrives during Subscribe.
  TavroObservable::LoginAndDataSuccessSubject().Subscribe([&](const Unit&) { ++after; });
  EXPECT_EQ(after, 1);
  // A null stream converts to false, which is how a caller can tell that there is nothing to
  // subscribe to.
  EXPECT_FALSE(TavroObservable::LoginSubject());
  EXPECT_FALSE(TavroServices::LoginSequence(true));
}

TEST_F(TavroObservableTest, ConfigReloadsReplayToLateSubscribers) {
  // Reloads sent earlier in the same process are replayed too, so the count is taken first: with 3
  // already kept, the new subscriber hears 5.
  size_t already = TavroObservable::TavroConfigReload.replayCount();
  TavroObservable::TavroConfigReload.OnNext(Unit{});
  TavroObservable::TavroConfigReload.OnNext(Unit{});
  size_t heard = 0;
  TavroObservable::TavroConfigReload.Subscribe([&](const Unit&) { ++heard; });
  EXPECT_EQ(heard, already + 2);
}

TEST_F(TavroObservableTest, AccountLinksReadTheStoredProfile) {
  struct Case {
    const char* name;
    std::function<void(ProfileModel&)> set;
    bool fb, google, gameCenter, apple;
  };
  std::vector<Case> cases = {
      {"none", [](ProfileModel&) {}, false, false, false, false},
      {"facebook", [](ProfileModel& p) { p.FacebookId = "f"; }, true, false, false, false},
      {"google", [](ProfileModel& p) { p.GoogleId = "g"; }, false, true, false, false},
      {"game center", [](ProfileModel& p) { p.GameCenterId = "c"; }, false, false, true, false},
      {"apple only", [](ProfileModel& p) { p.AppleId = "a"; }, false, false, false, true},
  };
  // With nothing stored the accessor must still give a profile that can be read, one with empty
  // ids.
  EXPECT_FALSE(TavroServices::IsVerified());  // no stored profile
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh profile for each row keeps the id set by one row from counting in the next.
    auto profile = std::make_shared<ProfileModel>();
    c.set(*profile);
    Context::set_CurrentUserPlayfabProfile(profile);
    EXPECT_EQ(TavroServices::IsFBLinked(), c.fb);
    EXPECT_EQ(TavroServices::IsGoogleLinked(), c.google);
    EXPECT_EQ(TavroServices::IsGameCenterLinked(), c.gameCenter);
    EXPECT_EQ(TavroServices::IsAppleLinked(), c.apple);
    EXPECT_EQ(TavroServices::IsVerified(), c.fb || c.google || c.gameCenter || c.apple);
  }
}
