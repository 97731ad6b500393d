/*
 * Holds an RGBA picture in memory and moves it between pixels, the active render target and
 * encoded image files. The pixel buffer always matches width_ and height_, because Reinitialize
 * sets all three together, and LoadImage goes through it before copying rows. version_ rises when
 * content is replaced as a whole, while id_ stays fixed for the texture's lifetime. Rows are
 * flipped on both encoding and decoding, since image files start at the top.
 */
#include "engine/render/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>

#include "engine/io/File.h"
#include "engine/render/Renderer.h"

namespace engine {

uint64_t NextGraphicsResourceId();

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// Write callback for stb, which may deliver the encoded file in several pieces; each is appended
// to the vector passed as context.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* p = static_cast<uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}
}  // namespace

Texture2D::Texture2D(int width, int height) : id_(NextGraphicsResourceId()) { Reinitialize(width, height); }
// Tells the renderer to drop what it keeps under this id.
Texture2D::~Texture2D() { Renderer::Current().ForgetResource(id_); }

void Texture2D::Reinitialize(int width, int height) {
  // At least one pixel each way, so the clamps and indexing in GetPixel always have a valid
  // target.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  ++version_;
}

Color Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  // Writes outside the picture are dropped, unlike reads, which clamp. version_ is left alone
  // here, so a batch of calls needs one Apply() at the end.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Texture2D::Fill(const Color& c) {
  uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, &pixels_[i]);
  ++version_;
}

bool Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
  bool ok = Renderer::Current().ReadPixels(source, *this, destX, destY);
  if (ok) ++version_;
  return ok;
}

std::vector<uint8_t> Texture2D::TopDownRows() const {
  // Image files store the top row first; we keep the bottom row first.
  std::vector<uint8_t> rows(pixels_.size());
  size_t stride = static_cast<size_t>(width_) * 4;
  // Row y of the output comes from row height_ - 1 - y: with three rows, output row 0 is stored
  // row 2.
  for (int y = 0; y < height_; ++y)
    std::copy_n(&pixels_[static_cast<size_t>(height_ - 1 - y) * stride], stride, &rows[y * stride]);
  return rows;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<uint8_t> out;
  std::vector<uint8_t> rows = TopDownRows();
  stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, rows.data(), width_ * 4);
  return out;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
  std::vector<uint8_t> out;
  std::vector<uint8_t> rows = TopDownRows();
  stbi_write_jpg_to_func(AppendBytes, &out, width_, height_, 4, rows.data(), std::clamp(quality, 1, 100));
  return out;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return false;
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb expand every picture to RGBA whatever its own channel count, which the
  // stride below relies on.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) return false;
  Reinitialize(w, h);
  size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) std::copy_n(data + static_cast<size_t>(h - 1 - y) * stride, stride, &pixels_[y * stride]);
  stbi_image_free(data);
  ++version_;
  return true;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes, uint64_t maxPixels) {
  int w = 0, h = 0, n = 0;
  if (bytes.empty() || !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n)) return false;
  // Multiplies in 64 bits so large header dimensions cannot wrap around and slip under the limit.
  if (w <= 0 || h <= 0 || static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > maxPixels) return false;
  return LoadImage(bytes);
}

bool Texture2D::LoadImageFile(const std::string& path) {
  std::string bytes;
  return ReadFile(path, bytes) && LoadImage(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so the file is closed even after a short write; its own failure counts
  // too, as buffered data may only reach the disk then.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace engine
