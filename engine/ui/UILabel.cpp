/*
 * Breaks a label's text into lines and turns those into tinted glyph quads. Setters that affect
 * the layout call ProcessText(), which has Wrap() fill lines_ under the overflow rule; OnFill()
 * later places the stored lines without measuring again. The lines are byte ranges of text_, so a
 * changed text needs a new layout before it is drawn. Measuring and drawing both skip colour codes
 * through ParseColorCode(), which keeps the widths in step with what is shown.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

namespace engine {

REGISTER_COMPONENT(UILabel);

void UILabel::Awake() {
  UIWidget::Awake();
  ProcessText();
}

void UILabel::set_text(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  ProcessText();
}

void UILabel::set_font(UIFont* f) {
  if (font_.get() == f) return;
  font_ = f;
  ProcessText();
}

void UILabel::set_fontSize(int s) {
  // Clamped before the comparison, so setting 0 twice gives size 1 and only one layout.
  s = std::max(1, s);
  if (s == fontSize_) return;
  fontSize_ = s;
  ProcessText();
}

void UILabel::set_spacingY(int s) {
  if (s == spacingY_) return;
  spacingY_ = s;
  ProcessText();
}

void UILabel::set_overflowMethod(UILabelOverflow o) {
  if (o == overflow_) return;
  overflow_ = o;
  ProcessText();
}

void UILabel::set_alignment(UILabelAlignment a) {
  if (a == alignment_) return;
  // Line breaks and widths do not depend on the alignment, which OnFill() reads, so no new layout
  // is needed.
  alignment_ = a;
  MarkAsChanged();
}

Font* UILabel::ResolveFont() const { return font_ ? font_->font() : Font::Default(); }

const Texture2D* UILabel::mainTexture() const {
  Font* f = ResolveFont();
  return f ? f->atlas().get() : nullptr;
}

void UILabel::OnResize() {
  // ProcessText() sets the dimensions itself; the flag keeps a resize it causes from starting a
  // second layout inside the first.
  if (!processing_) ProcessText();
}

void UILabel::MakePixelPerfect() { ProcessText(); }

size_t UILabel::ParseColorCode(const std::string& text, size_t i, Color* color) {
  if (i >= text.size() || text[i] != '[') return 0;
  if (text.compare(i, 3, "[-]") == 0) return 3;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // The closing bracket decides the length: "[00FF0080]" has none after six digits but one after
  // eight, so it returns 10 with alpha 128 / 255. With six digits alpha stays 1.
  for (size_t digits : {size_t{6}, size_t{8}}) {
    if (i + digits + 1 >= text.size() || text[i + digits + 1] != ']') continue;
    float c[4] = {1, 1, 1, 1};
    bool ok = true;
    for (size_t k = 0; k < digits / 2 && ok; ++k) {
      int hi = hex(text[i + 1 + k * 2]), lo = hex(text[i + 2 + k * 2]);
      ok = hi >= 0 && lo >= 0;
      if (ok) c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!ok) continue;
    if (color) *color = {c[0], c[1], c[2], c[3]};
    return digits + 2;
  }
  return 0;
}

float UILabel::MeasureRange(const Font& font, float size, size_t begin, size_t end) const {
  GlyphQuad q;
  float advance = 0, width = 0;
  for (size_t i = begin; i < end;) {
    if (size_t code = ParseColorCode(text_, i, nullptr)) {
      i += code;
      continue;
    }
    font.Glyph(Font::NextCodePoint(text_, i), size, 0, 0, q, advance);
    width += advance;
  }
  return width;
}

void UILabel::Wrap(const Font& font, float size, float maxWidth) {
  lines_.clear();
  GlyphQuad q;
  float advance = 0;
  size_t lineBegin = 0;
  float width = 0;
  size_t lastSpace = std::string::npos;  // byte of the last space on the line
  float widthAtSpace = 0;
  size_t i = 0;
  while (i < text_.size()) {
    size_t at = i;
    if (size_t code = ParseColorCode(text_, i, nullptr)) {
      i += code;
      continue;
    }
    uint32_t cp = Font::NextCodePoint(text_, i);
    if (cp == '\n') {
      lines_.push_back({lineBegin, at, width});
      lineBegin = i;
      width = 0;
      lastSpace = std::string::npos;
      continue;
    }
    font.Glyph(cp, size, 0, 0, q, advance);
    // A character at the first byte of a line stays there even when it is too wide, so no empty
    // line is put before it.
    if (maxWidth >= 0 && width + advance > maxWidth && at > lineBegin) {
      if (cp == ' ') {
        // The space that overflows ends the line and is not drawn.
        lines_.push_back({lineBegin, at, width});
        lineBegin = i;
        width = 0;
        lastSpace = std::string::npos;
        continue;
      }
      if (lastSpace != std::string::npos) {
        lines_.push_back({lineBegin, lastSpace, widthAtSpace});
        // The word after the space moves down with this character.
        lineBegin = lastSpace + 1;
        // If "one two" overflows at the "w", the first line ends as "one" and the next starts at
        // the "t". Its width so far is measured again, and the "w" is added below.
        width = MeasureRange(font, size, lineBegin, at);
      } else {
        lines_.push_back({lineBegin, at, width});
        lineBegin = at;
        width = 0;
      }
      lastSpace = std::string::npos;
    }
    if (cp == ' ') {
      lastSpace = at;
      // Taken before the space's own advance is added, so a line broken here does not count its
      // trailing space.
      widthAtSpace = width;
    }
    width += advance;
  }
  // The rest is always a line, so an empty text has one line of width 0 and a final line feed adds
  // an empty line.
  lines_.push_back({lineBegin, text_.size(), width});
}

void UILabel::ProcessText() {
  processing_ = true;
  MarkAsChanged();
  Font* font = ResolveFont();
  finalSize_ = fontSize_;
  if (!font) {
    lines_.clear();
    printedWidth_ = printedHeight_ = 0;
    processing_ = false;
    return;
  }
  auto widest = [this] {
    float w = 0;
    for (const Line& l : lines_) w = std::max(w, l.width);
    return w;
  };
  switch (overflow_) {
    case UILabelOverflow::ResizeFreely:
      Wrap(*font, static_cast<float>(fontSize_), -1);
      // The small allowance absorbs rounding noise: 50.0004 becomes 50, not 51.
      SetDimensions(static_cast<int>(std::ceil(widest() - 0.001f)),
                    static_cast<int>(lines_.size() * LineHeight(fontSize_)));
      break;
    case UILabelOverflow::ResizeHeight:
      Wrap(*font, static_cast<float>(fontSize_), static_cast<float>(width_));
      SetDimensions(width_, static_cast<int>(lines_.size() * LineHeight(fontSize_)));
      break;
    case UILabelOverflow::ShrinkContent:
      // Going down one size at a time makes the first fit the largest. With a height of 80 and no
      // spacing, three lines at 27 take 81 and fail, while three at 26 take 78 and fit.
      for (finalSize_ = fontSize_; finalSize_ > 1; --finalSize_) {
        Wrap(*font, static_cast<float>(finalSize_), static_cast<float>(width_));
        if (lines_.size() * LineHeight(finalSize_) <= height_) break;
      }
      // Size 1 is the floor and is accepted whether it fits or not; the loop ends before laying it
      // out.
      if (finalSize_ == 1) Wrap(*font, 1, static_cast<float>(width_));
      break;
    case UILabelOverflow::ClampContent: {
      Wrap(*font, static_cast<float>(fontSize_), static_cast<float>(width_));
      // Only whole lines count: a height of 45 with lines of 20 keeps two. At least one line
      // stays, even in a rectangle lower than that.
      auto fit = static_cast<size_t>(std::max(1.0f, std::floor(height_ / LineHeight(fontSize_))));
      if (lines_.size() > fit) lines_.resize(fit);
      break;
    }
  }
  // Measured after the switch, so lines dropped by clamping do not count.
  printedWidth_ = widest();
  printedHeight_ = lines_.size() * LineHeight(finalSize_);
  processing_ = false;
}

void UILabel::OnFill(std::vector<UIQuad>& quads) {
  Font* font = ResolveFont();
  if (!font || text_.empty()) return;
  Vector4 d = drawingDimensions();
  // Pivots count along rows of three from the top left: value 5 is row 1 (middle), column 2
  // (right).
  int row = static_cast<int>(pivot_) / 3, column = static_cast<int>(pivot_) % 3;
  UILabelAlignment align = alignment_;
  if (align == UILabelAlignment::Automatic)
    align = column == 0 ? UILabelAlignment::Left : column == 1 ? UILabelAlignment::Center : UILabelAlignment::Right;
  float size = static_cast<float>(finalSize_);
  float lineHeight = LineHeight(finalSize_);
  float block = lines_.size() * lineHeight;
  // For a rectangle from y -50 to 50 and two lines of 20, the text starts at 50, 20 or -10 for the
  // top, middle and bottom rows.
  float top = row == 0 ? d.w : row == 1 ? (d.y + d.w) * 0.5f + block * 0.5f : d.y + block;
  GlyphQuad q;
  float advance = 0;
  // Colour codes nest: "[-]" goes back to the colour before the last code.
  constexpr size_t kDepth = 8;
  // The white entry at the bottom is never popped, so a surplus "[-]" changes nothing.
  Color stack[kDepth] = {Color::white()};
  size_t depth = 0;
  for (size_t li = 0; li < lines_.size(); ++li) {
    const Line& line = lines_[li];
    float pen = align == UILabelAlignment::Left     ? d.x
                : align == UILabelAlignment::Center ? (d.x + d.z) * 0.5f - line.width * 0.5f
                                                    : d.z - line.width;
    float baseline = top - li * lineHeight - size * font->baselineShare();
    for (size_t i = line.begin; i < line.end;) {
      Color code;
      if (size_t n = ParseColorCode(text_, i, &code)) {
        if (n == 3) {
          if (depth > 0) --depth;
        } else if (depth + 1 < kDepth) {
          stack[++depth] = code;
        } else {
          // With the stack full the new colour replaces the top one, which keeps the index inside
          // the array.
          stack[depth] = code;
        }
        i += n;
        continue;
      }
      uint32_t cp = Font::NextCodePoint(text_, i);
      // A glyph without width, such as a space, adds no quad, but the pen still moves on.
      if (font->Glyph(cp, size, pen, baseline, q, advance) && q.x1 > q.x0)
        quads.push_back({q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, stack[depth]});
      pen += advance;
    }
  }
}

}  // namespace engine
