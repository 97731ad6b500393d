// Authoring-time path helpers; the services that write assets do nothing in
// the running game.
#pragma once
#include <string>

#include "engine/core/Object.h"

class AssetTool {
 public:
  // The project folder above the data folder, ending in "/".
  static std::string rootFullPath();
  static std::string assetsFullPath();
  // "" for an empty path; else path + "/" with "//" merged and a leading "/" dropped.
  static std::string CorrectPath(const std::string& path);
  static std::string GetPath(const std::string& subPath, const std::string& filename, bool fullPath);
  static engine::Object* Instantiate(const engine::Object*) { return nullptr; }
  template <class T>
  static T* Load(const std::string&) {
    return nullptr;
  }
  static engine::Object* Save(engine::Object*, const std::string&) { return nullptr; }
  static engine::Object* SavePNGImage(engine::Object*, const std::string&) { return nullptr; }
  static engine::Object* SaveJPEGImage(engine::Object*, const std::string&) { return nullptr; }
  static engine::Object* SaveTemplate(engine::Object*, const std::string&) { return nullptr; }
};
