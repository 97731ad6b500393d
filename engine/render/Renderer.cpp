#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/DebugOverlay.h"
#include "engine/render/FrameCount.h"
#include "engine/render/Gizmos.h"
#include "engine/render/ScreenLayer.h"

namespace engine {
namespace {
// Never destroyed: resources held in statics may die after everything else.
Renderer*& Slot() {
  static Renderer* current = new NullRenderer();
  return current;
}
}  // namespace

void Renderer::BuildScreenBatch() {
  screenBatch_.Clear();
  layers_.assign(ScreenLayer::shownLayers().begin(), ScreenLayer::shownLayers().end());
  std::sort(layers_.begin(), layers_.end(), [](const ScreenLayer* a, const ScreenLayer* b) {
    int ao = a->screenOrder(), bo = b->screenOrder();
    return ao != bo ? ao < bo : a->shownSequence() < b->shownSequence();
  });
  for (ScreenLayer* layer : layers_) {
    screenBatch_.SetTexture(static_cast<const Texture2D*>(nullptr));
    screenBatch_.SetClip(nullptr);
    layer->DrawScreen(screenBatch_);
  }
}

Renderer& Renderer::Current() { return *Slot(); }

void Renderer::RenderFrame() {
  DebugOverlay::Pass();
  Gizmos::Pass();
  Renderer& renderer = Current();
  if (drawing_)
    renderer.Render();
  else
    renderer.screenBatchStale_ = true;
  FrameCount::Count();
}

void Renderer::Set(std::unique_ptr<Renderer> renderer) {
  Renderer* old = Slot();
  // The old renderer frees its GPU objects while its context is still current.
  Slot() = renderer ? renderer.release() : new NullRenderer();
  delete old;
}

}  // namespace engine
