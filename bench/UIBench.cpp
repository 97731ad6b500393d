// One frame of a menu screen with 200 widgets: sliced frames, icons and
// labels in a plain panel and in a clipped, scrolling list, with a fading
// tween running and the mouse pointer hovering over buttons. Measured headless (the null renderer still builds the
// frame's screen batch: layout and geometry) and drawn through OpenGL on
// SDL's offscreen driver. The allocations counter is per frame once warm.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

#include "AllocationCounter.h"
#include "OffscreenGL.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/testing/UIBuild.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIScrollView.h"

using namespace engine;

namespace {

struct Screen200 {
  UIScrollView* list = nullptr;
  int widgets = 0;
};

Screen200 BuildScreen() {
  Screen200 s;
  UIRoot* root = UIBuild::Root();
  GameObject* screen = UIBuild::Panel(root->gameObject(), "Screen", 0)->gameObject();
  auto count = [&s](auto* w) {
    ++s.widgets;
    return w;
  };
  count(UIBuild::Sprite(screen, "Header", "Frame - Panel (128)", 1400, 96, 0, {0, 318, 0}))->set_type(UISpriteType::Sliced);
  count(UIBuild::Label(screen, "Title", "GARAGE", 40, 1, {0, 318, 0}));
  for (int i = 0; i < 20; ++i) {
    Vector3 at{-520.0f + (i % 4) * 130, 220.0f - (i / 4) * 70, 0};
    UIButton* b = UIBuild::Button(screen, "Button", 120, 56, 2, at);
    ++s.widgets;
    count(UIBuild::Label(b->gameObject(), "Label", "Item " + std::to_string(i + 1), 22, 3));
  }
  for (int i = 0; i < 38; ++i) {
    UISprite* icon = count(UIBuild::Sprite(screen, "Icon", i % 2 ? "Image - Coin (128)" : "Image - Star (128)", 32, 32, 4,
                                           {-620.0f + (i % 19) * 34, -250.0f - (i / 19) * 40, 0}));
    if (i == 0) {
      auto* pulse = icon->gameObject()->AddComponent<TweenAlpha>();
      pulse->from = 1;
      pulse->to = 0.3f;
      pulse->style = UITweener::Style::PingPong;
      pulse->duration = 0.8f;
    }
  }
  UIPanel* listPanel = UIBuild::Panel(screen, "List", 1);
  listPanel->clipping = UIClipping::Clip;
  listPanel->baseClipRegion = {300, -40, 520, 400};
  s.list = listPanel->gameObject()->AddComponent<UIScrollView>();
  s.list->restrictWithinPanel = false;
  for (int i = 0; i < 30; ++i) {
    GameObject* row = UIBuild::Child(listPanel->gameObject(), "Row", {300, 120.0f - i * 80, 0});
    count(UIBuild::Sprite(row, "Back", "Frame - Round Rectangle (128)", 500, 70, 1))->set_type(UISpriteType::Sliced);
    count(UIBuild::Label(row, "Name", "Motorbike " + std::to_string(i + 1), 26, 2, {-150, 0, 0}));
    count(UIBuild::Label(row, "Price", std::to_string((i + 1) * 1250), 24, 2, {140, 0, 0}));
    count(UIBuild::Sprite(row, "Badge", "Image - Star (128)", 40, 40, 3, {220, 0, 0}));
  }
  return s;
}

// Scrolls the list back and forth so positions, clipping and culling change
// every frame, and moves the mouse pointer between buttons so touch areas are
// hit-tested each frame and hover colours tween.
void Frame(Screen200& s, int i) {
  s.list->MoveRelative({0, (i / 60) % 2 ? -4.0f : 4.0f, 0});
  Input::FeedMouse(i % 60 < 30 ? 120.0f + i % 30 : 250.0f + i % 30, 580);
  World::Get().Step(1.0 / 60);
  // Headless the quads are built when read, as a test reads them.
  (void)Renderer::Current().screenBatch();
}

// With finish the GPU's work is waited for each frame, so the drawing counts too.
void Measure(benchmark::State& state, Screen200& s, bool finish = false) {
  for (int i = 0; i < 120; ++i) Frame(s, i);  // warm: atlases, fonts, scratch storage
  long before = bench::AllocationCount();
  int i = 0;
  for (auto _ : state) {
    Frame(s, i++);
    if (finish) glFinish();
  }
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["widgets"] = s.widgets;
  state.counters["quads"] = Renderer::Current().screenBatch().quadCount();
  state.counters["draws"] = static_cast<double>(Renderer::Current().screenBatch().draws().size());
}

void BM_UIFrame200Headless(benchmark::State& state) {
  ResetEngine();
  Screen200 s = BuildScreen();
  Measure(state, s);
  ResetEngine();
}
BENCHMARK(BM_UIFrame200Headless)->Unit(benchmark::kMicrosecond);

void BM_UIFrame200Rendered(benchmark::State& state) {
  auto device = bench::OpenOffscreen(state);
  if (!device) return;
  Screen200 s = BuildScreen();
  Measure(state, s, true);
  ResetEngine();
  Renderer::Set(nullptr);
}
BENCHMARK(BM_UIFrame200Rendered)->Unit(benchmark::kMicrosecond);

}  // namespace
