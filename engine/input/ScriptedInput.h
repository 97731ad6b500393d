// A scripted input device for tests and headless runs: touches, keys and the
// stick laid out by frame (0 is the first frame sampled after it is
// installed), fed to Input as if a player produced them.
//
// As JSON (LoadJson): {"events": [{"frame": 0, "touch": "down", "finger": 0,
// "x": 100, "y": 200}, {"frame": 3, "key": "LeftArrow", "down": true},
// {"frame": 5, "stick": [0.5, 0]}, {"frame": 8, "scroll": [0, -2]},
// {"frame": 10, "pause": true}, {"frame": 12, "focus": false}]}; touch is
// "down", "move", "up" or "cancel"; scroll turns the mouse wheel by notches;
// pause pauses (true) or resumes (false) the application as a minimised or
// restored window would; focus takes the window's focus away (false) or
// gives it back (true), as switching to another application and back does.
//
// {"frame": 0, "click": "Lobby/UI_Lobby/RaceButton", "timeout": 600} clicks a
// button by its object path (GameObject::FindPath): from its frame on, it
// waits until the button is active, takes clicks, is the topmost target at
// its centre and has stood still there for a frame, then presses finger 0
// there and releases it a frame later; a button that moved in that frame is
// let go without a click (a cancelled touch) and pressed again. The
// steps after a click wait for it. A click still waiting after `timeout`
// frames (600 unless given) logs its path, fails the script and ends it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class ScriptedInput {
 public:
  ScriptedInput& Touch(int frame, int finger, float x, float y, TouchAction action);
  ScriptedInput& Key(int frame, KeyCode key, bool down);
  ScriptedInput& Stick(int frame, float x, float y);
  ScriptedInput& Scroll(int frame, float x, float y);
  ScriptedInput& Pause(int frame, bool paused);
  ScriptedInput& Focus(int frame, bool focused);
  ScriptedInput& Click(int frame, const std::string& path, int timeout = DEFAULT_CLICK_TIMEOUT);
  static constexpr int DEFAULT_CLICK_TIMEOUT = 600;
  // Where a path's button can be clicked now (the screen UI installs it).
  using ClickFinder = std::function<bool(const std::string& path, Vector2& screen)>;
  static void SetClickFinder(ClickFinder finder);
  // False (with a log line naming the path and the event) when the file is
  // missing or malformed; then none of its events are added.
  bool LoadJson(const std::string& path);
  // Feeds the events of the current frame and moves to the next one.
  void FeedNext();
  int frame() const { return frame_; }
  bool finished() const;
  // Whether the script touches, presses keys or moves the stick itself (clicks aside).
  bool HasPlayerInput() const;
  // A click timed out: the rest of the script was dropped.
  bool failed() const { return failed_; }
  static KeyCode KeyFromName(const std::string& name);

 private:
  struct Step {
    int frame;
    enum Kind { TouchStep, KeyStep, StickStep, PauseStep, ScrollStep, FocusStep, ClickStep } kind;
    int finger;
    float x, y;
    TouchAction action;
    KeyCode key;
    bool down;
    std::string path;  // a click's button
    int timeout = DEFAULT_CLICK_TIMEOUT;
  };
  // False while the click at next_ still waits or holds its press.
  bool RunClick(Step& s);
  static ClickFinder& Finder();
  std::vector<Step> steps_;  // kept in frame order
  size_t next_ = 0;
  int frame_ = 0;
  int clickWaited_ = 0;    // frames the current click has waited
  bool clickPressed_ = false;
  bool clickSeen_ = false;  // the button could be clicked in the last frame, at clickLast_
  Vector2 clickLast_;
  bool failed_ = false;
  void Add(const Step& s);
};

}  // namespace engine
