/*
 * Plays a list of timed steps into Input, and pause and focus changes into Application. Steps come
 * from the chained builder calls or from a JSON file, and all pass through Add, which keeps the
 * part not yet fed sorted by frame. FeedNext is called once per sample: it feeds what is due and
 * then advances the frame counter. A click is the exception, as it takes several frames and holds
 * back the steps behind it.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/JsonReader.h"

namespace engine {
namespace {
const std::pair<const char*, KeyCode> kKeyNames[] = {
    {"Escape", KeyCode::Escape},         {"C", KeyCode::C},
    {"LeftArrow", KeyCode::LeftArrow},   {"RightArrow", KeyCode::RightArrow},
    {"UpArrow", KeyCode::UpArrow},       {"DownArrow", KeyCode::DownArrow},
    {"Space", KeyCode::Space},           {"Return", KeyCode::Return},
    {"JoystickButtonA", KeyCode::JoystickButtonA}, {"JoystickButtonB", KeyCode::JoystickButtonB},
    {"JoystickButtonX", KeyCode::JoystickButtonX}, {"JoystickButtonY", KeyCode::JoystickButtonY},
    {"JoystickButtonBack", KeyCode::JoystickButtonBack}, {"JoystickButtonStart", KeyCode::JoystickButtonStart},
    {"W", KeyCode::W},                   {"A", KeyCode::A},
    {"S", KeyCode::S},                   {"D", KeyCode::D},
};
const std::pair<const char*, TouchAction> kTouchActions[] = {
    {"down", TouchAction::Down}, {"move", TouchAction::Move}, {"up", TouchAction::Up}, {"cancel", TouchAction::Cancel}};
}  // namespace

// The match is exact, including case. None stands for an unknown name, which LoadJson turns into
// an error.
KeyCode ScriptedInput::KeyFromName(const std::string& name) {
  for (auto& [n, k] : kKeyNames)
    if (name == n) return k;
  return KeyCode::None;
}

// The search starts at next_, so a step for a frame already past lands among the waiting ones and
// is fed at the next call. With frames 1, 1, 4 waiting, another 1 goes just before the 4.
void ScriptedInput::Add(const Step& s) {
  // After every step of the same frame, so steps of one frame keep their order.
  auto at = std::upper_bound(steps_.begin() + static_cast<long>(next_), steps_.end(), s.frame,
                             [](int f, const Step& x) { return f < x.frame; });
  steps_.insert(at, s);
}

ScriptedInput& ScriptedInput::Touch(int frame, int finger, float x, float y, TouchAction action) {
  Add({frame, Step::TouchStep, finger, x, y, action, KeyCode::None, false, {}, DEFAULT_CLICK_TIMEOUT});
  return *this;
}
ScriptedInput& ScriptedInput::Key(int frame, KeyCode key, bool down) {
  Add({frame, Step::KeyStep, 0, 0, 0, TouchAction::Down, key, down, {}, DEFAULT_CLICK_TIMEOUT});
  return *this;
}
ScriptedInput& ScriptedInput::Stick(int frame, float x, float y) {
  Add({frame, Step::StickStep, 0, x, y, TouchAction::Move, KeyCode::None, false, {}, DEFAULT_CLICK_TIMEOUT});
  return *this;
}

ScriptedInput& ScriptedInput::Scroll(int frame, float x, float y) {
  Add({frame, Step::ScrollStep, 0, x, y, TouchAction::Move, KeyCode::None, false, {}, DEFAULT_CLICK_TIMEOUT});
  return *this;
}

// The flag travels in the step's down field, as it does for Focus.
ScriptedInput& ScriptedInput::Pause(int frame, bool paused) {
  Add({frame, Step::PauseStep, 0, 0, 0, TouchAction::Down, KeyCode::None, paused, {}, DEFAULT_CLICK_TIMEOUT});
  return *this;
}

ScriptedInput& ScriptedInput::Focus(int frame, bool focused) {
  Add({frame, Step::FocusStep, 0, 0, 0, TouchAction::Down, KeyCode::None, focused, {}, DEFAULT_CLICK_TIMEOUT});
  return *this;
}

ScriptedInput& ScriptedInput::Click(int frame, const std::string& path, int timeout) {
  Add({frame, Step::ClickStep, 0, 0, 0, TouchAction::Down, KeyCode::None, false, path, timeout});
  return *this;
}

// One finder serves every script. As a function-local static it is built on first use, so it can
// be set at any point of start-up.
ScriptedInput::ClickFinder& ScriptedInput::Finder() {
  static ClickFinder finder;
  return finder;
}

void ScriptedInput::SetClickFinder(ClickFinder finder) { Finder() = std::move(finder); }

// Called once per frame while the click is the current step; true means it is complete. The
// quickest click takes three calls: the first only notes the position, the second presses, the
// third releases.
bool ScriptedInput::RunClick(Step& s) {
  Vector2 at;
  bool found = Finder() && Finder()(s.path, at);
  // A button that slides or grows in (a card's entrance, a scrolling list) moves
  // from under a finger that pressed it: only a button that stood still since
  // the last frame is pressed, and one that moved before the release is let go
  // without a click and pressed again once it stands.
  bool still = found && clickSeen_ && std::abs(at.x - clickLast_.x) < 0.5f && std::abs(at.y - clickLast_.y) < 0.5f;
  // Updated after the comparison above, which needs last frame's values. A frame without the
  // button clears the flag, so standing still has to be shown again.
  clickSeen_ = found;
  clickLast_ = at;
  if (clickPressed_) {
    clickPressed_ = false;
    if (still) {
      // The release uses the position stored at the press, so the finger itself never moves and
      // can't start a drag.
      Input::FeedTouch(s.finger, s.x, s.y, TouchAction::Up);
      clickWaited_ = 0;
      clickSeen_ = false;  // the next click looks at its own button afresh
      return true;
    }
    Input::FeedTouch(s.finger, s.x, s.y, TouchAction::Cancel);
  } else if (still) {
    s.x = at.x;
    s.y = at.y;
    Input::FeedTouch(s.finger, s.x, s.y, TouchAction::Down);
    clickPressed_ = true;
    return false;
  }
  // Counts the frames that neither press nor complete the click, including those that cancel a
  // press, and isn't reset by a new press. With a timeout of 1, the second such frame gives up.
  if (++clickWaited_ > s.timeout) {
    Debug::LogError("input script: no button to click at \"" + s.path + "\" after " + std::to_string(s.timeout) +
                    " frames; the script stops");
    failed_ = true;
    // Jumping to the end drops all remaining steps, so finished() becomes true; failed_ records
    // that the script didn't run through.
    next_ = steps_.size();
  }
  return false;
}

bool ScriptedInput::LoadJson(const std::string& path) {
  JsonReader r(path);
  Json j;
  if (!r.ParseFile(j) || !r.ExpectObject(j)) return false;
  std::vector<Step> steps;
  r.ForEach(j, "events", [&](const Json& e) {
    // The kind starts as TouchStep, which is why the touch branch below never sets it.
    Step s{0, Step::TouchStep, 0, 0, 0, TouchAction::Down, KeyCode::None, false, {}, DEFAULT_CLICK_TIMEOUT};
    // A return leaves only this event. The script as a whole is refused later, by the reader's
    // error count.
    if (!r.ExpectObject(e) || !r.Read(e, "frame", s.frame, 0, INT_MAX, JsonReader::Required)) return;
    std::string name;
    if (e.contains("touch")) {
      if (!r.Read(e, "touch", name)) return;
      auto action = std::find_if(std::begin(kTouchActions), std::end(kTouchActions),
                                 [&](auto& a) { return name == a.first; });
      if (action == std::end(kTouchActions)) {
        // Held while the error is raised, so that the message names the member and not just the
        // event.
        auto at = r.Enter("touch");
        r.Error("unknown touch action \"" + name + "\"");
        return;
      }
      s.action = action->second;
      r.Read(e, "finger", s.finger);
      r.Read(e, "x", s.x, JsonReader::Required);
      r.Read(e, "y", s.y, JsonReader::Required);
    } else if (e.contains("key")) {
      if (!r.Read(e, "key", name)) return;
      s.kind = Step::KeyStep;
      s.key = KeyFromName(name);
      // Set before the optional read, so a key event without "down" means a press.
      s.down = true;
      r.Read(e, "down", s.down);
      if (s.key == KeyCode::None) {
        auto at = r.Enter("key");
        r.Error("unknown key \"" + name + "\"");
      }
    } else if (e.contains("stick") || e.contains("scroll")) {
      // A pair of numbers, each within its bound: the stick's position or the wheel's notches.
      bool stick = e.contains("stick");
      const char* member = stick ? "stick" : "scroll";
      float most = stick ? 1 : 100;
      float xy[2] = {0, 0};
      auto at = r.Enter(member);
      // Written as a negated <=, so a NaN would be refused too.
      if (r.ReadFloats(e[member], xy, 2, 2) && !(std::fabs(xy[0]) <= most && std::fabs(xy[1]) <= most))
        r.Error(stick ? "a stick reads from -1 to 1 on each axis" : "a scroll turns at most 100 notches on each axis");
      s.kind = stick ? Step::StickStep : Step::ScrollStep;
      s.action = TouchAction::Move;
      s.x = xy[0];
      s.y = xy[1];
    } else if (e.contains("pause")) {
      s.kind = Step::PauseStep;
      r.Read(e, "pause", s.down, JsonReader::Required);
    } else if (e.contains("focus")) {
      s.kind = Step::FocusStep;
      r.Read(e, "focus", s.down, JsonReader::Required);
    } else if (e.contains("click")) {
      s.kind = Step::ClickStep;
      if (r.Read(e, "click", s.path) && s.path.empty()) {
        auto at = r.Enter("click");
        r.Error("a click needs the path of a button");
      }
      r.Read(e, "timeout", s.timeout, 1, INT_MAX);
    } else {
      r.Error("needs \"touch\", \"key\", \"stick\", \"scroll\", \"pause\", \"focus\" or \"click\"");
    }
    steps.push_back(s);  // kept only when the whole script reads
  }, JsonReader::Required);
  // A script that cannot be read whole would drive the run differently from what it says.
  if (r.errors() > 0) return false;
  // Add sorts by frame, so the file may list its events in any order, and events of one frame keep
  // the file's order. Steps already in the script stay.
  for (const Step& s : steps) Add(s);
  return true;
}

void ScriptedInput::FeedNext() {
  // The test is <= and not ==, because steps held back by a click are overdue by the time they are
  // reached.
  while (next_ < steps_.size() && steps_[next_].frame <= frame_) {
    if (steps_[next_].kind == Step::ClickStep) {
      // A click holds back the steps after it until it has pressed and released.
      if (!RunClick(steps_[next_])) break;
      ++next_;
      continue;
    }
    const Step& s = steps_[next_++];
    if (s.kind == Step::TouchStep) Input::FeedTouch(s.finger, s.x, s.y, s.action);
    if (s.kind == Step::KeyStep) Input::FeedKey(s.key, s.down);
    if (s.kind == Step::StickStep) Input::FeedStick(s.x, s.y);
    if (s.kind == Step::ScrollStep) Input::FeedScroll(s.x, s.y);
    if (s.kind == Step::PauseStep) Application::SetPaused(s.down);
    if (s.kind == Step::FocusStep) Application::SetWindowFocused(s.down);
  }
  // Counts on even while a click is waiting. A click due in frame 10 that releases in frame 12
  // lets the steps for 11 and 12 follow in that same call.
  ++frame_;
}

// Looks at every step, fed or not. Clicks, scrolls, pauses and focus changes don't count, so a
// script made only of those gives false.
bool ScriptedInput::HasPlayerInput() const {
  for (const Step& s : steps_)
    if (s.kind == Step::TouchStep || s.kind == Step::KeyStep || s.kind == Step::StickStep) return true;
  return false;
}

// Also true for an empty script and for one stopped by a click that timed out.
bool ScriptedInput::finished() const { return next_ >= steps_.size(); }

}  // namespace engine
