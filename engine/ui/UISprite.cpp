/*
 * Builds the quads that draw one atlas sprite over the widget's drawing rectangle. FillPicture
 * makes the whole picture, one quad or up to nine for a bordered sprite; OnFill then trims those
 * quads when the type is filled. The setters skip values that are already set and otherwise mark
 * the widget as changed. An atlas without the named sprite, or a size of zero, yields no quads.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(UISprite);

void UISprite::set_atlas(UIAtlas* a) {
  if (atlas_.get() == a) return;
  atlas_ = a;
  MarkAsChanged();
}

void UISprite::set_spriteName(const std::string& n) {
  if (spriteName_ == n) return;
  spriteName_ = n;
  MarkAsChanged();
}

void UISprite::set_type(UISpriteType t) {
  if (type_ == t) return;
  type_ = t;
  MarkAsChanged();
}

void UISprite::set_fillCenter(bool f) {
  if (fillCenter_ == f) return;
  fillCenter_ = f;
  MarkAsChanged();
}

const UISpriteData* UISprite::GetAtlasSprite() const { return atlas_ ? atlas_->GetSprite(spriteName_) : nullptr; }

void UISprite::MakePixelPerfect() {
  const UISpriteData* s = GetAtlasSprite();
  // Sliced sprites keep their current size, as do widgets whose sprite isn't found.
  if (!s || type_ == UISpriteType::Sliced) return;
  SetDimensions(s->width, s->height);
}

void UISprite::set_fillAmount(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == fillAmount_) return;
  fillAmount_ = v;
  MarkAsChanged();
}

void UISprite::set_fillDirection(UIFillDirection d) {
  if (d == fillDirection_) return;
  fillDirection_ = d;
  MarkAsChanged();
}

void UISprite::set_invert(bool v) {
  if (v == invert_) return;
  invert_ = v;
  MarkAsChanged();
}

void UISprite::OnFill(std::vector<UIQuad>& quads) {
  // Quads already in the list stay as they are; only those from this index on are trimmed.
  size_t first = quads.size();
  FillPicture(quads);
  if (type_ != UISpriteType::Filled || quads.size() == first) return;
  // The picture is cut at the fill line, its texture coordinates with it.
  Vector4 d = drawingDimensions();
  float amount = std::clamp(fillAmount_, 0.0f, 1.0f);
  bool horizontal = fillDirection_ == UIFillDirection::Horizontal;
  float lo = horizontal ? d.x : d.y, hi = horizontal ? d.z : d.w;
  // For a span of 0 to 100 and an amount of 0.25, the kept part is 0 to 25, or 75 to 100 when
  // inverted.
  float cutLo = invert_ ? hi - (hi - lo) * amount : lo, cutHi = invert_ ? hi : lo + (hi - lo) * amount;
  size_t out = first;
  for (size_t i = first; i < quads.size(); ++i) {
    UIQuad q = quads[i];
    // These refer into the copy q, so the same arithmetic trims either axis.
    float& a = horizontal ? q.x0 : q.y0;
    float& b = horizontal ? q.x1 : q.y1;
    float& ua = horizontal ? q.u0 : q.v0;
    float& ub = horizontal ? q.u1 : q.v1;
    float na = std::max(a, cutLo), nb = std::min(b, cutHi);
    if (nb <= na || b <= a) continue;
    // A quad from 0 to 40 cut at 10 gives ta 0 and tb 0.25, so it keeps the first quarter of its
    // texture span. Both fractions need the old a and b, which change only afterwards.
    float ta = (na - a) / (b - a), tb = (nb - a) / (b - a);
    float u0 = ua + (ub - ua) * ta, u1 = ua + (ub - ua) * tb;
    a = na, b = nb, ua = u0, ub = u1;
    // out never passes i, so survivors move down over dropped quads without overwriting unread
    // ones.
    quads[out++] = q;
  }
  quads.resize(out);
}

void UISprite::FillPicture(std::vector<UIQuad>& quads) {
  const UISpriteData* s = GetAtlasSprite();
  if (!s || width_ <= 0 || height_ <= 0) return;
  Vector4 d = drawingDimensions();
  const Color white = Color::white();
  if (type_ == UISpriteType::Simple || !s->hasBorder()) {
    UIQuad q{d.x, d.y, d.z, d.w, 0, 0, 0, 0, white};
    atlas_->UV(static_cast<float>(s->x), static_cast<float>(s->y), static_cast<float>(s->width),
               static_cast<float>(s->height), q.u0, q.v0, q.u1, q.v1);
    quads.push_back(q);
    return;
  }
  // Borders shrink together when the widget is smaller than both of them.
  float bl = static_cast<float>(s->borderLeft), br = static_cast<float>(s->borderRight);
  float bt = static_cast<float>(s->borderTop), bb = static_cast<float>(s->borderBottom);
  // Borders of 20 and 20 on a width of 30 scale by 0.75 to 15 each; the middle column then has no
  // width and is skipped below.
  float sx = bl + br > width_ ? width_ / (bl + br) : 1.0f, sy = bt + bb > height_ ? height_ / (bt + bb) : 1.0f;
  const float xs[4] = {d.x, d.x + bl * sx, d.z - br * sx, d.z};
  const float ys[4] = {d.y, d.y + bb * sy, d.w - bt * sy, d.w};
  // The same cuts in atlas pixels, from the top-left; rows listed bottom first.
  const float px[4] = {static_cast<float>(s->x), static_cast<float>(s->x + s->borderLeft),
                       static_cast<float>(s->x + s->width - s->borderRight), static_cast<float>(s->x + s->width)};
  // Atlas y grows downwards while ys grows upwards, so index 0 is the bottom edge and py[row] -
  // py[row + 1] is a positive height.
  const float py[4] = {static_cast<float>(s->y + s->height), static_cast<float>(s->y + s->height - s->borderBottom),
                       static_cast<float>(s->y + s->borderTop), static_cast<float>(s->y)};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter_) continue;
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      UIQuad q{xs[col], ys[row], xs[col + 1], ys[row + 1], 0, 0, 0, 0, white};
      float u0, v0, u1, v1;
      atlas_->UV(px[col], py[row + 1], px[col + 1] - px[col], py[row] - py[row + 1], u0, v0, u1, v1);
      q.u0 = u0, q.v0 = v0, q.u1 = u1, q.v1 = v1;
      quads.push_back(q);
    }
}

}  // namespace engine
