/*
 * Plays the start-up sequence of its scene. Start launches one routine that initializes the
 * services, loads the settings and then awaits the shows one after another. A show fades in
 * through the shared curtain, plays a video or waits for its view time, may sign in and display a
 * touch prompt, and fades out. After the last show the game data is loaded, the settings are
 * applied and the next scene is opened.
 */
#include "app/UI_Initialize.h"

#include <algorithm>

#include "app/BugFix.h"
#include "app/GameData.h"
#include "app/GameRealtimeManager.h"
#include "app/GameSetting.h"
#include "app/NetHelper.h"
#include "core/AudioController.h"
#include "core/BusyIcon.h"
#include "core/CTime.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIMovie.h"
#include "race/GamePlaying.h"
#include "race/GameServiceHelper.h"
#include "race/LeaderboardHelper.h"
#include "services/IGAWorksHelper.h"
#include "ui/UI_Curtain.h"
#include "ui/UI_Wait.h"

REGISTER_COMPONENT(UI_Initialize);

namespace {
float GameStep() {
  CTime* clock = CTime::instance();
  // Without a clock the step is zero, so a timed fade makes no progress in that frame.
  return clock ? clock->deltaTime() : 0.0f;
}
}  // namespace

void UI_Initialize::Awake() {
  UI_BasicMonitor::Awake();
  engine::QualitySettings::SetQualityLevel(8);
  // An almost invisible label drawn over every pass.
  auto* dot = gameObject()->AddComponent<engine::ScreenText>();
  dot->text = ".";
  dot->color = _bugMovieColor;
}

void UI_Initialize::Start() { StartCoroutine(StartRoutine()); }

void UI_Initialize::OnBack() {
  UI_BasicMonitor::OnBack();
  // The back key quits only while _back is set, and the realtime manager carries out the quit.
  if (_back)
    if (GameRealtimeManager* manager = GameRealtimeManager::instance()) manager->ApplicationQuit();
}

engine::Routine UI_Initialize::StartRoutine() {
  GameServiceHelper::Initialize();
  if (LeaderboardHelper* leaderboards = LeaderboardHelper::instance()) leaderboards->Initialize();
  if (IGAWorksHelper* events = IGAWorksHelper::instance()) events->Initialize();
  GameSetting* setting = GameSetting::Current();
  if (setting) setting->Load();
  if (BusyIcon* busy = BusyIcon::instance()) busy->Hide();
  GameData* data = GameData::instance.get();
  if (UI_version && data) UI_version->set_text(data->version_versionCode());
  _curtain = UI_Curtain::Show_1(this);

  Show* previous = nullptr;
  for (Show& show : shows) {
    // A show passed over here does not become the previous one, so the first show that really
    // plays still counts as first.
    if ((show.skippable && skip) || !show.playsHere()) continue;
    co_await PlayShow(show, previous, previous == nullptr);
    previous = &show;
  }

  // Both calls come before the game data is loaded, so whatever they change in the stored data is
  // already in place when Load reads it.
  BugFix::_160502_ModifyDataByGuestUserNameToDataByGuestID();
  BugFix::_160502_ModifyDataByUserNameToDataByID();
  if (data) data->Load();
  if (setting) setting->Apply();
  if (GamePlaying* request = GamePlaying::instance()) request->Initialize();
  // Set before the delay, so it reports the end of the shows and the loading, not the change of
  // scene.
  _finished = true;

  co_await engine::Seconds(changeResolutionPostDelay);
  // An empty name stays in this scene.
  if (!nextLoadLevelName.empty()) engine::SceneManager::LoadScene(nextLoadLevelName);
}

engine::Routine UI_Initialize::PlayShow(Show& show, Show* previous, bool first) {
  _played.push_back(show.name);
  // The opening show fades in from black whatever colour it was given; the colour is written into
  // the show itself and stays there.
  if (first) show.fadeInColor = engine::Color::black();
  if (show.target) show.target->SetActive(true);
  // The new target is active until the end of a frame before the old one is hidden, so no frame
  // shows neither of them.
  co_await engine::EndOfFrame();
  if (previous && previous->target) previous->target->SetActive(false);

  if (_curtain) {
    _curtain->set_color(show.fadeInColor);
    if (show.fadeInTime > 0) co_await _curtain->Fade_10_Process(show.fadeInTime, 0, nullptr);
  }

  // A show marked as video but without a target or a movie in it falls through to the sound and
  // the timed wait.
  engine::UIMovie* movie = show.isVideo && show.target ? show.target->GetComponentInChildren<engine::UIMovie>() : nullptr;
  if (movie) {
    movie->Play();
    while (movie->isPlaying()) co_await engine::NextFrame();
  } else {
    if (!show.audioID.empty())
      if (AudioController* sound = AudioController::instance()) sound->Play(show.audioID, nullptr);
    co_await engine::Seconds(show.viewTime);
  }

  if (show.login) {
    UI_Wait* busy = UI_Wait::Show(nullptr, 0);
    co_await SignIn();
    // The wait window may have been closed by something else during the sign-in, so it is tested
    // before closing.
    if (!UI::IsNullOrClose(busy)) busy->Close();
  }

  if (engine::UISprite* prompt = show.touchScreen.get()) {
    // Made transparent before it is activated, so the prompt does not flash at full strength
    // before its fade.
    prompt->set_color({1, 1, 1, 0});
    prompt->gameObject()->SetActive(true);
    co_await FadeTouchScreen(prompt, show.touchScreenFadeInOutTime, 1);
    _back = true;
    _touch = true;
    if (IGAWorksHelper* events = IGAWorksHelper::instance()) events->AdbrixFirstTimeExperience("touch_screen");
    _back = false;
    co_await FadeTouchScreen(prompt, show.touchScreenFadeInOutTime, 0);
    prompt->gameObject()->SetActive(false);
  }

  if (_curtain) {
    _curtain->set_color(show.fadeOutColor);
    if (show.fadeOutTime > 0) co_await _curtain->Fade_01_Process(show.fadeOutTime, 0, nullptr);
  }
}

engine::Routine UI_Initialize::FadeTouchScreen(engine::UISprite* prompt, float time, float to) {
  // The reference is tested on every pass because the sprite can go away while the routine waits
  // for a frame.
  engine::Ref<engine::UISprite> keep(prompt);
  float sign = to > 0 ? 1.0f : -1.0f;
  while (keep && (sign > 0 ? keep->color().a < 1 : keep->color().a > 0)) {
    engine::Color c = keep->color();
    // With a time of 0.5 s, a step of 0.1 s moves the alpha by 0.2. A time of zero or less jumps
    // to the target in one pass.
    c.a = time > 0 ? std::clamp(c.a + sign * GameStep() / time, 0.0f, 1.0f) : to;
    keep->set_color(c);
    co_await engine::NextFrame();
  }
}

// Repeated until it succeeds, but given up after the login time-out: the
// game service of this build reports "not signed in" at once and never
// again, which would otherwise hold the show for ever.
engine::Routine UI_Initialize::SignIn() {
  _signingIn = true;
  float waited = 0;
  // One total covers all attempts and both waits below, so repeated failures cannot extend the
  // time-out.
  auto timedOut = [&waited] { return waited >= NetHelper::LOGIN_TIME_OUT; };
  while (!timedOut()) {
    _loginArrived = false;
    // The answer can arrive after this component is gone; the callbacks test this reference before
    // they touch its members.
    engine::Ref<UI_Initialize> self(this);
    if (GameServiceHelper::gameServiceType() < 2) {
      GameServiceHelper::Login([self](bool result) {
        if (!self) return;
        self->_loginResult = result;
        self->_loginArrived = true;
      });
    } else if (_loginCallFunction) {
      // Login has already been requested for this service type, so a further attempt only reads
      // the current state and has its answer at once.
      _loginResult = GameServiceHelper::isAuthenticated();
      _loginArrived = true;
    } else {
      _loginCallFunction = true;
      GameServiceHelper::Login([self](bool result) {
        // The first answer goes to the waiting routine. If it was a failure and a later one
        // succeeds, the game data is restarted instead, and this happens once because the stored
        // result then turns true.
        if (_loginFirstOnResult) {
          _loginFirstOnResult = false;
          _loginFirstResult = result;
          if (!self) return;
          self->_loginResult = result;
          self->_loginArrived = true;
        } else if (!_loginFirstResult && result) {
          _loginFirstResult = true;
          if (GameData* data = GameData::instance.get()) data->Restart(true, false, true);
        }
      });
    }
    while (!_loginArrived && !timedOut()) {
      co_await engine::NextFrame();
      waited += engine::Time::deltaTime();
    }
    if (_loginArrived && _loginResult) break;
    _loginArrived = false;
    // A failed attempt is not repeated at once: the routine waits here until another answer
    // arrives or the time runs out.
    while (!_loginArrived && !timedOut()) {
      co_await engine::NextFrame();
      waited += engine::Time::deltaTime();
    }
  }
  _signingIn = false;
}
