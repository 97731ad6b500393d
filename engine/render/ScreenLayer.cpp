/*
 * Enters layers in a shared registry and takes them out again, at most once per showing, stamping
 * each showing with a number rising from 1.
 */
#include "engine/render/ScreenLayer.h"

#include <algorithm>

namespace engine {

const std::vector<ScreenLayer*>& ScreenLayer::shownLayers() { return Registry::list(); }

ScreenLayer::~ScreenLayer() { HideLayer(); }

void ScreenLayer::ShowLayer() {
  static uint64_t next = 0;
  if (shown_) return;
  shown_ = true;
  sequence_ = ++next;
  Registry::Add(this);
}

void ScreenLayer::HideLayer() {
  if (!shown_) return;
  shown_ = false;
  Registry::Remove(this);
}

}  // namespace engine
