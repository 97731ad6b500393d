#include "engine/render/ScreenLayer.h"

#include <algorithm>

namespace engine {

std::vector<ScreenLayer*>& ScreenLayer::Registry() {
  static std::vector<ScreenLayer*> layers;
  return layers;
}

const std::vector<ScreenLayer*>& ScreenLayer::shownLayers() { return Registry(); }

ScreenLayer::~ScreenLayer() { HideLayer(); }

void ScreenLayer::ShowLayer() {
  static uint64_t next = 0;
  if (shown_) return;
  shown_ = true;
  sequence_ = ++next;
  Registry().push_back(this);
}

void ScreenLayer::HideLayer() {
  if (!shown_) return;
  shown_ = false;
  std::erase(Registry(), this);
}

}  // namespace engine
