// Touches with phases and finger ids, keys, gamepad buttons, the named
// buttons "Escape" and "Change Camera", and the accelerometer. Devices (the
// window runner, a scripted source) feed events; the frame loop samples them
// once per frame before Update, so every reader sees the same state.
//
// The desktop's riding axes: "Horizontal" from the left/right arrow keys or
// A/D (-1 / +1, 0 when both or neither are held), "Vertical" from the
// up/down arrow keys or W/S (+1 / -1) and from a gamepad's triggers (right
// +, left -); a gamepad's left stick, once outside its dead zone of 0.15,
// replaces the keys with its position (x right, y up, rescaled from the dead
// zone's edge to 1). The accelerometer (the device held in landscape, face
// up, resting at (0, 0, -1)) follows the two axes: x and y, z stays -1.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class ScriptedInput;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
const char* TouchPhaseName(TouchPhase phase);

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin bottom-left
  Vector2 deltaPosition;  // since the previous frame
  float deltaTime = 0;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  None = 0,
  Escape,
  C,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Space,
  Return,
  JoystickButtonA,
  JoystickButtonB,
  JoystickButtonX,
  JoystickButtonY,
  JoystickButtonBack,
  JoystickButtonStart,
  W,
  A,
  S,
  D,
  Count
};

enum class InputAxis { Horizontal, Vertical };

enum class TouchAction { Down, Move, Up, Cancel };

class Input {
 public:
  static int touchCount() { return static_cast<int>(visible_.size()); }
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& touches() { return visible_; }
  static Vector3 acceleration() { return grabbed_ ? Vector3{0, 0, -1} : acceleration_; }
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  // "Escape": the Escape key or the gamepad's B or Back button.
  // "Change Camera": the C key or the gamepad's Y button.
  // An unknown name logs once and reads as not pressed.
  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
  static bool GetButtonUp(const std::string& name);
  static Vector2 mousePosition() { return mousePosition_; }
  // -1 to 1, as sampled this frame.
  static float GetAxis(InputAxis axis) {
    if (grabbed_) return 0;
    return axis == InputAxis::Horizontal ? acceleration_.x : acceleration_.y;
  }
  // The mouse wheel's turn this frame, in notches (y up = away from the user).
  static Vector2 mouseScrollDelta() { return grabbed_ ? Vector2{0, 0} : scroll_; }

  // While grabbed (by something over the whole screen), every reader above
  // sees no touch, key, stick, axis or wheel; the grabber reads the touches
  // through allTouches(). A finger that was down while grabbed stays hidden
  // until it lifts, so the tap that ends a grab reaches nothing beneath.
  static void SetGrabbed(bool grabbed);
  static bool grabbed() { return grabbed_; }
  static const std::vector<Touch>& allTouches() { return touches_; }

  // Device events, applied at the next sample. A finger's events after its
  // Down wait for the next frame, so a tap shorter than a frame still shows
  // Began and then Ended; the same holds for a key pressed and released
  // within one frame.
  static void FeedTouch(int fingerId, float x, float y, TouchAction action);
  static void FeedKey(KeyCode key, bool down);
  static void FeedStick(float x, float y);  // raw, -1 to 1, y up
  static void FeedTriggers(float left, float right);  // raw, 0 to 1
  static void FeedScroll(float x, float y);  // notches, added up until the next sample
  static void FeedMouse(float x, float y) { mousePosition_ = {x, y}; }
  // Feeds its events at each sample until removed (null removes).
  static void SetScriptedSource(ScriptedInput* source) { script_ = source; }
  static ScriptedInput* scriptedSource() { return script_; }

  // The frame loop's sample; also usable by tests that do not step the world.
  static void Sample();
  static void Reset();

 private:
  struct Event {
    enum Kind { TouchEvent, KeyEvent, StickEvent, TriggerEvent } kind;
    int finger;
    float x, y;
    TouchAction action;
    KeyCode key;
    bool down;
  };
  static bool Deferred(const std::vector<int>& fingers, int id);
  static void UpdateAcceleration();
  static void UpdateVisible();

  static inline std::vector<Touch> touches_;
  static inline std::vector<Touch> visible_;  // touches_ less the hidden fingers
  static inline std::vector<int> hiddenFingers_;
  static inline bool grabbed_ = false;
  static inline std::vector<Event> pending_, later_;
  static inline std::vector<int> deferredFingers_, deferredKeys_;
  static inline bool held_[static_cast<int>(KeyCode::Count)] = {};
  static inline bool down_[static_cast<int>(KeyCode::Count)] = {};
  static inline bool up_[static_cast<int>(KeyCode::Count)] = {};
  static inline Vector2 stick_, triggers_, scroll_, pendingScroll_;
  static inline Vector3 acceleration_{0, 0, -1};
  static inline Vector2 mousePosition_;
  static inline ScriptedInput* script_ = nullptr;
  static inline double lastSampleTime_ = 0;
};

}  // namespace engine
