// A canvas label: text in the default font at a size in pixels, aligned left,
// centred or right in its rectangle and centred vertically; lines break at
// "\n".
#pragma once
#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/render/ScreenText.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 24;
  TextAnchor alignment = TextAnchor::Center;
  float lineSpacing = 1.2f;

  template <class F>
  static void Declare(F& f) {
    Graphic::Declare(f);
    f.field("text", &Text::text).field("fontSize", &Text::fontSize).field("alignment", &Text::alignment);
    f.field("lineSpacing", &Text::lineSpacing);
  }

  // Glyph quads; nothing when the default font is not installed.
  void BuildQuads(std::vector<CanvasQuad>& out) const override;

 private:
  mutable std::string scratch_;  // one line of a text of several
};

}  // namespace engine
