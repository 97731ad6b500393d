#include "engine/render/Renderer.h"

namespace engine {
namespace {
// Never destroyed: resources held in statics may die after everything else.
Renderer*& Slot() {
  static Renderer* current = new NullRenderer();
  return current;
}
}  // namespace

Renderer& Renderer::Current() { return *Slot(); }

void Renderer::Set(std::unique_ptr<Renderer> renderer) {
  Renderer* old = Slot();
  // The old renderer frees its GPU objects while its context is still current.
  Slot() = renderer ? renderer.release() : new NullRenderer();
  delete old;
}

}  // namespace engine
