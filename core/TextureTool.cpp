/*
 * Encodes a texture and hands the bytes to one helper, so both formats report failure alike.
 */
#include "core/TextureTool.h"

#include "engine/core/Debug.h"

namespace {
bool Save(const std::vector<uint8_t>& bytes, const std::string& path) {
  // Empty bytes are tested first, so a failed encoding leaves an existing file untouched.
  if (bytes.empty() || !engine::WriteAllBytes(path, bytes)) {
    engine::Debug::LogError("TextureTool: cannot write " + path);
    return false;
  }
  return true;
}
}  // namespace

bool TextureTool::SavePNGImage(const engine::Texture2D& texture, const std::string& path) {
  return Save(texture.EncodeToPNG(), path);
}

bool TextureTool::SaveJPEGImage(const engine::Texture2D& texture, const std::string& path, int quality) {
  return Save(texture.EncodeToJPG(quality), path);
}
