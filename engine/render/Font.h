// A TrueType font baked once into a glyph atlas (Latin, Latin Extended,
// Vietnamese and Cyrillic letters, punctuation, the euro sign and the four
// arrows) for drawing text in screen space.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

struct GlyphQuad {
  float x0, y0, x1, y1;  // pixels, y up, relative to the pen at the baseline
  float u0, v0, u1, v1;  // atlas coordinates, v up
};

class Font {
 public:
  // Null with a log line when the file is missing or not a font.
  static std::unique_ptr<Font> Load(const std::string& ttfPath, float bakeSize = 32);
  // DejaVu Sans, loaded on first use; null when the font is not installed.
  static Font* Default();
  static void ReleaseDefault();

  const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }
  float bakeSize() const { return bakeSize_; }
  // The quad of one code point at the pen for the given pixel size, and the
  // pen's advance; false (with the advance of a space) for unknown code points.
  bool Glyph(uint32_t codePoint, float size, float penX, float penY, GlyphQuad& quad, float& advance) const;
  float MeasureWidth(const std::string& utf8, float size) const;
  // Share of a line's height above the baseline (ascent over ascent plus
  // descent), so text of a size fits a box of that height.
  float baselineShare() const { return baselineShare_; }

  // Decodes the next code point of UTF-8 text at i (advancing i); U+FFFD for bad bytes.
  static uint32_t NextCodePoint(const std::string& s, size_t& i);

 private:
  struct Range {
    uint32_t first;
    int count;
    size_t offset;  // into chars_
  };
  struct Baked {
    unsigned short x0, y0, x1, y1;
    float xoff, yoff, xadvance, xoff2, yoff2;
  };
  std::shared_ptr<Texture2D> atlas_;
  float bakeSize_ = 32;
  float baselineShare_ = 0.8f;
  std::vector<Range> ranges_;
  std::vector<Baked> chars_;
};

}  // namespace engine
