/*
 * Turns a graphic's rectangle into coloured screen quads and answers hit tests from that same
 * rectangle. By default BuildQuads hands the local rectangle and the faded colour to
 * PushLocalQuad, which applies the transform. Without a RectTransform these defaults draw nothing
 * and report no hit.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  if (!rect_) rect_ = GetComponent<RectTransform>();
  return rect_.get();
}

Canvas* Graphic::canvas() const { return Canvas::Of(transform()); }

Color Graphic::DrawColor() const {
  Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  c.a *= CanvasGroup::EffectiveAlpha(transform());
  return c;
}

bool Graphic::Raycast(const Vector2& screen) const {
  RectTransform* rt = rectTransform();
  return rt && rt->ContainsWorldPoint(screen);
}

void Graphic::OnEnable() {
  // The sorting canvas is marked rather than the nearest one, since a nested canvas may draw as
  // part of its parent.
  if (Canvas* c = Canvas::Of(transform())) c->sortingCanvas()->MarkShown();
}

void Graphic::BuildQuads(std::vector<CanvasQuad>& out) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  PushLocalQuad(out, rt->rect(), {0, 0, 1, 1}, DrawColor(), nullptr);
}

void Graphic::PushLocalQuad(std::vector<CanvasQuad>& out, const Rect& r, const Rect& uv, const Color& c,
                            const Texture2D* tex) const {
  // An empty or inverted rectangle adds no quad, so callers need not check for one.
  if (r.width <= 0 || r.height <= 0) return;
  const glm::mat4& m = transform()->localToWorldMatrix();
  CanvasQuad q;
  // Each corner goes through the matrix, so rotation and scale carry into the quad; z is dropped.
  const glm::vec4 p[4] = {m * glm::vec4(r.xMin(), r.yMin(), 0, 1), m * glm::vec4(r.xMin(), r.yMax(), 0, 1),
                          m * glm::vec4(r.xMax(), r.yMax(), 0, 1), m * glm::vec4(r.xMax(), r.yMin(), 0, 1)};
  for (int i = 0; i < 4; ++i) q.corners[i] = {p[i].x, p[i].y};
  q.uvs[0] = {uv.xMin(), uv.yMin()};
  q.uvs[1] = {uv.xMin(), uv.yMax()};
  q.uvs[2] = {uv.xMax(), uv.yMax()};
  q.uvs[3] = {uv.xMax(), uv.yMin()};
  q.color = c;
  q.texture = tex;
  out.push_back(q);
}

}  // namespace engine
