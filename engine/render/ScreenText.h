// A line of text drawn in screen space over every camera with the default
// font: position in pixels of the baseline's start (origin bottom-left), size
// in pixels, colour and sorting order (shared with sprites).
#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/math/Vector.h"

namespace engine {

enum class TextAnchor { Left = 0, Center = 1, Right = 2 };

class ScreenText : public Component {
 public:
  std::string text;
  Vector2 position;
  float fontSize = 24;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::Left;
  int sortingOrder = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("text", &ScreenText::text);
    f.field("position", &ScreenText::position);
    f.field("fontSize", &ScreenText::fontSize);
    f.field("color", &ScreenText::color);
    f.field("alignment", &ScreenText::alignment);
    f.field("sortingOrder", &ScreenText::sortingOrder);
  }
  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<ScreenText*>& allTexts();

 private:
  static std::vector<ScreenText*>& Registry();
};

}  // namespace engine
