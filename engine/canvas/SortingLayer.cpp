/*
 * Maps layer names to ids and draw ranks through one table, where an entry's position is both, so
 * inserting a name shifts the ids after it.
 */
#include "engine/canvas/SortingLayer.h"

namespace engine {
namespace {
constexpr const char* kLayers[] = {"Default", "UI", "Popup"};
constexpr int kLayerCount = sizeof(kLayers) / sizeof(kLayers[0]);
}  // namespace

int SortingLayer::NameToID(const std::string& name) {
  for (int i = 0; i < kLayerCount; ++i)
    if (name == kLayers[i]) return i;
  return 0;
}

std::string SortingLayer::IDToName(int id) { return IsValid(id) ? kLayers[id] : ""; }
// An unknown id ranks with the first layer.
int SortingLayer::GetLayerValueFromID(int id) { return IsValid(id) ? id : 0; }
bool SortingLayer::IsValid(int id) { return id >= 0 && id < kLayerCount; }
int SortingLayer::layerCount() { return kLayerCount; }

}  // namespace engine
