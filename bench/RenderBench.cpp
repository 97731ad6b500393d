// One frame of the loop: rendered with the OpenGL renderer through SDL's
// offscreen driver for 100 and 1000 lit meshes, and headless with 1000 objects.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "core/ViewRotate.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/World.h"

#include "OffscreenGL.h"

using namespace engine;

namespace {

// Builds a camera, one light and a grid of boxes that all share one cube mesh, so the mesh count
// changes the number of objects and not the geometry held.
void BuildScene(int meshes) {
  auto* cam = new GameObject("Camera");
  cam->transform()->set_position({0, 20, -60});
  cam->transform()->set_eulerAngles({15, 0, 0});
  cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
  auto* sun = new GameObject("Sun");
  sun->transform()->set_eulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  auto cube = Mesh::CreateCube();
  for (int i = 0; i < meshes; ++i) {
    auto* go = new GameObject("Box");
    // Rows of 40, two units apart: box 45 has column 5 and row 1, so it sits at x = -30, z = 2.
    go->transform()->set_position({static_cast<float>(i % 40) * 2 - 40, 0, static_cast<float>(i / 40) * 2});
    go->AddComponent<MeshFilter>()->mesh = cube;
    // The remainder cycles the red channel through five values, 0.2 to 0.8, so neighbouring boxes
    // in a row differ in colour.
    go->AddComponent<MeshRenderer>()->material.color = {0.2f + (i % 5) * 0.15f, 0.5f, 0.3f};
    go->AddComponent<ViewRotate>()->angle = 45;
  }
}

void BM_RenderedFrame(benchmark::State& state) {
  auto device = bench::OpenOffscreen(state);
  if (!device) return;
  BuildScene(static_cast<int>(state.range(0)));
  World::Get().Step(1.0 / 60);  // uploads and first frame
  for (auto _ : state) {
    World::Get().Step(1.0 / 60);
    glFinish();  // count the drawing, not just the queueing
  }
  // The scene goes first, then the current renderer is cleared; device is a local, so it outlives
  // both calls.
  ResetEngine();
  Renderer::Set(nullptr);
}
BENCHMARK(BM_RenderedFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrame(benchmark::State& state) {
  ResetEngine();
  BuildScene(static_cast<int>(state.range(0)));
  // One untimed step keeps first-frame work out of the measured loop.
  World::Get().Step(1.0 / 60);
  for (auto _ : state) World::Get().Step(1.0 / 60);
  ResetEngine();
}
BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
