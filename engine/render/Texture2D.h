// A picture in memory (8-bit RGBA, row 0 at the bottom) that the renderer can
// draw, and that can be read from the frame and encoded as PNG or JPEG.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture2D {
 public:
  Texture2D(int width, int height);
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Changes the size; the content becomes transparent black.
  void Reinitialize(int width, int height);
  Color GetPixel(int x, int y) const;  // clamped to the edges
  void SetPixel(int x, int y, const Color& c);
  void Fill(const Color& c);
  // Marks the pixels changed so the renderer uploads them again.
  void Apply() { ++version_; }
  std::vector<uint8_t>& rawData() { return pixels_; }
  const std::vector<uint8_t>& rawData() const { return pixels_; }

  // Copies the given rectangle of the active render target (the screen, or
  // RenderTexture::active) to (destX, destY). False when no renderer draws.
  bool ReadPixels(const Rect& source, int destX, int destY);

  std::vector<uint8_t> EncodeToPNG() const;
  // quality from 1 to 100.
  std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
  // Replaces size and pixels with a decoded PNG, JPEG or BMP; false when it cannot decode.
  bool LoadImage(const std::vector<uint8_t>& bytes);
  // The same, refusing before it decodes a picture of more than maxPixels
  // pixels (as its header tells), so a hostile file cannot take the memory.
  bool LoadImage(const std::vector<uint8_t>& bytes, uint64_t maxPixels);
  // The same from a picture file; false when it cannot be read or decoded.
  bool LoadImageFile(const std::string& path);

  FilterMode filterMode = FilterMode::Bilinear;
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

 private:
  std::vector<uint8_t> TopDownRows() const;
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  uint64_t version_ = 1;
};

// Writes bytes to a file, replacing it; false when it cannot.
bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace engine
