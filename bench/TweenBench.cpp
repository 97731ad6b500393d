// 500 running tweens (moves, scales, anchored moves, fades and paths on canvas
// objects, on scaled and unscaled time): the tween pass alone, and a whole
// headless frame. Once warm, a frame must make no allocation.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

using namespace engine;

namespace {

constexpr int kTweens = 500;

void BuildScene() {
  ResetEngine();
  auto* canvas = new GameObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < kTweens; ++i) {
    auto* go = new GameObject("Widget");
    go->transform()->SetParent(canvas->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->set_anchoredPosition({static_cast<float>(i % 25) * 40 - 500, static_cast<float>(i / 25) * 30 - 300});
    auto* group = go->AddComponent<CanvasGroup>();
    go->AddComponent<Image>();
    Transform* t = go->transform();
    Tween* tw = nullptr;
    switch (i % 5) {
      case 0:
        tw = DOMove(t, t->position() + Vector3(0, 40, 0), 0.7f)->SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        tw = DOScale(t, 1.3f, 0.4f)->SetEase(Ease::OutBack)->SetLoops(-1, LoopType::Yoyo);
        break;
      case 2:
        tw = DOAnchorPosY(rt, rt->anchoredPosition().y + 10, 0.5f)->SetLoops(-1, LoopType::Yoyo);
        break;
      case 3:
        tw = DOFade(group, 0.2f, 0.9f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
        break;
      case 4:
        tw = DOPath(t, {t->position() + Vector3(30, 30, 0), t->position() + Vector3(60, 0, 0)}, 1.1f,
                    PathType::CatmullRom)
                 ->SetLoops(-1, LoopType::Restart);
        break;
    }
    tw->SetUpdate(i % 2 == 0);
  }
  for (int i = 0; i < 10; ++i) World::Get().Step(1.0 / 60);  // every tween started and warm
}

// Runs the work once per iteration, counting only the allocations it makes.
template <class Fn>
void Measure(benchmark::State& state, Fn&& work) {
  long made = 0;
  for (auto _ : state) {
    long before = bench::AllocationCount();
    work();
    made += bench::AllocationCount() - before;
  }
  state.counters["tweens"] = TweenManager::TotalActiveTweens();
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

void BM_TweenPass(benchmark::State& state) {
  BuildScene();
  Measure(state, [] { TweenManager::Update(); });
  ResetEngine();
}
BENCHMARK(BM_TweenPass);

void BM_TweenFrame(benchmark::State& state) {
  BuildScene();
  Measure(state, [] { World::Get().Step(1.0 / 60); });
  ResetEngine();
}
BENCHMARK(BM_TweenFrame);

}  // namespace
