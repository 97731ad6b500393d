/*
 * Turns the rectangle and sprite into textured quads for the canvas. A filled image gives at most
 * one cut quad, a sliced one with a border gives a three by three grid, and everything else gives
 * one whole quad. Rectangle and texture coordinates are cut side by side.
 */
#include "engine/canvas/Image.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/math/Mathf.h"

namespace engine {

REGISTER_COMPONENT(Image);

void Image::set_fillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

void Image::BuildQuads(std::vector<CanvasQuad>& out) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Color c = DrawColor();
  Sprite* s = sprite.get();
  const Texture2D* tex = s ? s->texture().get() : nullptr;
  Rect uv = s ? s->uvRect() : Rect{0, 0, 1, 1};

  if (type == ImageType::Filled) {
    // Clamped again because Declare binds the field directly, so a loaded value does not pass
    // through the setter.
    float f = Mathf::Clamp01(fillAmount_);
    if (f <= 0) return;
    Rect part = r, partUv = uv;
    if (fillMethod == FillMethod::Horizontal) {
      part.width = r.width * f;
      partUv.width = uv.width * f;
      // Both rectangles move to the far edge so the picture stays in place: 200 wide at 0.25
      // leaves x from 150 to 200 and the last quarter of the texture.
      if (fillOrigin == 1) {
        part.x = r.xMax() - part.width;
        partUv.x = uv.xMax() - partUv.width;
      }
    } else {
      part.height = r.height * f;
      partUv.height = uv.height * f;
      if (fillOrigin == 1) {
        part.y = r.yMax() - part.height;
        partUv.y = uv.yMax() - partUv.height;
      }
    }
    PushLocalQuad(out, part, partUv, c, tex);
    return;
  }

  // The border holds left, bottom, right and top in x, y, z and w.
  Vector4 b = s ? s->border : Vector4{};
  bool sliced = type == ImageType::Sliced && s && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0);
  if (!sliced) {
    PushLocalQuad(out, r, uv, c, tex);
    return;
  }
  // Nine parts: the corners keep their size (shrunk together when the
  // rectangle is smaller than the borders), the edges and middle stretch.
  float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
  // Borders of 30 and 30 in a height of 40 scale by 2/3 to 20 each, leaving no middle.
  float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
  float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
  Vector2 px = s->size();
  // The texture cuts use the unscaled border, so a shrunken corner still shows its whole picture:
  // 16 of 64 pixels is a quarter of the uv width.
  float us[4] = {uv.xMin(), uv.xMin() + (px.x > 0 ? b.x / px.x * uv.width : 0),
                 uv.xMax() - (px.x > 0 ? b.z / px.x * uv.width : 0), uv.xMax()};
  float vs[4] = {uv.yMin(), uv.yMin() + (px.y > 0 ? b.y / px.y * uv.height : 0),
                 uv.yMax() - (px.y > 0 ? b.w / px.y * uv.height : 0), uv.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      PushLocalQuad(out, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                    {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c, tex);
}

}  // namespace engine
