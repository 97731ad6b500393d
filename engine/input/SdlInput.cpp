/*
 * Turns one SDL event at a time into calls on Input. Handle sorts events by type, gives mouse
 * buttons and fingers small touch ids through FingerSlot, and converts positions to screen pixels
 * with y pointing up. Slots, open gamepads and the last axis values are file-level state kept
 * between events, until Close closes the pads and resets the rest.
 */
#include "engine/input/SdlInput.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Finger ids in use: slot i holds the SDL finger of our id i; the mouse is a
// finger too (kMouse), so ids stay small and are reused like a phone's.
constexpr SDL_FingerID kMouse = -1;
// A freed slot stays in the list under this mark, because erasing it would shift the ids of
// fingers still down.
constexpr SDL_FingerID kFree = -2;
// The right button is a second finger: held with the left one it pinches
// (the left finger stays where it was while the mouse moves this one).
constexpr SDL_FingerID kMouseRight = -3;
std::vector<SDL_FingerID>& Slots() {
  static std::vector<SDL_FingerID> slots;
  return slots;
}
std::vector<SDL_GameController*>& Pads() {
  static std::vector<SDL_GameController*> pads;
  return pads;
}
// SDL reports one axis per event while FeedStick and FeedTriggers take two values, so the last
// value of the other axis is kept here.
float stickX = 0, stickY = 0, triggerLeft = 0, triggerRight = 0;

// Scancodes name key positions, not letters, so W, A, S and D stay in place on other keyboard
// layouts. None marks an unmapped key, which Handle does not feed.
KeyCode FromScancode(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_C: return KeyCode::C;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_W: return KeyCode::W;
    case SDL_SCANCODE_A: return KeyCode::A;
    case SDL_SCANCODE_S: return KeyCode::S;
    case SDL_SCANCODE_D: return KeyCode::D;
    default: return KeyCode::None;
  }
}
KeyCode FromPadButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::JoystickButtonA;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::JoystickButtonB;
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::JoystickButtonX;
    case SDL_CONTROLLER_BUTTON_Y: return KeyCode::JoystickButtonY;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::JoystickButtonBack;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::JoystickButtonStart;
    default: return KeyCode::None;
  }
}
// Window pixels (y down) to screen pixels (y up).
float FlipY(int windowY, SDL_Window* w) {
  int ww = 0, wh = 0;
  if (w) SDL_GetWindowSize(w, &ww, &wh);
  // With a screen 1080 high and a window 540 high the scale is 2, so windowY 100 becomes 1080 -
  // 200 = 880. Without a window wh stays 0 and the scale is 1.
  float scale = wh > 0 ? static_cast<float>(Screen::height()) / wh : 1.0f;
  return Screen::height() - windowY * scale;
}
float ScaleX(int windowX, SDL_Window* w) {
  int ww = 0, wh = 0;
  if (w) SDL_GetWindowSize(w, &ww, &wh);
  return windowX * (ww > 0 ? static_cast<float>(Screen::width()) / ww : 1.0f);
}
}  // namespace

// With allocate, returns the slot the id already holds, else the first free one, else a new one.
// Without it, frees the slot and returns its index, or -1 when the id holds none. Example: left
// button takes 0, right takes 1; once left is released, the next finger gets 0 while right keeps
// 1.
int SdlInput::FingerSlot(SDL_FingerID id, bool allocate) {
  auto& s = Slots();
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == id) {
      if (!allocate) s[i] = kFree;
      return static_cast<int>(i);
    }
  if (!allocate) return -1;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == kFree) {
      s[i] = id;
      return static_cast<int>(i);
    }
  s.push_back(id);
  return static_cast<int>(s.size() - 1);
}

bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool left = e.button.button == SDL_BUTTON_LEFT, right = e.button.button == SDL_BUTTON_RIGHT;
      // SDL also makes mouse events out of touches; they are dropped here because the finger
      // events already feed the same touch.
      if (e.button.which == SDL_TOUCH_MOUSEID || !(left || right)) return true;
      SDL_Window* w = SDL_GetWindowFromID(e.button.windowID);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // A release frees the slot but still gets its index, so Up carries the same id as its Down;
      // without a slot nothing is fed.
      int id = FingerSlot(left ? kMouse : kMouseRight, down);
      if (id >= 0) Input::FeedTouch(id, ScaleX(e.button.x, w), FlipY(e.button.y, w), down ? TouchAction::Down : TouchAction::Up);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::FeedScroll(sign * static_cast<float>(e.wheel.x), sign * static_cast<float>(e.wheel.y));
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      SDL_Window* w = SDL_GetWindowFromID(e.motion.windowID);
      float x = ScaleX(e.motion.x, w), y = FlipY(e.motion.y, w);
      Input::FeedMouse(x, y);
      auto& s = Slots();
      bool rightHeld = false;
      for (SDL_FingerID f : s) rightHeld = rightHeld || f == kMouseRight;
      SDL_FingerID moved = rightHeld ? kMouseRight : kMouse;
      // With no button held neither mark is in a slot, so plain hovering reaches Input only
      // through FeedMouse.
      for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == moved) Input::FeedTouch(static_cast<int>(i), x, y, TouchAction::Move);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come as fractions of the window, so its size is not needed: y 0.25 on a
      // screen 1000 high gives 750.
      float x = e.tfinger.x * Screen::width(), y = (1 - e.tfinger.y) * Screen::height();
      if (e.type == SDL_FINGERDOWN) {
        Input::FeedTouch(FingerSlot(e.tfinger.fingerId, true), x, y, TouchAction::Down);
      } else if (e.type == SDL_FINGERUP) {
        int id = FingerSlot(e.tfinger.fingerId, false);
        if (id >= 0) Input::FeedTouch(id, x, y, TouchAction::Up);
      } else {
        // Searched directly, since FingerSlot would either free the slot or allocate one for a
        // finger that is not down.
        auto& s = Slots();
        for (size_t i = 0; i < s.size(); ++i)
          if (s[i] == e.tfinger.fingerId) Input::FeedTouch(static_cast<int>(i), x, y, TouchAction::Move);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      KeyCode k = FromScancode(e.key.keysym.scancode);
      if (k != KeyCode::None) Input::FeedKey(k, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) Pads().push_back(pad);
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // A pad pulled out with its stick tilted or a button held must not keep them.
      auto& pads = Pads();
      // A removal event carries the instance id, while an added event carries the device index
      // that SDL_GameControllerOpen takes.
      for (size_t i = 0; i < pads.size(); ++i)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads[i])) == e.cdevice.which) {
          SDL_GameControllerClose(pads[i]);
          pads.erase(pads.begin() + static_cast<long>(i));
          break;
        }
      stickX = stickY = 0;
      Input::FeedStick(0, 0);
      for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (KeyCode k = FromPadButton(static_cast<Uint8>(b)); k != KeyCode::None) Input::FeedKey(k, false);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      KeyCode k = FromPadButton(e.cbutton.button);
      if (k != KeyCode::None) Input::FeedKey(k, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      float v = e.caxis.value / 32767.0f;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? triggerLeft : triggerRight) = v < 0 ? 0 : v;
        Input::FeedTriggers(triggerLeft, triggerRight);
        return true;
      }
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX = v;
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY = -v;  // SDL's y points down
      else return true;
      Input::FeedStick(stickX, stickY);
      return true;
    }
    default:
      return false;
  }
}

void SdlInput::Close() {
  for (SDL_GameController* p : Pads()) SDL_GameControllerClose(p);
  Pads().clear();
  Slots().clear();
  stickX = stickY = triggerLeft = triggerRight = 0;
}

std::vector<std::string> SdlInput::JoystickNames() {
  std::vector<std::string> names;
  for (SDL_GameController* p : Pads()) {
    // The name can be null, so the result may be shorter than the list of pads.
    const char* name = SDL_GameControllerName(p);
    if (name && *name) names.emplace_back(name);
  }
  return names;
}

}  // namespace engine
