/*
 * Gathers coloured, textured quads into one vertex list and a list of draws, each covering an
 * unbroken run of those vertices. The setters only change a pending state; adding a quad compares
 * that state with the last draw and either extends it or opens a new one. Quads are never sorted,
 * so they stay in the order they were added.
 */
#include "engine/render/ScreenBatch.h"

#include <algorithm>

namespace engine {

ScreenClip ScreenClip::Intersect(const ScreenClip& a, const ScreenClip& b) {
  // For {0, 0, 10, 10} and {20, 0, 5, 5}, x0 is 20 and x1 is 10; the clamp then gives width 0
  // instead of -10.
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void ScreenBatch::Clear() {
  vertices_.clear();
  draws_.clear();
  state_ = ScreenDraw();
}

void ScreenBatch::SetTexture(const Texture2D* texture) {
  state_.texture = texture;
  state_.renderTexture = nullptr;
}

void ScreenBatch::SetTexture(const RenderTexture* texture) {
  state_.texture = nullptr;
  state_.renderTexture = texture;
}

void ScreenBatch::SetClip(const ScreenClip* clip) {
  state_.clipped = clip != nullptr;
  state_.clip = clip ? *clip : ScreenClip();
}

ScreenDraw& ScreenBatch::Current() {
  if (!draws_.empty()) {
    ScreenDraw& last = draws_.back();
    // Only the last draw may be extended: joining an earlier one would put the quad beneath those
    // added in between.
    bool same = last.texture == state_.texture && last.renderTexture == state_.renderTexture &&
                last.clipped == state_.clipped && last.additive == state_.additive && (!last.clipped || last.clip == state_.clip);
    if (same) return last;
  }
  ScreenDraw d = state_;
  d.firstVertex = static_cast<uint32_t>(vertices_.size());
  d.vertexCount = 0;
  draws_.push_back(d);
  return draws_.back();
}

void ScreenBatch::AddQuad(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const ScreenVertex& d) {
  // Blended or added, a quad transparent at every corner changes no pixel, yet
  // a faded-out curtain over the whole screen would cost a read of every pixel.
  if (a.color.a <= 0 && b.color.a <= 0 && c.color.a <= 0 && d.color.a <= 0) return;
  // This comes before the pushes, because a new draw takes the present vertex count as its
  // firstVertex.
  ScreenDraw& draw = Current();
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  vertices_.push_back(d);
  draw.vertexCount += 4;
}

void ScreenBatch::AddRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                          const Color& color) {
  AddQuad({x0, y0, u0, v0, color}, {x0, y1, u0, v1, color}, {x1, y1, u1, v1, color}, {x1, y0, u1, v0, color});
}

}  // namespace engine
