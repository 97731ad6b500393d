/*
 * Finds motions by name in list order, where the first match wins, and replaces one by erasing it
 * and appending the new.
 */
#include "riding/BipDatas.h"

REGISTER_COMPONENT(BipDatas);

const BipManager::BipMotion* BipDatas::GetMotion(const std::string& name) const {
  for (const auto& m : bipMotions)
    if (m.name == name) return &m;
  return nullptr;
}

void BipDatas::AddMotion(BipManager::BipMotion motion) {
  for (auto it = bipMotions.begin(); it != bipMotions.end(); ++it)
    if (it->name == motion.name) {
      bipMotions.erase(it);
      // erase has invalidated the iterator, so the loop must end here.
      break;
    }
  bipMotions.push_back(std::move(motion));
}
