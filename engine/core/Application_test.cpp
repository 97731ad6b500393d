/*
 * Checks the language lookup, the pause and focus reports, and the way a quit ends a run. The
 * locale tests call Application directly, with the environment swapped for each case. The life
 * tests drive it through scripted input, direct window reports, a headless run and SDL events,
 * while a LifeRecorder component writes what it is told into static fields. Those fields outlive a
 * test, so the fixtures clear them before use.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

TEST(ApplicationTest, LocaleGivesTheLanguageName) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // "KO_kr" covers the lowering of case, and "sr_RS@latin" a modifier after the territory.
  // "vie_VN" shows that the whole code must match, since its first two letters alone would give
  // Vietnamese.
  for (Case c : {Case{"vi_VN.UTF-8", "Vietnamese"}, Case{"ja_JP.eucJP", "Japanese"}, Case{"de", "German"},
                 Case{"pt_BR", "Portuguese"}, Case{"sr_RS@latin", "SerboCroatian"}, Case{"KO_kr.UTF-8", "Korean"},
                 Case{"C", "English"}, Case{"C.UTF-8", "English"}, Case{"POSIX", "English"}, Case{"xx_YY", "English"},
                 Case{"", "English"}, Case{"vie_VN", "English"}})
    EXPECT_EQ(Application::LanguageOfLocale(c.locale), c.language) << c.locale;
}

// Sets the three locale variables for one case and puts the old values back.
class LocaleEnvironment {
 public:
  // A null argument unsets the variable, while "" sets it to an empty string; the cases need both,
  // as the lookup skips either.
  LocaleEnvironment(const char* all, const char* messages, const char* lang) {
    Set("LC_ALL", all);
    Set("LC_MESSAGES", messages);
    Set("LANG", lang);
  }
  ~LocaleEnvironment() {
    for (auto& [name, value] : saved_)
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
  }

 private:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned. nullopt records that the variable was unset, so the destructor unsets it again.
    // The array has room for exactly the three calls of the constructor.
    saved_[count_++] = {name, old ? std::optional<std::string>(old) : std::nullopt};
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  std::pair<const char*, std::optional<std::string>> saved_[3];
  int count_ = 0;
};

TEST(ApplicationTest, SystemLanguageTakesTheFirstSetLocaleVariable) {
  struct Case {
    const char *all, *messages, *lang, *language;
  };
  for (Case c : {Case{"fr_FR.UTF-8", "de_DE.UTF-8", "vi_VN.UTF-8", "French"},
                 Case{nullptr, "de_DE.UTF-8", "vi_VN.UTF-8", "German"}, Case{"", "", "vi_VN.UTF-8", "Vietnamese"},
                 Case{nullptr, nullptr, "C", "English"}, Case{nullptr, nullptr, nullptr, "English"}}) {
    // Must be a named object: it has to live until the expectation below has read the variables,
    // and it restores them before the next case starts.
    LocaleEnvironment env(c.all, c.messages, c.lang);
    EXPECT_EQ(Application::systemLanguage(), c.language)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace engine

// ------------------------------------------------------------ pause and quit

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Content.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/GLTest.h"

namespace engine {
namespace {

// Keeps every pause report and counts the quit hooks.
class LifeRecorder : public Component {
 public:
  // Static so that a test can read the reports even when the component was created by loading a
  // scene and the test holds no pointer to it.
  static inline std::vector<bool> pauses;
  static inline std::vector<bool> focus;
  static inline int quits = 0;
  // The frame in which Update asks to quit; -1 is the setting for tests that do not quit this way.
  static inline int quitAtFrame = -1;
  static inline int framesAtQuit = -1;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void OnApplicationFocus(bool focused) override { focus.push_back(focused); }
  void OnApplicationQuit() override {
    ++quits;
    // Notes the frame count at the time of the hook, from which a test can tell how far the loop
    // ran.
    framesAtQuit = Time::frameCount();
  }
  void Update() override {
    if (Time::frameCount() == quitAtFrame) Application::Quit();
  }
};
REGISTER_COMPONENT(LifeRecorder);

class ApplicationLifeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LifeRecorder::pauses.clear();
    LifeRecorder::focus.clear();
    LifeRecorder::quits = 0;
    LifeRecorder::quitAtFrame = -1;
    LifeRecorder::framesAtQuit = -1;
  }
};

TEST_F(ApplicationLifeTest, AnInputScriptPausesAndResumesOnceForEachChange) {
  (new GameObject("Recorder"))->AddComponent<LifeRecorder>();
  // Each state is sent twice in a row, so a report for every event, rather than for every change,
  // would make the lists below longer.
  WriteContent("pause.json", R"({"events": [{"frame": 2, "pause": true}, {"frame": 3, "pause": true},
      {"frame": 5, "pause": false}, {"frame": 6, "pause": false}, {"frame": 7, "pause": true}]})");
  ScriptedInput script;
  ASSERT_TRUE(script.LoadJson(testContentDir + "/pause.json"));
  Input::SetScriptedSource(&script);
  Step(3);
  EXPECT_EQ(LifeRecorder::pauses, std::vector<bool>({true}));
  EXPECT_TRUE(Application::isPaused());
  Step(5);
  // Five events, three changes: paused at 2, resumed at 5 and paused again at 7; those at 3 and 6
  // repeat the current state.
  EXPECT_EQ(LifeRecorder::pauses, std::vector<bool>({true, false, true}));
  // The script is a local object, so the input must let go of it before the test returns.
  Input::SetScriptedSource(nullptr);
}

TEST_F(ApplicationLifeTest, AnInputScriptTakesTheFocusAwayAndBackAndEachChangeIsToldOnce) {
  (new GameObject("Recorder"))->AddComponent<LifeRecorder>();
  std::vector<bool> told;
  // The handler refers to the local vector, so it must not be called once this test has ended.
  Application::focusChanged().Add([&](bool focused) { told.push_back(focused); });
  WriteContent("focus.json", R"({"events": [{"frame": 1, "focus": false}, {"frame": 2, "focus": false},
      {"frame": 4, "focus": true}, {"frame": 5, "focus": true}]})");
  ScriptedInput script;
  ASSERT_TRUE(script.LoadJson(testContentDir + "/focus.json"));
  Input::SetScriptedSource(&script);
  Step(3);
  EXPECT_FALSE(Application::windowFocused());
  EXPECT_TRUE(Application::isPaused()) << "an unfocused window pauses";
  Step(3);
  Input::SetScriptedSource(nullptr);
  // Four events give two changes, and both the component and the event's handler must have heard
  // exactly those.
  EXPECT_EQ(LifeRecorder::focus, std::vector<bool>({false, true}));
  EXPECT_EQ(told, std::vector<bool>({false, true})) << "after the components, once per change";
  EXPECT_FALSE(Application::isPaused());
}

TEST_F(ApplicationLifeTest, AMinimisedOrUnfocusedWindowIsPaused) {
  (new GameObject("Recorder"))->AddComponent<LifeRecorder>();
  struct Report {
    bool minimise;  // else focus
    bool value;
    bool paused;
  };
  // Minimising also takes the focus; the game resumes only when both are back.
  const Report reports[] = {{false, false, true}, {true, true, true}, {true, false, true},
                            {false, true, false}, {true, true, true}, {true, false, false}};
  for (const Report& r : reports) {
    if (r.minimise)
      Application::SetWindowMinimised(r.value);
    else
      Application::SetWindowFocused(r.value);
    EXPECT_EQ(Application::isPaused(), r.paused);
  }
  // Six reports make four changes. Losing the focus pauses; minimising and restoring change
  // nothing while the focus is away; its return resumes. The last two reports then pause and
  // resume through minimising alone.
  EXPECT_EQ(LifeRecorder::pauses, std::vector<bool>({true, false, true, false}));
}

TEST_F(ApplicationLifeTest, QuitEndsTheHeadlessLoopAfterItsFrameAndRunsTheQuitHooksOnce) {
  WriteContent("Scenes/Quitting.json", R"({"objects": [{"name": "Recorder", "components": [{"type": "LifeRecorder"}]}]})");
  UseTestContent();
  // Far below the 100 frames allowed, so a loop that ignored the request would show up in
  // framesAtQuit.
  LifeRecorder::quitAtFrame = 4;
  RunOptions options;
  options.headless = true;
  options.frames = 100;
  options.firstScene = "Quitting";
  options.seedGiven = true;
  EXPECT_EQ(Engine::RunHeadless(options), 0);
  EXPECT_EQ(LifeRecorder::framesAtQuit, 4) << "the frame that asked to quit was the last";
  EXPECT_EQ(LifeRecorder::quits, 1);
  // Asks again after the run has ended; neither this nor the explicit shutdown may raise the count
  // above one.
  Application::Quit();
  Engine::Shutdown();
  EXPECT_EQ(LifeRecorder::quits, 1) << "a second shutdown runs no hook";
}

// The window runner's event pass against a real (hidden, off-screen) window.
class GLWindowEventsTest : public GLTest {
 protected:
  GLWindowEventsTest() : GLTest(64, 64) {}
  void SetUp() override {
    GLTest::SetUp();
    LifeRecorder::pauses.clear();
    LifeRecorder::focus.clear();
  }
  // Only queues the event, under the real window's id; nothing reaches Application until
  // PollWindowEvents is called.
  void Send(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(device->window());
    e.window.event = event;
    SDL_PushEvent(&e);
  }
};

TEST_F(GLWindowEventsTest, MinimisingTheWindowPausesAndRestoringResumes) {
  (new GameObject("Recorder"))->AddComponent<LifeRecorder>();
  // Pumping first brings pending system events into the queue and flushing then drops them, so
  // that events left from creating the window cannot mix with those sent here.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Send(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(Engine::PollWindowEvents());
  EXPECT_TRUE(Application::isPaused());
  Step();
  Send(SDL_WINDOWEVENT_RESTORED);
  EXPECT_TRUE(Engine::PollWindowEvents());
  EXPECT_FALSE(Application::isPaused());
  EXPECT_EQ(LifeRecorder::pauses, std::vector<bool>({true, false}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The return value tells the loop whether to go on: true after the minimise and restore events,
  // false after SDL_QUIT.
  EXPECT_FALSE(Engine::PollWindowEvents()) << "closing the window ends the loop";
}

}  // namespace
}  // namespace engine
