// Saving textures as PNG or JPEG files.
#pragma once
#include <string>

#include "engine/render/Texture2D.h"

class TextureTool {
 public:
  // Replace any file at path; false (with a log line) when it cannot be written.
  static bool SavePNGImage(const engine::Texture2D& texture, const std::string& path);
  static bool SaveJPEGImage(const engine::Texture2D& texture, const std::string& path, int quality);
};
