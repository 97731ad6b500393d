// The consent flow: every path answers its caller once, the form is the
// game's own box, the choice reaches the profile and the adverts, and no wait
// is without a limit.
#include "services/TavroUMP.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "services/AdmobAds.h"
#include "services/ServicesTestKit.h"
#include "services/UseProfile.h"
#include "ui/ConfirmBox.h"
#include "engine/canvas/RectTransform.h"

using namespace engine;

namespace {

// Shared ground for the consent tests: the fixture holds the component the flow's waits run on and
// the list of answers its callback received. Tests set the service's behaviour with Settings,
// start the flow with Show and then move time on by frames, so nothing here waits on a real clock.
class TavroUMPTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The host is an ad wrapper rather than a bare component because one test later calls Init on
    // it to see which consent value the adverts receive.
    host = (new GameObject("Host"))->AddComponent<AdmobAds>();
    TavroUMP::routineHost = host;
  }
  // The long default formWait keeps the form's time limit out of tests that don't examine it; with
  // answerDelay 0 the box is expected within two frames.
  void Settings(const std::string& online, const std::string& region, double answerDelay = 0, double formWait = 600) {
    UseServiceSettings(dataDir, {{"online", online},
                                 {"consent", {{"region", region}, {"answerDelay", answerDelay}, {"formWait", formWait}}}});
  }
  // Starts the flow; every answer is kept.
  void Show() {
    // Answers are appended, not overwritten, so a flow that called back twice would show up as a
    // list of two.
    TavroUMP::ShowConsentForm([this](bool ok) { answers.push_back(ok); });
  }
  // Seconds stepped until the flow answered (at most `limit`).
  double StepUntilAnswered(double limit) {
    // Waits for the list to grow, so answers already there on entry don't count. Each step adds
    // 1/60 s, the answering one included: an answer in the 120th step returns about 2.0. Without
    // an answer the result is at least `limit`, so callers must also check the answers.
    double t = 0;
    for (size_t before = answers.size(); answers.size() == before && t < limit; t += 1.0 / 60) Step(1);
    return t;
  }
  ConfirmBox* Box() {
    GameObject* go = TavroUMP::OpenBox();
    // A box that exists but is hidden counts as no box here, while OpenBox alone would still
    // return it.
    return go && go->activeInHierarchy() ? go->GetComponent<ConfirmBox>() : nullptr;
  }
  bool HasLine(LogType type, const std::string& start) {
    // rfind with position 0 can only match at the start of the line, so the tests can leave out
    // the variable tail of a message.
    for (auto& [t, line] : logs)
      if (t == type && line.rfind(start, 0) == 0) return true;
    return false;
  }
  AdmobAds* host = nullptr;
  std::vector<bool> answers;
};

TEST_F(TavroUMPTest, EachPathWithoutAFormAnswersOnceAndAsksTheServiceOnlyWhenItShould) {
  struct Case {
    const char* name;
    const char* online;
    const char* region;
    bool fetchDone;
    bool cmpSwitch;
    bool expected;
    double latestSeconds;  // the answer comes within this time
    bool asked;            // the service was asked
  };
  // A latestSeconds of 0 means the answer must arrive inside the ShowConsentForm call, before any
  // frame. The service error row has to stay last: the log check after the loop relies on its
  // lines, as each round clears the earlier ones.
  const Case cases[] = {
      {"offline", "off", "required", false, true, true, 0, false},
      {"fetch still running", "on", "required", false, true, true, 3.1, false},
      {"switch off", "on", "required", true, false, true, 0.1, false},
      {"not required", "on", "not_required", true, true, true, 0.1, true},
      {"service error", "on", "error", true, true, false, 0.1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings(c.online, c.region);
    // The previous round ended by marking the fetch as done, which would spoil a row that needs it
    // still running.
    RemoteConfigController::Reset();
    PublishRemoteConfig({{TavroUMP::ON_OFF_CMP, c.cmpSwitch}});
    if (c.fetchDone) RemoteConfigController::isFetchDone.store(true);
    answers.clear();
    logs.clear();
    // The request count below reads this log, so an older round's request must not be left in it.
    std::filesystem::remove(dataDir + "/service-log/consent.jsonl");
    Show();
    if (c.latestSeconds == 0) {
      EXPECT_EQ(answers, std::vector<bool>{c.expected}) << "at once";
    } else {
      // One second beyond the allowed time lets a late answer fail on the bound below with its
      // measured time, instead of only as a missing answer.
      double took = StepUntilAnswered(c.latestSeconds + 1);
      EXPECT_LE(took, c.latestSeconds);
      if (c.latestSeconds > 3) {
        EXPECT_GE(took, 2.9) << "the whole wait for the settings";
      }
      EXPECT_EQ(answers, std::vector<bool>{c.expected});
    }
    RemoteConfigController::isFetchDone.store(true);  // a late fetch changes nothing
    // 240 frames are 4 s, longer than the wait of about 3 s for the settings, so a leftover
    // time-out would still fire here and give a second answer.
    Step(240);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Lines("consent", "request").size(), c.asked ? 1u : 0u);
    EXPECT_EQ(TavroUMP::OpenBox(), nullptr);
    EXPECT_FALSE(UseProfile::HasGDPRContentChoice()) << "consent is never assumed";
    EXPECT_FALSE(TavroUMP::IsChooseCMP());
  }
  EXPECT_TRUE(HasLine(LogType::Error, "PelkoUMP > OnConsentInfoUpdated === Error: "));
  Settings("on", "not_required");
  RemoteConfigController::isFetchDone.store(true);
  logs.clear();
  Show();
  Step(2);
  EXPECT_TRUE(HasLine(LogType::Log, "PelkoUMP > OnConsentInfoUpdated === ConsentStatus: NotRequired"));
}

TEST_F(TavroUMPTest, TheFormsChoiceReachesTheProfileTheAdvertsAndTheNextStart) {
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accept" : "decline");
    // The accept round leaves its stored choice and the is_choose_cmp mark behind; the decline
    // round must start without both.
    PlayerPrefs::DeleteAll();
    Settings("on", "required");
    RemoteConfigController::isFetchDone.store(true);
    answers.clear();
    Show();
    Step(2);
    ConfirmBox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->titleText->text, "ADVERTISING CONSENT");
    EXPECT_EQ(box->textYes->text, "Accept");
    EXPECT_EQ(box->textNo->text, "Decline");
    EXPECT_FALSE(box->closeBtn->gameObject()->activeSelf()) << "only a choice closes it";
    EXPECT_TRUE(answers.empty()) << "the flow waits for the player";
    (accept ? box->yesBtn : box->noBtn)->onClick.Invoke();
    Step(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // OpenBox is asked directly, as Box would also return null for a box that is merely hidden.
    EXPECT_EQ(TavroUMP::OpenBox(), nullptr);
    EXPECT_TRUE(TavroUMP::IsChooseCMP());
    EXPECT_EQ(PlayerPrefs::GetInt(TavroUMP::IS_CHOOSE_CMP, 0), 1);
    EXPECT_EQ(UseProfile::AdvertisingConsentGiven(), accept);
    host->Init();
    EXPECT_EQ(host->userConsent, accept);
    auto starts = Lines("ads", "initialize");
    ASSERT_FALSE(starts.empty());
    // The fallback is the opposite of what is expected, so a log entry without the consent field
    // fails too.
    EXPECT_EQ(starts.back().value("consent", !accept), accept);
    EXPECT_TRUE(TavroUMP::RequirePrivacyOptionsForm());

    // The next start goes straight to the service, which asks again.
    PlatformServices::Shutdown();
    RemoteConfigController::Reset();  // no fetch this time: the chosen flow does not wait for it
    answers.clear();
    Show();
    Step(2);
    ASSERT_NE(Box(), nullptr);
    // Accepting in both rounds means that after a decline the stored value has to change from
    // false to true.
    Box()->yesBtn->onClick.Invoke();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(UseProfile::AdvertisingConsentGiven());
  }
}

TEST_F(TavroUMPTest, AnInputScriptAcceptsTheBoxInAHeadlessRun) {
  Settings("on", "required");
  RemoteConfigController::isFetchDone.store(true);
  Show();
  Step(40);  // the box has appeared
  ConfirmBox* box = Box();
  ASSERT_NE(box, nullptr);
  Vector3 corners[4];
  box->yesBtn->GetComponent<RectTransform>()->GetWorldCorners(corners);
  // Corners 0 and 2 lie diagonally opposite, so their mean is the button's centre: x values of 100
  // and 300 give 200.
  Vector2 at{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  std::string x = std::to_string(at.x), y = std::to_string(at.y);
  WriteContent("consent.json", "{\"events\": [{\"frame\": 1, \"touch\": \"down\", \"x\": " + x + ", \"y\": " + y +
                                   "}, {\"frame\": 3, \"touch\": \"up\", \"x\": " + x + ", \"y\": " + y + "}]}");
  ScriptedInput script;
  ASSERT_TRUE(script.LoadJson(testContentDir + "/consent.json"));
  Input::SetScriptedSource(&script);
  // Six frames cover the press at frame 1 and the release at frame 3. The script is a local
  // object, so the input source is cleared before it goes out of scope.
  Step(6);
  Input::SetScriptedSource(nullptr);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(UseProfile::AdvertisingConsentGiven());
  EXPECT_EQ(Lines("consent", "choice").back().value("accepted", false), true);
}

TEST_F(TavroUMPTest, ASecondCallAnswersTheReplacedCallerAndLaterAnswersGoToTheNewOne) {
  // With a delay of 0.5 s the first request is still unanswered when the second call comes two
  // frames later.
  Settings("on", "required", 0.5);
  RemoteConfigController::isFetchDone.store(true);
  std::vector<std::string> heard;
  TavroUMP::ShowConsentForm([&](bool ok) { heard.push_back(std::string("first ") + (ok ? "true" : "false")); });
  Step(2);
  TavroUMP::ShowConsentForm([&](bool ok) { heard.push_back(std::string("second ") + (ok ? "true" : "false")); });
  EXPECT_EQ(heard, std::vector<std::string>{"first true"});
  for (int i = 0; i < 120 && !Box(); ++i) Step(1);
  ASSERT_NE(Box(), nullptr);
  // Declining still gives "second true": the answer says that the game may go on, not that consent
  // was given.
  Box()->noBtn->onClick.Invoke();
  // A further second gives the replaced request time to answer, which must add nothing to the
  // list.
  Step(60);
  EXPECT_EQ(heard, (std::vector<std::string>{"first true", "second true"}));
  EXPECT_FALSE(UseProfile::AdvertisingConsentGiven());
}

TEST_F(TavroUMPTest, AServiceOrFormThatNeverAnswersEndsInTheTimeLimit) {
  // A chosen player skips the settings wait; the service's own answer is late.
  PlayerPrefs::SetInt(TavroUMP::IS_CHOOSE_CMP, 1);
  // The service would answer after 100 s and the limit is 2 s, so only the limit can end this
  // wait. The bounds of 1.9 and 2.1 leave room for frame rounding.
  Settings("on", "required", 100, 2);
  Show();
  double took = StepUntilAnswered(5);
  EXPECT_GE(took, 1.9);
  EXPECT_LE(took, 2.1);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(UseProfile::HasGDPRContentChoice());
  EXPECT_TRUE(HasLine(LogType::Warning, "TavroUMP: the consent service gave no answer in time"));
}

TEST_F(TavroUMPTest, ThePrivacyOptionsFormChangesTheChoiceOrReportsItsError) {
  Settings("on", "not_required");
  std::vector<std::string> errors;
  TavroUMP::ShowPrivacyOptionsForm([&](const std::string& e) { errors.push_back(e); });
  EXPECT_EQ(errors.size(), 1u) << "not required here";
  EXPECT_TRUE(HasLine(LogType::Error, "PelkoUMP > ShowPrivacyOptionsForm === Error: "));

  Settings("on", "required");
  RemoteConfigController::isFetchDone.store(true);
  Show();
  Step(2);
  ASSERT_NE(Box(), nullptr);
  Box()->yesBtn->onClick.Invoke();
  ASSERT_TRUE(UseProfile::AdvertisingConsentGiven());
  ASSERT_TRUE(TavroUMP::RequirePrivacyOptionsForm());
  TavroUMP::ShowPrivacyOptionsForm([&](const std::string& e) { errors.push_back(e); });
  Step(2);
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->titleText->text, "PRIVACY OPTIONS");
  Box()->noBtn->onClick.Invoke();
  EXPECT_FALSE(UseProfile::AdvertisingConsentGiven());
  // Still the single error from the refused first call: a completed choice doesn't call the error
  // callback.
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
