/*
 * Turns the command line into options and runs the game with them, either in an SDL window at real
 * time or headless at a fixed step. Both runs keep one order: Setup, the before-scene hooks, the
 * first scene, World steps until a quit request or the frame limit, then Shutdown. RunWindow falls
 * back to RunHeadless when no window or GL context can be made. The hook lists outlive
 * ResetEngine, so hooks added once serve every later run.
 */
#include "engine/Engine.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioMixer.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

std::string UsageText() {
  return "usage: quindle [--headless] [--frames N] [--dt S] [--seed S] [--data-dir D] [--content-dir D] [--scene NAME]\n"
         "  --headless      run the game loop with a fixed step, no window and no sound device\n"
         "  --frames N      frames to run headless (default 600)\n"
         "  --dt S          seconds per headless frame (default 1/60)\n"
         "  --seed S        seed of the random source\n"
         "  --data-dir D    folder for saved progress and settings\n"
         "  --content-dir D folder of the authored content\n"
         "  --scene NAME    first scene (default Boot)\n";
}

// Stops at the first error and returns it in o.error; options read before it keep their values.
RunOptions ParseOptions(int argc, char** argv) {
  RunOptions o;
  // Takes i by reference, so a value that is found is also skipped by the loop. A flag that is the
  // last argument sets the error and gives null.
  auto need = [&](int& i, const char* flag) -> const char* {
    if (i + 1 >= argc) {
      o.error = std::string(flag) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc && o.error.empty(); ++i) {
    std::string a = argv[i];
    // std::stoi, std::stod and std::stoul throw on text that is no number or is out of range; the
    // catch turns both into an error naming the flag.
    try {
      if (a == "--headless") {
        o.headless = true;
      } else if (a == "--frames") {
        if (const char* v = need(i, "--frames")) o.frames = std::stoi(v);
      } else if (a == "--dt") {
        if (const char* v = need(i, "--dt")) o.dt = std::stod(v);
      } else if (a == "--seed") {
        if (const char* v = need(i, "--seed")) {
          o.seed = static_cast<uint32_t>(std::stoul(v));
          // A flag of its own lets every number, 0 included, be a chosen seed.
          o.seedGiven = true;
        }
      } else if (a == "--data-dir") {
        if (const char* v = need(i, "--data-dir")) o.dataDir = v;
      } else if (a == "--content-dir") {
        if (const char* v = need(i, "--content-dir")) o.contentDir = v;
      } else if (a == "--scene") {
        if (const char* v = need(i, "--scene")) o.firstScene = v;
      } else if (a == "--help" || a == "-h") {
        o.help = true;
      } else {
        o.error = "unknown option " + a;
      }
    } catch (const std::exception&) {
      o.error = "bad value for " + a;
    }
  }
  // The range checks run only without an earlier error, so the first message is the one reported.
  // A step of exactly 1 passes, 0 does not.
  if (o.error.empty() && (o.dt <= 0 || o.dt > 1)) o.error = "--dt must be between 0 and 1 second";
  // -1 passes: a count below 0 means no limit was given, which is 600 frames headless and an
  // endless loop in a window.
  if (o.error.empty() && o.frames < -1) o.error = "--frames must not be negative";
  return o;
}

namespace {
// Hook lists that game code fills from static initialisers.
using HookList = std::vector<std::function<void()>>;
// A static inside a function is built on first use, so initialisers in other source files can add
// hooks whatever order they run in.
HookList& ResetHooks() {
  static HookList hooks;
  return hooks;
}
HookList& BeforeSceneLoadHooks() {
  static HookList hooks;
  return hooks;
}
// Hooks run in the order they were added. A hook must not add to the list being run, as growing
// the vector would invalidate the loop.
void RunHooks(const HookList& hooks) {
  for (auto& hook : hooks) hook();
}
}  // namespace

void AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }
void AddBeforeSceneLoadHook(std::function<void()> hook) { BeforeSceneLoadHooks().push_back(std::move(hook)); }
void RunBeforeSceneLoadHooks() { RunHooks(BeforeSceneLoadHooks()); }

// The game's own hooks come last, when the engine state is already cleared. They stay in the list
// and run again at the next reset.
void ResetEngine() {
  World::Get().Reset();
  SceneManager::Reset();
  Resources::UnloadAll();
  PlayerPrefs::Close();
  Application::Reset();
  RunHooks(ResetHooks());
}

// Empty folders leave the present paths alone. Must run before the hooks and the first scene, so
// that they see the paths and the seeded random source.
void Engine::Setup(const RunOptions& o) {
  if (!o.dataDir.empty()) Application::SetPersistentDataPath(o.dataDir);
  if (!o.contentDir.empty()) Resources::SetContentRoot(o.contentDir);
  uint32_t seed = o.seedGiven ? o.seed
                              : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::InitState(seed);
  Application::set_headless(o.headless);
}

std::string Engine::Summary(const RunOptions& o) {
  std::ostringstream ss;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", Time::timeAsDouble());
  // The random draw is a fingerprint: two runs that used the source differently from the same seed
  // will most likely print different numbers. It also advances the source, so a second call prints
  // another value.
  ss << "quindle: frames=" << Time::frameCount() << " time=" << buf << " scene=" << World::Get().activeScene().name
     << " objects=" << World::Get().objects().size() << " seed=" << o.seed << " random=" << Random::NextUInt();
  return ss.str();
}

// Quitting is marked before the broadcast so that handlers can see it, and the preferences are
// saved last so that what handlers change is kept.
void Engine::Shutdown() {
  Application::MarkQuitting();
  World::Get().BroadcastApplicationQuit();
  PlayerPrefs::Save();
}

int Engine::RunHeadless(const RunOptions& o) {
  Setup(o);
  RunBeforeSceneLoadHooks();
  if (!SceneManager::LoadScene(o.firstScene)) return 1;
  // With the default step of 1/60 s, 600 frames are 10 s of game time. A count of 0 steps nothing
  // but still prints the summary.
  int frames = o.frames < 0 ? 600 : o.frames;
  for (int i = 0; i < frames && !Application::quitRequested(); ++i) World::Get().Step(o.dt);
  // Runs before Summary, so the object count includes what the quit handlers did.
  Shutdown();
  std::printf("%s\n", Summary(o).c_str());
  return 0;
}

int Engine::RunWindow(const RunOptions& o) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "No window can be opened (%s): running the headless loop instead.\n", SDL_GetError());
    // The options are const, so a copy carries the headless flag that Setup passes on.
    RunOptions h = o;
    h.headless = true;
    return RunHeadless(h);
  }
  // SDL applies these attributes when the window and context are created, so they must be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("Quindle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!window || !gl) {
    // The error text is printed before the cleanup calls, which could replace it.
    std::fprintf(stderr, "No OpenGL 3.3 window (%s): running the headless loop instead.\n", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    RunOptions h = o;
    h.headless = true;
    return RunHeadless(h);
  }
  Setup(o);
  Application::set_headless(false);
  AudioMixer::Get().OpenDevice();
  RunBeforeSceneLoadHooks();
  if (!SceneManager::LoadScene(o.firstScene)) {
    // A failed load undoes the setup in reverse order: the context goes before its window, and SDL
    // last.
    AudioMixer::Get().CloseDevice();
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  // The drawable size is asked for each time because resizing changes it and on high-density
  // screens it differs from the window size. The lambda keeps the raw window pointer, so it must
  // be cleared before the window is destroyed.
  World::Get().onRender = [window] {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.08f, 0.09f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };
  // Taken after the scene has loaded, so loading time does not enter the first step.
  auto last = std::chrono::steady_clock::now();
  int frame = 0;
  bool running = true;
  while (running && !Application::quitRequested() && (o.frames < 0 || frame < o.frames)) {
    SDL_Event e;
    // Drains all waiting events before the step. A quit event still lets the current frame finish.
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) World::Get().BroadcastApplicationFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) World::Get().BroadcastApplicationFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) World::Get().BroadcastApplicationPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) World::Get().BroadcastApplicationPause(false);
      }
    }
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    World::Get().Step(dt);
    SDL_GL_SwapWindow(window);
    ++frame;
    // Read every frame, so a change during play takes effect at once; 0 or less means no wait.
    int target = Application::targetFrameRate();
    if (target > 0) {
      // Counted from the frame's start, so work time is included: at 60 a frame that took 10 ms
      // sleeps about 6.7 ms, and a late one does not sleep.
      auto frameEnd = now + std::chrono::duration<double>(1.0 / target);
      std::this_thread::sleep_until(frameEnd);
    }
  }
  // Quit handlers run while the window, context and sound device still exist.
  Shutdown();
  World::Get().onRender = nullptr;
  AudioMixer::Get().CloseDevice();
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace engine
