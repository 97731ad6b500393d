/*
 * Drives the input layer one whole frame at a time and checks what its readers then see. Events
 * arrive by two routes: a script whose steps carry frame numbers, and hand-built SDL events given
 * to SdlInput. Step() runs one frame, so a scripted event for frame n shows after step n + 1 of a
 * test. Input's state is static, so each step starts from what the one before left behind, and the
 * order of steps and checks matters. The loader tests write small JSON files and compare the
 * result with the error log.
 */
#include "engine/input/Input.h"

#include "engine/render/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Input keeps only the pointer, so the script is a fixture member that lives as long as the
    // test body; steps can still be added after this call.
    Input::SetScriptedSource(&script);
  }
  // Looks a touch up by finger id, so the tests don't depend on the order of Input's list. Null
  // means the finger is absent this frame. The pointer leads into that list, so fetch it again
  // after each Step().
  const Touch* Finger(int id) {
    for (const Touch& t : Input::touches())
      if (t.fingerId == id) return &t;
    return nullptr;
  }
  ScriptedInput script;
};

// Two overlapping fingers run through all five phases. Nothing is scripted for frame 3, which is
// what makes both fingers Stationary there, and both leave in frame 4, one by Up and one by
// Cancel.
TEST_F(InputTest, ScriptedTouchesGoThroughTheirPhasesFrameByFrame) {
  script.Touch(0, 0, 100, 50, TouchAction::Down)
      .Touch(1, 1, 600, 300, TouchAction::Down)
      .Touch(2, 0, 120, 50, TouchAction::Move)
      .Touch(4, 0, 130, 55, TouchAction::Up)
      .Touch(4, 1, 600, 300, TouchAction::Cancel);
  struct Want {
    int count;
    TouchPhase finger0, finger1;  // Stationary stands for "absent" where count says so
  };
  // One row per frame. An ended or canceled touch is still counted in its last frame, so row 4
  // expects 2 touches and only row 5 expects 0.
  const Want frames[] = {
      {1, TouchPhase::Began, TouchPhase::Stationary},      {2, TouchPhase::Stationary, TouchPhase::Began},
      {2, TouchPhase::Moved, TouchPhase::Stationary},      {2, TouchPhase::Stationary, TouchPhase::Stationary},
      {2, TouchPhase::Ended, TouchPhase::Canceled},        {0, TouchPhase::Stationary, TouchPhase::Stationary},
  };
  for (int f = 0; f < 6; ++f) {
    Step();
    SCOPED_TRACE("frame " + std::to_string(f));
    ASSERT_EQ(Input::touchCount(), frames[f].count);
    // Finger 0 is gone in frame 5, where the count above already proves its absence, so a null
    // result is simply skipped.
    if (const Touch* t0 = Finger(0)) {
      EXPECT_EQ(t0->phase, frames[f].finger0);
    }
    // Finger 1 exists from its Down in frame 1 to its Cancel in frame 4. Outside that range the
    // lookup gives null, and the Stationary in the table is only a filler.
    if (f >= 1 && f <= 4) {
      ASSERT_NE(Finger(1), nullptr);
      EXPECT_EQ(Finger(1)->phase, frames[f].finger1);
    }
  }
}

TEST_F(InputTest, TouchMoveCarriesPositionAndDelta) {
  script.Touch(0, 3, 10, 20, TouchAction::Down).Touch(1, 3, 15, 18, TouchAction::Move);
  // Both frames run before any check, so the touch is seen in its Moved frame: from (10, 20) to
  // (15, 18) the delta is (5, -2).
  Step(2);
  ASSERT_EQ(Input::touchCount(), 1);
  const Touch& t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 3);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, Vector2(15, 18));
  EXPECT_EQ(t.deltaPosition, Vector2(5, -2));
}

TEST_F(InputTest, TapShorterThanAFrameStillBeginsAndEnds) {
  // Down and Up are both due in frame 0. The Up has to wait for the next sample, so the tap takes
  // two visible frames and is gone in the third.
  script.Touch(0, 0, 5, 5, TouchAction::Down).Touch(0, 0, 5, 5, TouchAction::Up);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ReleaseOfAFingerNotDownIsIgnored) {
  // Neither event follows a Down for finger 7, and neither may create a touch.
  script.Touch(0, 7, 5, 5, TouchAction::Up).Touch(0, 7, 6, 6, TouchAction::Move);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, NamedButtonsFollowKeysAndGamepad) {
  // Escape is released a frame after its press, while the Y button goes down and up within frame
  // 2, so both the plain and the deferred release are covered.
  script.Key(0, KeyCode::Escape, true)
      .Key(1, KeyCode::Escape, false)
      .Key(2, KeyCode::JoystickButtonY, true)
      .Key(2, KeyCode::JoystickButtonY, false);
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Escape"));
  EXPECT_TRUE(Input::GetButton("Escape"));
  EXPECT_FALSE(Input::GetButtonDown("Change Camera"));
  Step();
  EXPECT_TRUE(Input::GetButtonUp("Escape"));
  EXPECT_FALSE(Input::GetButton("Escape"));
  Step();  // pressed and released within one frame: down now, up next frame
  EXPECT_TRUE(Input::GetButtonDown("Change Camera"));
  Step();
  EXPECT_TRUE(Input::GetButtonUp("Change Camera"));
  EXPECT_FALSE(Input::GetButton("Change Camera"));
  // An unknown name must read as not pressed and also leave an error in the log, so a misspelt
  // button can be noticed.
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_TRUE(HasLog(LogType::Error, "no button named \"Jump\""));
}

TEST_F(InputTest, AccelerometerFromArrowKeysAndStick) {
  // The stick's value is rescaled from the dead zone's edge: (0.575 - 0.15) / (1 - 0.15) = 0.5. In
  // frame 4 the stick's length is about 0.11, below 0.15, so the keys still decide.
  script.Key(1, KeyCode::LeftArrow, true)
      .Key(2, KeyCode::UpArrow, true)
      .Key(3, KeyCode::RightArrow, true)  // both sideways keys cancel out
      .Stick(4, 0.1f, 0.05f)              // inside the dead zone: keys still count
      .Stick(5, 0.575f, 0)                // halfway between the dead zone and full
      .Stick(6, 0, -1)
      .Stick(7, 0, 0)
      .Key(7, KeyCode::LeftArrow, false)
      .Key(7, KeyCode::UpArrow, false);
  // Frames 5 and 6 show the stick replacing both axes, although three arrow keys are held. In
  // frame 7 it is centred again and only RightArrow is still down, hence (1, 0).
  const Vector3 want[] = {{0, 0, -1}, {-1, 0, -1}, {-1, 1, -1},   {0, 1, -1},
                          {0, 1, -1}, {0.5f, 0, -1}, {0, -1, -1}, {1, 0, -1}};
  for (int f = 0; f < 8; ++f) {
    Step();
    Vector3 a = Input::acceleration();
    EXPECT_NEAR(a.x, want[f].x, 1e-5f) << "frame " << f;
    EXPECT_NEAR(a.y, want[f].y, 1e-5f) << "frame " << f;
    EXPECT_EQ(a.z, -1.0f);
  }
}

TEST_F(InputTest, TheRidingAxesFollowWASDTheArrowsAndTheTriggers) {
  // Keys are swapped within a single frame in 3, 4 and 5, so an axis must jump straight from one
  // end to the other. Frame 5 also mixes an arrow key with a letter key.
  script.Key(1, KeyCode::A, true)
      .Key(2, KeyCode::W, true)
      .Key(3, KeyCode::A, false)
      .Key(3, KeyCode::D, true)
      .Key(4, KeyCode::W, false)
      .Key(4, KeyCode::S, true)
      .Key(5, KeyCode::S, false)
      .Key(5, KeyCode::D, false)
      .Key(5, KeyCode::LeftArrow, true)  // steering with one hand's keys, throttle with the other's
      .Key(5, KeyCode::W, true)
      .Key(6, KeyCode::LeftArrow, false)
      .Key(6, KeyCode::W, false);
  struct Want {
    float h, v;
  };
  const Want want[] = {{0, 0}, {-1, 0}, {-1, 1}, {1, 1}, {1, -1}, {-1, 1}, {0, 0}};
  // The comparisons are exact because held keys give whole values of -1, 0 or 1.
  for (int f = 0; f < 7; ++f) {
    Step();
    EXPECT_EQ(Input::GetAxis(InputAxis::Horizontal), want[f].h) << "frame " << f;
    EXPECT_EQ(Input::GetAxis(InputAxis::Vertical), want[f].v) << "frame " << f;
  }
  // A gamepad's right trigger throttles, its left one brakes.
  Input::FeedTriggers(0, 1);
  // The triggers are fed directly, between frames, and take effect at the next sample like
  // scripted events. All keys are up by now, so the vertical axis shows the triggers alone.
  Step();
  EXPECT_EQ(Input::GetAxis(InputAxis::Vertical), 1);
  Input::FeedTriggers(0.8f, 0);
  Step();
  // The left trigger counts as negative. Its 0.8 comes through unscaled, whereas the stick's
  // rescaling would have made it about 0.76.
  EXPECT_NEAR(Input::GetAxis(InputAxis::Vertical), -0.8f, 1e-6f);
  Input::FeedTriggers(0.05f, 0);
  Step();
  EXPECT_EQ(Input::GetAxis(InputAxis::Vertical), 0) << "a resting trigger inside the dead zone";
  // The wheel's notches last one frame.
  script.Scroll(script.frame(), 0, -3);
  // Ten frames have passed by now, seven in the loop and three for the triggers, so the scroll is
  // placed by the script's own counter and not by a fixed number.
  Step();
  EXPECT_EQ(Input::mouseScrollDelta().y, -3);
  Step();
  EXPECT_EQ(Input::mouseScrollDelta().y, 0);
}

TEST_F(InputTest, ScriptFromJsonFeedsTheSameEvents) {
  WriteContent("input.json", R"({"events": [
    {"frame": 0, "touch": "down", "finger": 2, "x": 40, "y": 30},
    {"frame": 1, "key": "C", "down": true},
    {"frame": 1, "touch": "up", "finger": 2, "x": 40, "y": 30}]})");
  ScriptedInput fromFile;
  ASSERT_TRUE(fromFile.LoadJson(testContentDir + "/input.json"));
  // This replaces the fixture's script as the source. The loaded one counts its frames from its
  // own first feed.
  Input::SetScriptedSource(&fromFile);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetButtonDown("Change Camera"));
  // Two steps have used up all three events, since the key and the touch release share frame 1.
  EXPECT_TRUE(fromFile.finished());

  WriteContent("bad.json", R"({"events": [{"frame": 0, "touch": "poke", "x": 1, "y": 1}]})");
  ScriptedInput bad;
  EXPECT_FALSE(bad.LoadJson(testContentDir + "/bad.json"));
  EXPECT_TRUE(HasLog(LogType::Error, "unknown touch action \"poke\""));
}

// Each broken event is placed second, after a valid one. The expected messages therefore name
// events[1], and a loader that added events while reading would be caught by the valid one.
TEST_F(InputTest, MalformedScriptsAreRefusedWholeWithTheEventNamed) {
  struct Case {
    const char* text;
    const char* log;
  };
  // The good first event must not be fed when a later one is broken.
  const std::string good = R"({"frame": 0, "key": "C", "down": true}, )";
  // The cases cover numbers out of range, fractions, missing members, wrong types, unknown names,
  // wrong array lengths and an event that isn't an object.
  const Case cases[] = {
      {R"({"frame": -1, "key": "C"})", "events[1].frame: the number -1 is out of range (0 to 2147483647)"},
      {R"({"frame": 1e10, "key": "C"})", "events[1].frame: the number 1e+10 is out of range (0 to 2147483647)"},
      {R"({"frame": 1.5, "key": "C"})", "events[1].frame: expected a whole number, found the number 1.5"},
      {R"({"key": "C"})", "events[1].frame: missing"},
      {R"({"frame": 0, "touch": 3, "x": 1, "y": 1})", "events[1].touch: expected a text, found the number 3"},
      {R"({"frame": 0, "touch": "down", "x": "left", "y": 1})", "events[1].x: expected a number, found a text"},
      {R"({"frame": 0, "touch": "down", "x": 1e300, "y": 1})", "events[1].x: the number 1e+300 is out of range"},
      {R"({"frame": 0, "touch": "down", "y": 1})", "events[1].x: missing"},
      {R"({"frame": 0, "key": "Jump"})", "events[1].key: unknown key \"Jump\""},
      {R"({"frame": 0, "key": "C", "down": 1})", "events[1].down: expected true or false, found the number 1"},
      {R"({"frame": 0, "stick": [0.5]})", "events[1].stick: expected 2 numbers, found an array of 1"},
      {R"({"frame": 0, "stick": [0.5, "up"]})", "events[1].stick[1]: expected a number, found a text"},
      {R"({"frame": 0, "stick": [3, 0]})", "events[1].stick: a stick reads from -1 to 1 on each axis"},
      {R"({"frame": 0, "pause": "yes"})", "events[1].pause: expected true or false, found a text"},
      {R"({"frame": 0, "click": ""})", "events[1].click: a click needs the path of a button"},
      {R"({"frame": 0, "click": 3})", "events[1].click: expected a text, found the number 3"},
      {R"({"frame": 0, "click": "A/B", "timeout": 0})", "events[1].timeout: the number 0 is out of range"},
      {R"({"frame": 0})",
       "events[1]: needs \"touch\", \"key\", \"stick\", \"scroll\", \"pause\", \"focus\" or \"click\""},
      {R"("tap")", "events[1]: expected an object, found a text"},
  };
  for (const Case& c : cases) {
    WriteContent("bad.json", "{\"events\": [" + good + c.text + "]}");
    ScriptedInput bad;
    // Emptied for each case, so a message left by an earlier one can't satisfy the check.
    logs.clear();
    EXPECT_FALSE(bad.LoadJson(testContentDir + "/bad.json")) << c.text;
    EXPECT_TRUE(HasLog(LogType::Error, testContentDir + "/bad.json: " + c.log)) << c.text << "\n" << (logs.empty() ? "" : logs.back().second);
    EXPECT_TRUE(bad.finished()) << c.text;  // nothing was added
  }
  // Here the file's outer shape is wrong: events that aren't an array, a root that isn't an
  // object, text that breaks off, and no events at all.
  for (const char* text : {R"({"events": {"frame": 0}})", R"([1])", R"({"events": [)", R"({"other": []})"}) {
    WriteContent("bad.json", text);
    ScriptedInput bad;
    EXPECT_FALSE(bad.LoadJson(testContentDir + "/bad.json")) << text;
    EXPECT_TRUE(bad.finished()) << text;
  }
  // The log isn't cleared inside the loop above, so the messages of its files can be checked
  // together here.
  EXPECT_TRUE(HasLog(LogType::Error, "bad.json: events: expected an array, found an object"));
  EXPECT_TRUE(HasLog(LogType::Error, "bad.json: events: missing"));
  EXPECT_TRUE(HasLog(LogType::Error, "bad.json:1:13: malformed JSON"));
}

// SDL events as the window runner hands them over (no window needed).
class SdlInputTest : public EngineTest {
 protected:
  // SdlInput is used through static calls and isn't owned by the fixture, so it is closed here,
  // before the base class tears down the rest.
  void TearDown() override {
    SdlInput::Close();
    EngineTest::TearDown();
  }
  // Also demands that Handle returns true, so an event that SdlInput doesn't take fails the test
  // at once.
  static void Send(const SDL_Event& e) { EXPECT_TRUE(SdlInput::Handle(e)); }
  static void Axis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    Send(e);
  }
};

TEST_F(SdlInputTest, LeftMouseButtonIsATouchWithScreenCoordinates) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  Send(e);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // SDL counts y from the top of the window and Input from the bottom, so 20 becomes the screen
  // height less 20.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, static_cast<float>(Screen::height() - 20)));
  e.type = SDL_MOUSEBUTTONUP;
  Send(e);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// Held with the left button, the right one is a second finger that the mouse
// moves while the first stays put: a pinch on the desktop. Alone it drags as
// the first finger.
TEST_F(SdlInputTest, TheRightMouseButtonIsASecondFingerThatTheMouseMoves) {
  auto button = [](Uint32 type, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  };
  auto motion = [](int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  };
  const float h = static_cast<float>(Screen::height());
  Send(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
  Step();
  Send(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100));
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  Send(motion(300, 100));
  Step();
  // Only the second finger may have followed the motion: finger 0 stays at x = 100 and the other
  // is at 300, which makes the pinch.
  for (const Touch& t : Input::touches())
    EXPECT_EQ(t.position, Vector2(t.fingerId == 0 ? 100.0f : 300.0f, h - 100)) << t.fingerId;
  Send(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 300, 100));
  Step();
  Send(motion(350, 100));
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(350, h - 100)) << "the mouse moves the left finger again";
  Send(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 350, 100));
  Step();
  // The first step shows the left finger as Ended and this one removes it. Without it the right
  // button wouldn't be pressed alone.
  Step();
  Send(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "alone it is the first finger";
  Send(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10));
  Step();
}

TEST_F(SdlInputTest, RemovedGamepadLetsGoOfItsStickAndButtons) {
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  SDL_Event b{};
  b.type = SDL_CONTROLLERBUTTONDOWN;
  b.cbutton.button = SDL_CONTROLLER_BUTTON_B;
  Send(b);
  Step();
  EXPECT_NEAR(Input::acceleration().x, 1, 1e-4f);
  EXPECT_TRUE(Input::GetButton("Escape"));
  SDL_Event gone{};
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  // The events above were zero-initialised, so they carry device id 0, and the removal has to name
  // that same id.
  gone.cdevice.which = 0;
  Send(gone);
  Step();
  EXPECT_EQ(Input::acceleration().x, 0);
  EXPECT_FALSE(Input::GetButton("Escape"));
  // The unplugged button must be reported as a release, so code waiting for the button to come up
  // isn't left hanging.
  EXPECT_TRUE(Input::GetButtonUp("Escape"));
}

}  // namespace
}  // namespace engine
