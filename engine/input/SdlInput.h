// Turns SDL events of the window into Input events: the left mouse button and
// touch-screen fingers as touches, keys, and a gamepad's buttons and left stick.
// The right mouse button is one more finger, so a desktop player can pinch:
// while it is held the mouse moves it and the left button's finger stays put.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

namespace engine {

class SdlInput {
 public:
  // True when the event was input.
  static bool Handle(const SDL_Event& e);
  static void Close();  // releases opened gamepads
  // The names of the gamepads opened so far, empty names left out (none headless).
  static std::vector<std::string> JoystickNames();

 private:
  static int FingerSlot(SDL_FingerID id, bool allocate);
};

}  // namespace engine
