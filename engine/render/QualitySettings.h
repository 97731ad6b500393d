// Quality presets selected by index (the settings' graphics levels), authored
// in content/ProjectSettings/QualitySettings.json, and the vertical sync count
// the window runner applies.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

struct QualityLevel {
  std::string name;
  FilterMode textureFilter = FilterMode::Trilinear;  // the finest filter textures get
  int pixelLightCount = 4;                            // directional lights used per object
  int antiAliasing = 0;                               // multisample count: 0, 2, 4 or 8
  int particleBudget = 1000;                          // most particles alive at once in the scene
};

class QualitySettings {
 public:
  static inline const std::string PRESETS_FILE = "ProjectSettings/QualitySettings.json";

  // The presets of the content file, read on first use after a reset. A file
  // that cannot be read gives one built-in preset; a bad value of a preset is
  // reported and keeps the built-in value, so every index stays in place.
  static const std::vector<QualityLevel>& levels();
  static std::vector<std::string> names();
  static int GetQualityLevel();
  // Out-of-range indices are clamped to the presets.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static const QualityLevel& current() { return levels()[static_cast<size_t>(GetQualityLevel())]; }
  // The largest multisample count of any preset: what a window asks for when
  // it opens, so that any preset chosen later can switch multisampling on.
  static int maxAntiAliasing();
  // 0 no vertical sync, 1 every screen refresh, 2 every second one.
  static int vSyncCount() { return vSyncCount_; }
  static void set_vSyncCount(int n) { vSyncCount_ = n < 0 ? 0 : (n > 2 ? 2 : n); }
  static void Reset();

 private:
  static void Load();
  static inline bool loaded_ = false;
  static inline std::vector<QualityLevel> levels_;
  static inline int defaultLevel_ = 0;
  static inline int level_ = -1;  // -1: the file's default level
  static inline int vSyncCount_ = 1;
};

}  // namespace engine
