// The renderer's 2D path: quads in screen pixels (origin bottom-left) with a
// texture, texture coordinates and a colour per corner, drawn after every 3D
// camera in the order they were added. Quads that share a texture and a clip
// rectangle in a row become one draw call.
//
// Layers fill it once per frame (see ScreenLayer):
//   batch.SetTexture(atlas);            // null: plain colour
//   batch.SetClip(&rect);               // null: the whole screen
//   batch.SetAdditive(true);            // glows: added onto the picture
//   batch.AddQuad(bl, tl, tr, br);      // any four corners, so rotated and mirrored quads work
// The batch keeps its storage between frames, so a steady frame allocates nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Texture2D;
class RenderTexture;

struct ScreenVertex {
  float x = 0, y = 0;  // pixels
  float u = 0, v = 0;  // texture coordinates, v up
  Color color;
};

// A scissor rectangle in whole pixels, origin bottom-left.
struct ScreenClip {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenClip& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
  bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  // The overlap of two rectangles (empty when they do not meet).
  static ScreenClip Intersect(const ScreenClip& a, const ScreenClip& b);
};

struct ScreenDraw {
  const Texture2D* texture = nullptr;            // null with no render texture: plain colour
  const RenderTexture* renderTexture = nullptr;  // wins over texture when set
  bool clipped = false;
  ScreenClip clip;
  bool additive = false;  // added onto what is below (glows, flares) instead of blended over it
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;  // four per quad
};

class ScreenBatch {
 public:
  void Clear();
  void SetTexture(const Texture2D* texture);
  void SetTexture(const RenderTexture* texture);
  // Null draws on the whole screen; the rectangle is copied.
  void SetClip(const ScreenClip* clip);
  // Quads added from now on light up what is below them; false goes back to blending.
  void SetAdditive(bool additive) { state_.additive = additive; }
  // Corners in order around the quad (bottom-left, top-left, top-right,
  // bottom-right for an upright one); drawn as triangles a-b-c and a-c-d.
  void AddQuad(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const ScreenVertex& d);
  // An upright rectangle with one colour.
  void AddRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& color);

  const std::vector<ScreenVertex>& vertices() const { return vertices_; }
  const std::vector<ScreenDraw>& draws() const { return draws_; }
  int quadCount() const { return static_cast<int>(vertices_.size() / 4); }

 private:
  ScreenDraw& Current();
  std::vector<ScreenVertex> vertices_;
  std::vector<ScreenDraw> draws_;
  ScreenDraw state_;
};

}  // namespace engine
