// Quality presets selected by index (the settings' graphics levels), and the
// vertical sync count the window runner applies.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

struct QualityLevel {
  std::string name;
  FilterMode textureFilter;  // the finest filter textures get
  int pixelLightCount;       // directional lights used per object
  int antiAliasing;          // samples asked of the window at start-up
};

class QualitySettings {
 public:
  // "Very Low", "Low", "Medium", "High".
  static const std::vector<QualityLevel>& levels();
  static std::vector<std::string> names();
  static int GetQualityLevel() { return level_; }
  // Out-of-range indices are clamped to the presets.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static const QualityLevel& current() { return levels()[level_]; }
  // 0 no vertical sync, 1 every screen refresh, 2 every second one.
  static int vSyncCount() { return vSyncCount_; }
  static void set_vSyncCount(int n) { vSyncCount_ = n < 0 ? 0 : (n > 2 ? 2 : n); }
  static void Reset();

 private:
  static inline int level_ = 3;
  static inline int vSyncCount_ = 1;
};

}  // namespace engine
