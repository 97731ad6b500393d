/*
 * Lays out one line of text by moving a pen from glyph to glyph and adding a quad for each glyph
 * that has width.
 */
#include "engine/render/ScreenText.h"

#include "engine/render/Font.h"
#include "engine/render/ScreenBatch.h"

namespace engine {

REGISTER_COMPONENT(ScreenText);

void ScreenText::DrawScreen(ScreenBatch& batch) { Draw(batch, text, position, fontSize, color, alignment); }

void ScreenText::Draw(ScreenBatch& batch, const std::string& text, const Vector2& position, float fontSize,
                      const Color& color, TextAnchor alignment) {
  Font* font = Font::Default();
  if (!font || text.empty()) return;
  float pen = position.x;
  if (alignment != TextAnchor::Left) {
    float width = font->MeasureWidth(text, fontSize);
    pen -= alignment == TextAnchor::Center ? width * 0.5f : width;
  }
  batch.SetTexture(font->atlas().get());
  GlyphQuad q;
  float advance = 0;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = Font::NextCodePoint(text, i);
    if (font->Glyph(cp, fontSize, pen, position.y, q, advance) && q.x1 > q.x0)
      batch.AddRect(q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, color);
    // Outside the test above, so a glyph without a quad still moves the pen.
    pen += advance;
  }
}

}  // namespace engine
