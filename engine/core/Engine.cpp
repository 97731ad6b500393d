/*
 * Turns command-line options into a running game and ends it in order. Setup puts the options into
 * the engine's global state, the before-scene hooks run, the first scene loads, and World::Step
 * then runs once per frame until a quit request, a frame limit or a closed window. Headless steps
 * have a fixed length and window steps use measured time; a window that cannot be opened falls
 * back to the headless run. Shutdown ends the world and saves the preferences, while ResetEngine
 * clears state so that the same process can start over.
 */
#include "engine/core/Engine.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

std::string UsageText() {
  return "usage: quindle [--headless] [--frames N] [--dt S] [--seed S] [--data-dir D] [--content-dir D] [--scene NAME]\n"
         "               [--developer]\n"
         "  --headless      run the game loop with a fixed step, no window and no sound device\n"
         "  --frames N      frames to run headless (default 600)\n"
         "  --dt S          seconds per headless frame (default 1/60)\n"
         "  --seed S        seed of the random source\n"
         "  --data-dir D    folder for saved progress and settings\n"
         "  --content-dir D folder of the authored content\n"
         "  --scene NAME    first scene (default Boot)\n"
         "  --developer     the developer tools and their log lines\n";
}

// Stops at the first bad argument and leaves a message in error; the range checks at the end do
// not overwrite it. Nothing is applied to the engine here, so the caller has to look at error and
// help before running.
RunOptions ParseOptions(int argc, char** argv) {
  RunOptions o;
  // Takes i by reference: the value is consumed here and the loop goes on with the option after
  // it. With no argument left it sets error and returns null, and the field keeps its default.
  auto need = [&](int& i, const char* flag) -> const char* {
    if (i + 1 >= argc) {
      o.error = std::string(flag) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  // The whole value must be a number: "12x" or "-1" as a seed is refused.
  auto whole = [](const char* v, size_t used) {
    if (v[used] != '\0') throw std::invalid_argument(v);
  };
  for (int i = 1; i < argc && o.error.empty(); ++i) {
    std::string a = argv[i];
    try {
      if (a == "--headless") {
        o.headless = true;
      } else if (a == "--frames") {
        if (const char* v = need(i, "--frames")) {
          size_t used = 0;
          o.frames = std::stoi(v, &used);
          whole(v, used);
        }
      } else if (a == "--dt") {
        if (const char* v = need(i, "--dt")) {
          size_t used = 0;
          o.dt = std::stod(v, &used);
          whole(v, used);
        }
      } else if (a == "--seed") {
        if (const char* v = need(i, "--seed")) {
          size_t used = 0;
          // std::stoul accepts a minus sign and wraps the value, so the sign is refused
          // beforehand.
          if (v[0] == '-') throw std::invalid_argument(v);
          unsigned long seed = std::stoul(v, &used);
          whole(v, used);
          // unsigned long may have 64 bits: 4294967296 would parse and become seed 0 in the cast.
          if (seed > UINT32_MAX) throw std::out_of_range(v);
          o.seed = static_cast<uint32_t>(seed);
          o.seedGiven = true;
        }
      } else if (a == "--data-dir") {
        if (const char* v = need(i, "--data-dir")) o.dataDir = v;
      } else if (a == "--content-dir") {
        if (const char* v = need(i, "--content-dir")) o.contentDir = v;
      } else if (a == "--scene") {
        if (const char* v = need(i, "--scene")) o.firstScene = v;
      } else if (a == "--developer") {
        o.developer = true;
      } else if (a == "--help" || a == "-h") {
        o.help = true;
      } else {
        o.error = "unknown option " + a;
      }
    } catch (const std::exception&) {
      o.error = "bad value for " + a;
    }
  }
  // Written so that NaN fails too.
  if (o.error.empty() && !(o.dt > 0 && o.dt <= 1)) o.error = "--dt must be between 0 and 1 second";
  // -1 passes because it is the default that stands for no frame count.
  if (o.error.empty() && o.frames < -1) o.error = "--frames must not be negative";
  return o;
}

namespace {
// Hook lists that game code fills from static initialisers.
using HookList = std::vector<std::function<void()>>;
// A local static is built at first use, so a static initialiser in another file can add to it
// whatever the initialisation order. The two lists below work alike.
HookList& ResetHooks() {
  static HookList hooks;
  return hooks;
}
HookList& BeforeSceneLoadHooks() {
  static HookList hooks;
  return hooks;
}
HookList& ShutdownHooks() {
  static HookList hooks;
  return hooks;
}
// Hooks run in the order they were added. One must not add to the list being run, since push_back
// can move the elements under this loop.
void RunHooks(const HookList& hooks) {
  for (auto& hook : hooks) hook();
}
}  // namespace

void AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }
void AddBeforeSceneLoadHook(std::function<void()> hook) { BeforeSceneLoadHooks().push_back(std::move(hook)); }
void AddShutdownHook(std::function<void()> hook) { ShutdownHooks().push_back(std::move(hook)); }
void RunBeforeSceneLoadHooks() { RunHooks(BeforeSceneLoadHooks()); }

namespace {
// Input sampling and rendering plug into the frame loop (World::Reset drops hooks).
void InstallFrameHooks() {
  World::Get().onFixedStep = [] { Physics::Simulate(Time::fixedDeltaTime()); };
  World::Get().onBeforeUpdate = Input::Sample;
  World::Get().onRender = Renderer::RenderFrame;
}
// QUINDLE_INPUT_SCRIPT names a scripted input file for headless runs.
ScriptedInput& EnvironmentScript() {
  static ScriptedInput script;
  return script;
}
void InstallEnvironmentScript() {
  const char* path = std::getenv("QUINDLE_INPUT_SCRIPT");
  if (path && *path && EnvironmentScript().LoadJson(path)) Input::SetScriptedSource(&EnvironmentScript());
}
}  // namespace

// The added hooks run once the engine's own state is cleared, and the frame hooks come last
// because World::Reset dropped them. The random source is not seeded again here; that takes Setup.
void ResetEngine() {
  World::Get().Reset();
  Physics::Reset();
  LayerMask::Reset();
  SceneManager::Reset();
  Resources::UnloadAll();
  Mesh::UnloadAll();
  PlayerPrefs::Close();
  Application::Reset();
  Input::Reset();
  Screen::Reset();
  QualitySettings::Reset();
  RenderSettings::Reset();
  RunHooks(ResetHooks());
  InstallFrameHooks();
}

void Engine::Setup(const RunOptions& o) {
  if (!o.dataDir.empty()) Application::SetPersistentDataPath(o.dataDir);
  if (!o.contentDir.empty()) Resources::SetContentRoot(o.contentDir);
  // Without --seed the low 32 bits of the clock count are used. Summary prints the seed, so
  // passing it back with --seed starts the same random sequence.
  usedSeed_ = o.seedGiven ? o.seed
                          : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::InitState(usedSeed_);
  Application::set_headless(o.headless);
  Application::set_developerMode(o.developer);
  InstallFrameHooks();
  InstallEnvironmentScript();
}

// Call it before Shutdown, which resets the world that the scene name and object count come from.
// It also draws one number from the random source: the value helps to show whether two runs with
// one seed drew alike, but the call itself advances the sequence.
std::string Engine::Summary(const RunOptions&) {
  std::ostringstream ss;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", Time::timeAsDouble());
  ss << "quindle: frames=" << Time::frameCount() << " time=" << buf << " scene=" << World::Get().activeScene().name
     << " objects=" << World::Get().objects().size() << " seed=" << usedSeed_ << " random=" << Random::NextUInt();
  if (!Application::summaryNote().empty()) ss << " " << Application::summaryNote();
  if (ScriptedInput* script = Input::scriptedSource()) {
    // A run that ends while a step still waits did not play its script out either.
    if (script->failed())
      ss << " script=failed";
    else if (!script->finished())
      ss << " script=unfinished";
  }
  return ss.str();
}

void Engine::Shutdown() {
  if (Application::isQuitting()) return;
  // Marked before the broadcast, so a quit handler that calls Shutdown returns at the check above
  // instead of starting it over.
  Application::MarkQuitting();
  World::Get().BroadcastApplicationQuit();
  PlayerPrefs::Save();
  // Every object goes with its hooks, as at the end of a scene; what they
  // change on the way out is saved too.
  World::Get().Reset();
  PlayerPrefs::Save();
  RunHooks(ShutdownHooks());
  // Closed last, so the preferences file alone holds the progress after a quit.
  PlayerPrefs::Save();
  PlayerPrefs::Close();
}

int Engine::RunHeadless(const RunOptions& o) {
  Setup(o);
  // Read after Setup, which may have installed the script. A run without a script, or with one
  // lacking player input, counts as unattended.
  ScriptedInput* script = Input::scriptedSource();
  Application::set_unattended(!script || !script->HasPlayerInput());
  RunBeforeSceneLoadHooks();
  if (!SceneManager::LoadScene(o.firstScene)) return 1;
  int frames = o.frames < 0 ? 600 : o.frames;
  // Without a frame count a scene may hold the run open until it quits, up to
  // an hour of game time.
  const int held = static_cast<int>(3600 / o.dt);
  for (int i = 0; !Application::quitRequested(); ++i) {
    bool open = i < frames || (o.frames < 0 && Application::holdsHeadlessRun() && i < held);
    if (!open) break;
    World::Get().Step(o.dt);
  }
  std::string summary = Summary(o);
  Shutdown();
  std::printf("%s\n", summary.c_str());
  return 0;
}

bool Engine::PollWindowEvents() {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    SdlInput::Handle(e);
    if (e.type != SDL_WINDOWEVENT) continue;
    switch (e.window.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
        Application::SetWindowFocused(false);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        Application::SetWindowFocused(true);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        Application::SetWindowMinimised(true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        Application::SetWindowMinimised(false);
        break;
      default:
        break;
    }
  }
  return open;
}

int Engine::RunWindow(const RunOptions& o) {
  auto headlessInstead = [&o](const char* what, const std::string& why) {
    std::fprintf(stderr, "%s (%s): running the headless loop instead.\n", what, why.c_str());
    RunOptions h = o;
    h.headless = true;
    return RunHeadless(h);
  };
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return headlessInstead("No window can be opened", SDL_GetError());
  std::string error;
  std::unique_ptr<GraphicsDevice> device = GraphicsDevice::Open("Quindle", 1280, 720, false, error);
  std::unique_ptr<GLRenderer> renderer;
  if (device) {
    try {
      renderer = std::make_unique<GLRenderer>();
    } catch (const std::exception& e) {
      error = e.what();
      // Dropping the device sends a failed renderer down the same fallback as a failed window.
      device.reset();
    }
  }
  if (!device) {
    SDL_Quit();
    return headlessInstead("No OpenGL 3.3 window", error);
  }
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  Setup(o);
  Application::set_headless(false);
  AudioMixer::Get().OpenDevice();
  RunBeforeSceneLoadHooks();
  Renderer::Set(std::move(renderer));
  // The order matters: the renderer is taken out while the device still exists, and the device
  // goes before SDL_Quit shuts down the library under it.
  auto closeWindow = [&device] {
    Renderer::Set(nullptr);
    SdlInput::Close();
    AudioMixer::Get().CloseDevice();
    device.reset();
    SDL_Quit();
  };
  if (!SceneManager::LoadScene(o.firstScene)) {
    closeWindow();
    return 1;
  }
  auto last = std::chrono::steady_clock::now();
  int frame = 0;
  bool running = true;
  while (running && !Application::quitRequested() && (o.frames < 0 || frame < o.frames)) {
    // A close request still lets this frame finish; the loop condition ends the run afterwards.
    running = PollWindowEvents();
    auto now = std::chrono::steady_clock::now();
    // Measured between frame starts, so the previous frame's presenting and sleep count too; --dt
    // is not used here. The first value is close to zero.
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    device->BeginFrame();
    World::Get().Step(dt);
    device->Present();
    ++frame;
    int target = Application::targetFrameRate();
    if (target > 0) {
      // Counted from the frame's start: at a target of 60 the wait ends about 16.7 ms after now,
      // and a frame that took longer does not sleep.
      auto frameEnd = now + std::chrono::duration<double>(1.0 / target);
      std::this_thread::sleep_until(frameEnd);
    }
  }
  // Comes before closeWindow, so the objects are torn down while the renderer and audio device are
  // still in place.
  Shutdown();
  closeWindow();
  return 0;
}

}  // namespace engine
