#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/scene/Resources.h"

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
};
}  // namespace

KeyCode ScriptedInput::KeyFromName(const std::string& name) {
  for (auto& [n, k] : kKeyNames)
    if (name == n) return k;
  return KeyCode::None;
}

void ScriptedInput::Add(const Step& s) {
  // After every step of the same frame, so steps of one frame keep their order.
  auto at = std::upper_bound(steps_.begin() + static_cast<long>(next_), steps_.end(), s.frame,
                             [](int f, const Step& x) { return f < x.frame; });
  steps_.insert(at, s);
}

ScriptedInput& ScriptedInput::Touch(int frame, int finger, float x, float y, TouchAction action) {
  Add({frame, Step::TouchStep, finger, x, y, action, KeyCode::None, false});
  return *this;
}
ScriptedInput& ScriptedInput::Key(int frame, KeyCode key, bool down) {
  Add({frame, Step::KeyStep, 0, 0, 0, TouchAction::Down, key, down});
  return *this;
}
ScriptedInput& ScriptedInput::Stick(int frame, float x, float y) {
  Add({frame, Step::StickStep, 0, x, y, TouchAction::Move, KeyCode::None, false});
  return *this;
}

bool ScriptedInput::LoadJson(const std::string& path) {
  Json j;
  if (!Resources::ReadJsonFile(path, j)) return false;
  if (!j.is_object() || !j.contains("events") || !j["events"].is_array()) {
    Debug::LogError(path + ": an input script needs an \"events\" array");
    return false;
  }
  int index = 0;
  for (const Json& e : j["events"]) {
    std::string where = path + ": event " + std::to_string(index++);
    try {
      int frame = e.at("frame").get<int>();
      if (frame < 0) throw std::runtime_error("negative frame");
      if (e.contains("touch")) {
        std::string a = e["touch"].get<std::string>();
        TouchAction act = a == "down" ? TouchAction::Down : a == "move" ? TouchAction::Move
                          : a == "up" ? TouchAction::Up : a == "cancel" ? TouchAction::Cancel
                          : throw std::runtime_error("unknown touch action \"" + a + "\"");
        Touch(frame, e.value("finger", 0), e.at("x").get<float>(), e.at("y").get<float>(), act);
      } else if (e.contains("key")) {
        KeyCode k = KeyFromName(e["key"].get<std::string>());
        if (k == KeyCode::None) throw std::runtime_error("unknown key");
        Key(frame, k, e.value("down", true));
      } else if (e.contains("stick")) {
        Stick(frame, e["stick"].at(0).get<float>(), e["stick"].at(1).get<float>());
      } else {
        throw std::runtime_error("needs \"touch\", \"key\" or \"stick\"");
      }
    } catch (const std::exception& ex) {
      Debug::LogError(where + ": " + ex.what());
      return false;
    }
  }
  return true;
}

void ScriptedInput::FeedNext() {
  while (next_ < steps_.size() && steps_[next_].frame <= frame_) {
    const Step& s = steps_[next_++];
    if (s.kind == Step::TouchStep) Input::FeedTouch(s.finger, s.x, s.y, s.action);
    if (s.kind == Step::KeyStep) Input::FeedKey(s.key, s.down);
    if (s.kind == Step::StickStep) Input::FeedStick(s.x, s.y);
  }
  ++frame_;
}

bool ScriptedInput::finished() const { return next_ >= steps_.size(); }

}  // namespace engine
