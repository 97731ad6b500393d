// An off-screen colour and depth target that a camera can render into and
// that sprites and materials can then show (the race minimap).
#pragma once
#include <cstdint>

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t id() const { return id_; }

  // The target Texture2D::ReadPixels reads from; null for the screen.
  static inline RenderTexture* active = nullptr;

 private:
  int width_;
  int height_;
  uint64_t id_;
};

}  // namespace engine
