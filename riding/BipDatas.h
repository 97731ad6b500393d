// The motion asset: the captured skeleton motions every rider mixes its pose
// from, loaded once with the application root's data and shared.
#pragma once
#include <string>
#include <vector>

#include "app/EasyDataAsset.h"
#include "engine/scene/Content.h"
#include "riding/BipManager.h"

class BipDatas : public EasyDataAsset<BipDatas> {
 public:
  static inline const std::string ASSET_PATH = "Prefab/Tool/BipDatas";

  std::vector<BipManager::BipMotion> bipMotions;

  template <class F>
  static void Declare(F& f) {
    f.field("bipMotions", &BipDatas::bipMotions);
  }

  // The first motion of that name, or null. Pointers stay good until the
  // list changes (AddMotion, a tool's operation).
  const BipManager::BipMotion* GetMotion(const std::string& name) const;
  // Replaces the first motion of the same name, moving it to the end.
  void AddMotion(BipManager::BipMotion motion);
};
