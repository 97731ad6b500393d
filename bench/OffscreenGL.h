// The OpenGL renderer on a hidden window of SDL's offscreen driver (no
// display needed), for benchmarks of rendered frames.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"

namespace bench {

// A fresh engine drawing through OpenGL at 1280 x 720; null (the benchmark
// skipped with the reason) when no context can be made.
inline std::unique_ptr<engine::GraphicsDevice> OpenOffscreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::ResetEngine();
  std::string error;
  auto device = engine::GraphicsDevice::Open("bench", 1280, 720, true, error);
  if (!device) {
    state.SkipWithError(("no offscreen OpenGL context: " + error).c_str());
    return nullptr;
  }
  engine::Renderer::Set(std::make_unique<engine::GLRenderer>());
  return device;
}

}  // namespace bench
