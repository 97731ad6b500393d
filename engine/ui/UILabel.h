// A widget showing text in a font at a size, with a line spacing, aligned
// left, centred or right (automatic: by the pivot) and placed at the top,
// middle or bottom of its rectangle by the pivot. The overflow rule decides
// how text and rectangle fit:
//   ResizeFreely  - no wrapping; the rectangle takes the text's natural size;
//   ResizeHeight  - wraps at the width; the height follows the text;
//   ShrinkContent - wraps at the width and lowers the font size until the
//                   text fits the height;
//   ClampContent  - wraps at the width and drops the lines below the height.
// Colour codes in the text tint what follows: "[FF1C1C]" (or "[RRGGBBAA]")
// until "[-]" goes back to the colour before; codes are not drawn.
// A label's height counts one line spacing per line (lines x (size + spacing)).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIWidget.h"

namespace engine {

enum class UILabelOverflow { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };
enum class UILabelAlignment { Automatic = 0, Left = 1, Center = 2, Right = 3 };

class UILabel : public UIWidget {
 public:
  const std::string& text() const { return text_; }
  void set_text(const std::string& t);
  const Ref<UIFont>& font() const { return font_; }
  void set_font(UIFont* f);
  int fontSize() const { return fontSize_; }
  void set_fontSize(int s);
  int spacingY() const { return spacingY_; }
  void set_spacingY(int s);
  UILabelOverflow overflowMethod() const { return overflow_; }
  void set_overflowMethod(UILabelOverflow o);
  UILabelAlignment alignment() const { return alignment_; }
  void set_alignment(UILabelAlignment a);

  // The size the laid-out text covers, and the font size it was laid out at
  // (below fontSize when it shrank).
  Vector2 printedSize() const { return {printedWidth_, printedHeight_}; }
  int finalFontSize() const { return finalSize_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // Lays the text out again under the overflow rule.
  void ProcessText();
  // Takes the natural size: the printed width (resizing freely) and height.
  void MakePixelPerfect() override;
  const Texture2D* mainTexture() const override;

  void Awake() override;

  // The length of the colour code at byte i ("[RRGGBB]", "[RRGGBBAA]" or
  // "[-]"), 0 when none; a colour code's colour goes to `color`.
  static size_t ParseColorCode(const std::string& text, size_t i, Color* color);

  template <class F>
  static void Declare(F& f) {
    UIWidget::Declare(f);
    f.field("text", &UILabel::text_);
    f.field("font", &UILabel::font_);
    f.field("fontSize", &UILabel::fontSize_);
    f.field("spacingY", &UILabel::spacingY_);
    f.field("overflowMethod", &UILabel::overflow_);
    f.field("alignment", &UILabel::alignment_);
  }

 protected:
  void OnFill(std::vector<UIQuad>& quads) override;
  void OnResize() override;

 private:
  struct Line {
    size_t begin, end;  // bytes of text_
    float width;
  };
  Font* ResolveFont() const;
  // Breaks the text into lines at the size; maxWidth < 0 only breaks at line feeds.
  void Wrap(const Font& font, float size, float maxWidth);
  // The advance of bytes begin..end of the text, colour codes left out.
  float MeasureRange(const Font& font, float size, size_t begin, size_t end) const;
  float LineHeight(int size) const { return static_cast<float>(size + spacingY_); }

  std::string text_;
  Ref<UIFont> font_;
  int fontSize_ = 24;
  int spacingY_ = 0;
  UILabelOverflow overflow_ = UILabelOverflow::ShrinkContent;
  UILabelAlignment alignment_ = UILabelAlignment::Automatic;
  std::vector<Line> lines_;
  float printedWidth_ = 0, printedHeight_ = 0;
  int finalSize_ = 24;
  bool processing_ = false;
};

}  // namespace engine
