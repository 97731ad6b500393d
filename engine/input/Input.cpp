/*
 * Turns raw touch, key, stick, trigger and scroll events into one steady input state per frame.
 * The Feed functions only queue or add up what arrives; Sample then applies the queue in order and
 * rebuilds the state that the getters read. A key or finger that has already changed in a way
 * readers must see keeps its further events for the next Sample, so quick taps are not lost.
 * Sample finishes by deriving the acceleration vector and the list of visible touches, which
 * leaves out fingers caught by a grab. Presses and releases last until the next Sample, so it has
 * to run once per frame before the code that reads them.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/input/ScriptedInput.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr float kDeadZone = 0.15f;
int K(KeyCode k) { return static_cast<int>(k); }

// Unused key slots hold KeyCode::None, which AnyKey skips.
struct NamedButton {
  const char* name;
  KeyCode keys[3];
};
const NamedButton kButtons[] = {
    {"Escape", {KeyCode::Escape, KeyCode::JoystickButtonB, KeyCode::JoystickButtonBack}},
    {"Change Camera", {KeyCode::C, KeyCode::JoystickButtonY, KeyCode::None}},
};
const NamedButton* FindButton(const std::string& name) {
  for (auto& b : kButtons)
    if (name == b.name) return &b;
  // Each unknown name is logged once, however often it is polled. Reset does not clear this list.
  static std::vector<std::string> reported;
  if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
    reported.push_back(name);
    Debug::LogError("Input: no button named \"" + name + "\"");
  }
  return nullptr;
}
// One matching key is enough. The predicates passed in are the public key getters, so a grab
// silences named buttons too.
template <class Pred>
bool AnyKey(const std::string& name, Pred pred) {
  const NamedButton* b = FindButton(name);
  if (!b) return false;
  for (KeyCode k : b->keys)
    if (k != KeyCode::None && pred(k)) return true;
  return false;
}
}  // namespace

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "";
}

// An index out of range yields a shared default touch instead of failing. A valid result refers
// into visible_, which the next Sample or SetGrabbed rebuilds, so copy it to keep it longer.
const Touch& Input::GetTouch(int index) {
  static const Touch none{};
  if (index < 0 || index >= touchCount()) return none;
  return visible_[index];
}

// The range check comes before the array access. A grab only masks the answer: held_ is still
// updated, so a key held throughout reads as held again once the grab ends.
bool Input::GetKey(KeyCode k) { return !grabbed_ && k > KeyCode::None && k < KeyCode::Count && held_[K(k)]; }
bool Input::GetKeyDown(KeyCode k) { return !grabbed_ && k > KeyCode::None && k < KeyCode::Count && down_[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return !grabbed_ && k > KeyCode::None && k < KeyCode::Count && up_[K(k)]; }

void Input::SetGrabbed(bool grabbed) {
  grabbed_ = grabbed;
  // Applied at once, so touches disappear from readers in the same frame instead of at the next
  // Sample.
  UpdateVisible();
}

void Input::UpdateVisible() {
  // Fingers seen during a grab stay hidden after it ends, so readers do not get a gesture that
  // starts in the middle. An id leaves the list only when an update finds no touch carrying it.
  if (grabbed_)
    for (const Touch& t : touches_)
      if (!Deferred(hiddenFingers_, t.fingerId)) hiddenFingers_.push_back(t.fingerId);
  std::erase_if(hiddenFingers_, [](int id) {
    return std::none_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
  });
  visible_.clear();
  for (const Touch& t : touches_)
    if (!Deferred(hiddenFingers_, t.fingerId)) visible_.push_back(t);
}
bool Input::GetButton(const std::string& name) { return AnyKey(name, GetKey); }
// Alternative keys count separately: pressing C while JoystickButtonY is held reports "Change
// Camera" as down again.
bool Input::GetButtonDown(const std::string& name) { return AnyKey(name, GetKeyDown); }
bool Input::GetButtonUp(const std::string& name) { return AnyKey(name, GetKeyUp); }

void Input::FeedTouch(int fingerId, float x, float y, TouchAction action) {
  pending_.push_back({Event::TouchEvent, fingerId, x, y, action, KeyCode::None, false});
}
void Input::FeedKey(KeyCode key, bool down) {
  // Sample indexes its key arrays without a check and relies on this one.
  if (key <= KeyCode::None || key >= KeyCode::Count) return;
  pending_.push_back({Event::KeyEvent, 0, 0, 0, TouchAction::Down, key, down});
}
void Input::FeedStick(float x, float y) {
  pending_.push_back({Event::StickEvent, 0, x, y, TouchAction::Move, KeyCode::None, false});
}

void Input::FeedTriggers(float left, float right) {
  // Left travels in the event's x and right in its y.
  pending_.push_back({Event::TriggerEvent, 0, left, right, TouchAction::Move, KeyCode::None, false});
}

void Input::FeedScroll(float x, float y) {
  // A single NaN or infinity would spoil the running sum, so such input is dropped before it is
  // added.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  pendingScroll_ = {pendingScroll_.x + x, pendingScroll_.y + y};
}

bool Input::Deferred(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

void Input::Sample() {
  // The script feeds before the queue is read, so its events take effect in this same sample.
  if (script_) script_->FeedNext();
  double now = Time::unscaledTimeAsDouble();
  // Measured in unscaled time, so touch delta times go on while the engine's time scale is 0.
  float dt = static_cast<float>(now - lastSampleTime_);
  lastSampleTime_ = now;
  // Touches that ended last frame are gone; the rest hold still until an event moves them.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
    t.deltaTime = dt;
  }
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  deferredFingers_.clear();
  deferredKeys_.clear();
  later_.clear();
  for (const Event& e : pending_) {
    // Stick and trigger events are levels, not edges: the last one in the queue wins and none is
    // deferred.
    if (e.kind == Event::StickEvent) {
      stick_ = {e.x, e.y};
      continue;
    }
    if (e.kind == Event::TriggerEvent) {
      triggers_ = {e.x, e.y};
      continue;
    }
    if (e.kind == Event::KeyEvent) {
      int k = K(e.key);
      // One edge per key and frame. Down, up, down fed together become a press in this sample, a
      // release in the next and a press in the third. Once one event of a key waits, its later
      // ones wait too, which keeps their order.
      if (Deferred(deferredKeys_, k) || down_[k] || up_[k]) {
        deferredKeys_.push_back(k);
        later_.push_back(e);
      } else if (e.down && !held_[k]) {
        held_[k] = down_[k] = true;
      } else if (!e.down && held_[k]) {
        held_[k] = false;
        up_[k] = true;
      }
      continue;
    }
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
    // Began, Ended and Canceled must each last a full frame, so later events of that finger wait.
    // Moved does not block, so several moves merge. A press and release fed together show Began
    // now and Ended in the next sample.
    bool busy = Deferred(deferredFingers_, e.finger) ||
                (it != touches_.end() && (it->phase == TouchPhase::Began || it->phase == TouchPhase::Ended ||
                                          it->phase == TouchPhase::Canceled));
    if (busy) {
      deferredFingers_.push_back(e.finger);
      later_.push_back(e);
      continue;
    }
    Vector2 p{e.x, e.y};
    if (e.action == TouchAction::Down) {
      if (it != touches_.end()) continue;  // already down: a repeated press means nothing new
      Touch t;
      t.fingerId = e.finger;
      t.position = p;
      t.deltaTime = dt;
      t.phase = TouchPhase::Began;
      touches_.push_back(t);
      continue;
    }
    if (it == touches_.end()) continue;  // moves and releases of fingers not down are ignored
    // Adds up over the frame: moves from x 10 to 12 and then to 15 leave a delta of 5.
    it->deltaPosition += p - it->position;
    if (!(p == it->position)) it->phase = TouchPhase::Moved;
    it->position = p;
    // Set after the position, so an ended touch still reports where it was released and overrides
    // Moved.
    if (e.action == TouchAction::Up) it->phase = TouchPhase::Ended;
    if (e.action == TouchAction::Cancel) it->phase = TouchPhase::Canceled;
  }
  // Deferred events become the head of the queue, and whatever is fed later lines up behind them.
  std::swap(pending_, later_);
  scroll_ = pendingScroll_;
  pendingScroll_ = {0, 0};
  UpdateAcceleration();
  UpdateVisible();
}

void Input::UpdateAcceleration() {
  float x = 0, y = 0;
  float mag = std::sqrt(stick_.x * stick_.x + stick_.y * stick_.y);
  if (mag > kDeadZone) {
    // Rescales what lies beyond the dead zone so the output grows from 0 without a jump: a stick
    // at (0.575, 0) gives 0.425 / 0.85 = 0.5. Length is capped at 1, and mag cannot be zero in
    // this branch.
    float scale = std::min(1.0f, (mag - kDeadZone) / (1 - kDeadZone)) / mag;
    x = stick_.x * scale;
    y = stick_.y * scale;
  } else {
    // Reads held_ directly, so a grab does not stop the keys from steering. Opposite keys cancel
    // out.
    auto held = [](KeyCode a, KeyCode b) { return held_[K(a)] || held_[K(b)]; };
    x = (held(KeyCode::RightArrow, KeyCode::D) ? 1.0f : 0.0f) - (held(KeyCode::LeftArrow, KeyCode::A) ? 1.0f : 0.0f);
    y = (held(KeyCode::UpArrow, KeyCode::W) ? 1.0f : 0.0f) - (held(KeyCode::DownArrow, KeyCode::S) ? 1.0f : 0.0f);
  }
  // The triggers ride like the up and down keys, outside the same dead zone.
  float pull = triggers_.y - triggers_.x;
  // Unlike the stick, the pull is not rescaled: 0.2 adds 0.2. The clamp matters when both sources
  // agree, as with the up key at 1 and a pull of 0.5.
  if (std::fabs(pull) > kDeadZone) y = std::clamp(y + pull, -1.0f, 1.0f);
  acceleration_ = {x, y, -1};
}

void Input::Reset() {
  touches_.clear();
  visible_.clear();
  hiddenFingers_.clear();
  grabbed_ = false;
  pending_.clear();
  later_.clear();
  std::fill(std::begin(held_), std::end(held_), false);
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  stick_ = triggers_ = scroll_ = pendingScroll_ = {0, 0};
  acceleration_ = {0, 0, -1};
  mousePosition_ = {0, 0};
  // Only the pointer is dropped; the script object is not deleted here.
  script_ = nullptr;
  lastSampleTime_ = 0;
}

}  // namespace engine
