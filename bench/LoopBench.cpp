// The game loop's two waits a player feels: a first start of an installation
// (an empty data folder) from the first scene through the start-up, the
// lobby and the first campaign road's loading to the race's start lights;
// and one opening of the road choice in the lobby up to its highlighted
// card. Headless, with the frames the game steps counted too; time and
// allocations per run.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/LoadingController.h"
#include "app/VariableSystem.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "menus/UI_Lobby.h"
#include "race/SelectMapBox.h"
#include "race/UI_InGame_Main.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

void FreshDataFolder() {
  ResetEngine();
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "quindle-bench-loop";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Application::SetPersistentDataPath(dir.string());
  Random::InitState(7);
}

bool StartLightsOn() {
  UI_InGame_Main* hud = UI_InGame_Main::instance();
  return hud && hud->UI_Default_signal && hud->UI_Default_signal->activeInHierarchy();
}

// Steps frames until `done`, answering the age prompt of a first launch as a player does; the frames it took.
template <class Done>
int StepUntil(Done done, int most) {
  int frames = 0;
  bool answered = false;
  for (; frames < most && !done(); ++frames) {
    World::Get().Step(kFrame);
    if (!answered && SceneManager::GetActiveScene().name == "Lobby")
      if (auto* loader = FindObjectOfType<LoadingController>()) {
        loader->OnPopupButtonClicked();
        answered = true;
      }
  }
  return frames;
}

void BM_FirstStartToTheFirstRacesStartLights(benchmark::State& state) {
  long allocations = 0, frames = 0, runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreshDataFolder();
    state.ResumeTiming();
    long before = bench::AllocationCount();
    RunBeforeSceneLoadHooks();
    SceneManager::LoadScene("Boot");
    frames += StepUntil(StartLightsOn, 60 * 120);
    allocations += bench::AllocationCount() - before;
    ++runs;
    if (!StartLightsOn()) {
      state.SkipWithError("no start lights");
      break;
    }
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations) / std::max(runs, 1L));
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / std::max(runs, 1L));
  ResetEngine();
}
BENCHMARK(BM_FirstStartToTheFirstRacesStartLights)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RoadChoiceOpening(benchmark::State& state) {
  FreshDataFolder();
  VariableSystem::set_isFirstInstall(true);  // the lobby stays: no first race
  RunBeforeSceneLoadHooks();
  SceneManager::LoadScene("Boot");
  StepUntil([] { return UI_Lobby::Instance.get() != nullptr; }, 60 * 30);
  StepUntil([] { return false; }, 60 * 5);  // the start-up's adverts are over
  GameData* data = GameData::instance.get();
  if (!UI_Lobby::Instance || !data) {
    state.SkipWithError("no lobby");
    return;
  }
  long allocations = 0, frames = 0, runs = 0;
  bool first = true;
  for (auto _ : state) {
    long before = bench::AllocationCount();
    // The popup is made on the first opening of a lobby visit and shown again after.
    UI_Lobby::Instance->UI_OnRaceClick();
    SelectMapBox* box = SelectMapBox::instance();
    int highlighted = box ? box->currentRoadIndex : 0;
    auto lit = [box, highlighted] {
      return box && box->roadElements[static_cast<size_t>(highlighted)]->imgGreen->activeSelf();
    };
    frames += StepUntil(lit, 120);
    allocations += bench::AllocationCount() - before;
    ++runs;
    if (!lit()) {
      state.SkipWithError("the road choice did not open");
      break;
    }
    state.PauseTiming();
    box->Hide();
    if (first) {
      state.counters["first_opening_allocations"] = benchmark::Counter(static_cast<double>(allocations));
      first = false;
    }
    state.ResumeTiming();
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations) / std::max(runs, 1L));
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / std::max(runs, 1L));
  ResetEngine();
}
BENCHMARK(BM_RoadChoiceOpening)->Unit(benchmark::kMillisecond);

}  // namespace
