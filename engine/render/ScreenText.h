// A line of text drawn in screen space over every camera with the default
// font: position in pixels of the baseline's start (origin bottom-left), size
// in pixels, colour and sorting order (shared with sprites).
#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/ScreenLayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

enum class TextAnchor { Left = 0, Center = 1, Right = 2 };

class ScreenText : public Component, public ScreenLayer {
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
  void OnEnable() override { ShowLayer(); }
  void OnDisable() override { HideLayer(); }
  int screenOrder() const override { return sortingOrder; }
  void DrawScreen(ScreenBatch& batch) override;

  // One line with the default font, its baseline starting (or centred, or
  // ending) at `position`; nothing when the font is not installed.
  static void Draw(ScreenBatch& batch, const std::string& text, const Vector2& position, float fontSize,
                   const Color& color, TextAnchor alignment = TextAnchor::Left);
};

}  // namespace engine
