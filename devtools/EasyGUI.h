// A column of buttons on the developer overlay: each button goes below the
// last, three pixels apart; ShiftPosition starts the next column.
#pragma once
#include <functional>
#include <string>

#include "engine/math/Rect.h"

class EasyGUI {
 public:
  // Both rectangles are this at creation.
  static constexpr engine::Rect DEFAULT_RECT{0, 0, 200, 100};
  static constexpr float SPACING = 3;

  // The shared column, made on first use.
  static EasyGUI& instance();
  static EasyGUI NewInstance() { return EasyGUI(); }

  void Reset() { _rect = _defaultRect; }
  void Set(float x, float y, float width, float height);
  void ShiftPosition();
  // A width or height other than 0 replaces the rectangle's; true when pressed.
  bool Button(const std::string& text, const std::function<void()>& proc = nullptr, float width = 0,
              float height = 0);

  const engine::Rect& rect() const { return _rect; }
  const engine::Rect& defaultRect() const { return _defaultRect; }

 private:
  engine::Rect _defaultRect = DEFAULT_RECT;
  engine::Rect _rect = DEFAULT_RECT;
};
