/*
 * Bakes a TrueType file into one alpha atlas with stb_truetype, then answers questions about glyph
 * placement and text width from the baked table. Load packs a fixed set of code point ranges and
 * keeps, for each range, where its glyphs start in chars_. MeasureWidth decodes UTF-8 with
 * NextCodePoint and adds up the advances Glyph returns. Default keeps one shared font, loaded on
 * demand and held until ReleaseDefault.
 */
#include "engine/render/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>


#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/File.h"

namespace engine {
namespace {
constexpr int kAtlasSize = 1024;
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
std::unique_ptr<Font>& DefaultSlot() {
  static std::unique_ptr<Font> font;
  return font;
}
// Remembers the attempt rather than its success, so a missing font is looked for and logged once,
// not at every call.
bool& DefaultTried() {
  static bool tried = false;
  return tried;
}
}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, float bakeSize) {
  std::string file;
  if (!ReadFile(path, file)) file.clear();
  std::vector<unsigned char> ttf(file.begin(), file.end());
  if (ttf.empty()) {
    Debug::LogError("Font " + path + ": cannot read the file");
    return nullptr;
  }
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    Debug::LogError("Font " + path + ": not a TrueType font");
    return nullptr;
  }
  auto font = std::unique_ptr<Font>(new Font());
  font->bakeSize_ = bakeSize;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // Descent is negative in stb's metrics: ascent 1900 and descent -500 give 1900 / 2400, about
  // 0.79. A font without a usable height keeps the default share.
  if (ascent - descent > 0) font->baselineShare_ = static_cast<float>(ascent) / static_cast<float>(ascent - descent);
  // Pairs of first code point and count: {32, 95} covers 32 to 126. The range starting at the
  // space must stay first, since Glyph takes chars_[0] for the space.
  const std::pair<uint32_t, int> wanted[] = {{32, 95}, {160, 96}, {0x100, 0x180}, {0x300, 0x70}, {0x400, 0x100},
                                             {0x1EA0, 0x5A}, {0x2010, 0x30}, {0x20AC, 1}, {0x2190, 4}};
  std::vector<stbtt_packedchar> packed;
  size_t total = 0;
  for (auto& w : wanted) total += w.second;
  // Sized in full before the ranges take pointers into it; growing it later would leave them
  // dangling.
  packed.resize(total);
  std::vector<stbtt_pack_range> ranges;
  size_t offset = 0;
  for (auto& w : wanted) {
    stbtt_pack_range r{};
    r.font_size = bakeSize;
    r.first_unicode_codepoint_in_range = static_cast<int>(w.first);
    r.num_chars = w.second;
    r.chardata_for_range = packed.data() + offset;
    ranges.push_back(r);
    font->ranges_.push_back({w.first, w.second, offset});
    offset += w.second;
  }
  std::vector<unsigned char> alpha(kAtlasSize * kAtlasSize);
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, alpha.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) return nullptr;
  stbtt_PackSetOversampling(&pc, 1, 1);
  stbtt_PackFontRanges(&pc, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
  stbtt_PackEnd(&pc);
  for (auto& p : packed)
    font->chars_.push_back({p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xadvance, p.xoff2, p.yoff2});
  font->atlas_ = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize);
  auto& px = font->atlas_->rawData();
  // White glyphs in the alpha channel; rows flipped to our bottom-first order.
  for (int y = 0; y < kAtlasSize; ++y)
    for (int x = 0; x < kAtlasSize; ++x) {
      // Atlas row 0 lands in texture row 1023; each pixel takes four bytes.
      size_t dst = (static_cast<size_t>(kAtlasSize - 1 - y) * kAtlasSize + x) * 4;
      px[dst] = px[dst + 1] = px[dst + 2] = 255;
      px[dst + 3] = alpha[static_cast<size_t>(y) * kAtlasSize + x];
    }
  font->atlas_->Apply();
  return font;
}

Font* Font::Default() {
  if (!DefaultTried()) {
    DefaultTried() = true;
    DefaultSlot() = Load(kDefaultFont);
  }
  return DefaultSlot().get();
}

// Clearing the flag too lets the next Default load again. Pointers it returned earlier are invalid
// from here on.
void Font::ReleaseDefault() {
  DefaultSlot().reset();
  DefaultTried() = false;
}

bool Font::Glyph(uint32_t cp, float size, float penX, float penY, GlyphQuad& q, float& advance) const {
  // Baked measures scale linearly: size 16 from a bake size of 32 halves them.
  float s = size / bakeSize_;
  for (const Range& r : ranges_) {
    if (cp < r.first || cp >= r.first + static_cast<uint32_t>(r.count)) continue;
    const Baked& b = chars_[r.offset + (cp - r.first)];
    // stb gives y down from the baseline; ours is y up.
    q = {penX + b.xoff * s, penY - b.yoff2 * s, penX + b.xoff2 * s, penY - b.yoff * s,
         b.x0 / static_cast<float>(kAtlasSize), 1 - b.y1 / static_cast<float>(kAtlasSize),
         b.x1 / static_cast<float>(kAtlasSize), 1 - b.y0 / static_cast<float>(kAtlasSize)};
    advance = b.xadvance * s;
    return true;
  }
  advance = chars_.empty() ? 0 : chars_[0].xadvance * s;  // the space
  return false;
}

float Font::MeasureWidth(const std::string& text, float size) const {
  float w = 0, adv = 0;
  GlyphQuad q;
  // The loop has no increment because NextCodePoint moves i. A newline has no glyph and so counts
  // as a space's width.
  for (size_t i = 0; i < text.size();) {
    Glyph(NextCodePoint(text, i), size, 0, 0, q, adv);
    w += adv;
  }
  return w;
}

// The caller must ensure i is inside the string. For E2 82 AC the lead byte leaves 2, and the two
// six-bit steps give 0x82 and then 0x20AC.
uint32_t Font::NextCodePoint(const std::string& s, size_t& i) {
  auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it is decoded on its own at the next call.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace engine
