#include "engine/canvas/Text.h"

#include "engine/canvas/RectTransform.h"
#include "engine/render/Font.h"

namespace engine {

REGISTER_COMPONENT(Text);

void Text::BuildQuads(std::vector<CanvasQuad>& out) const {
  RectTransform* rt = rectTransform();
  Font* font = Font::Default();
  if (!rt || !font || text.empty()) return;
  Rect r = rt->rect();
  Color c = DrawColor();
  const Texture2D* atlas = font->atlas().get();
  int lines = 1;
  for (char ch : text) lines += ch == '\n';
  float step = fontSize * lineSpacing;
  // The block of lines is centred; a baseline sits about a third of the size
  // below the middle of its line.
  float firstBaseline = r.center().y + step * (lines - 1) * 0.5f - fontSize * 0.35f;
  size_t start = 0;
  for (int line = 0; line < lines; ++line) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // A single line is measured as it stands; only several lines are cut apart.
    if (lines > 1) scratch_.assign(text, start, end - start);
    const std::string& part = lines > 1 ? scratch_ : text;
    float pen = r.xMin();
    if (alignment != TextAnchor::Left) {
      float width = font->MeasureWidth(part, fontSize);
      pen = alignment == TextAnchor::Center ? r.center().x - width * 0.5f : r.xMax() - width;
    }
    float baseline = firstBaseline - step * line;
    GlyphQuad g;
    float advance = 0;
    for (size_t i = 0; i < part.size();) {
      uint32_t cp = Font::NextCodePoint(part, i);
      if (font->Glyph(cp, fontSize, pen, baseline, g, advance) && g.x1 > g.x0)
        PushLocalQuad(out, {g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0}, {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, c, atlas);
      pen += advance;
    }
    start = end + 1;
  }
}

}  // namespace engine
