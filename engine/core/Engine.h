// Starting and running the engine: command-line options, the headless runner
// with a fixed step and the SDL2 window runner with an OpenGL 3.3 context.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct RunOptions {
  bool headless = false;
  int frames = -1;           // headless: frames to run; -1 until quit (window) or 600
  double dt = 1.0 / 60.0;    // headless fixed step
  uint32_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;
  std::string contentDir;
  std::string firstScene = "Boot";
  bool developer = false;    // the developer tools and logs
  bool help = false;
  std::string error;         // set when the arguments are malformed
};

RunOptions ParseOptions(int argc, char** argv);
std::string UsageText();

// Clears every piece of engine state (objects, scenes, assets, preferences
// handle, time); tests call it before each case.
void ResetEngine();
// Adds a function that runs once per launch before the first scene loads.
void AddBeforeSceneLoadHook(std::function<void()> hook);
void RunBeforeSceneLoadHooks();
// Adds a function that ResetEngine runs, for static state kept outside the engine.
void AddResetHook(std::function<void()> hook);
// Adds a function that runs once at the very end of Engine::Shutdown, after
// the last objects and the preferences are gone and saved.
void AddShutdownHook(std::function<void()> hook);

class Engine {
 public:
  // Applies the options (data folder, content folder, seed). Call before Run.
  static void Setup(const RunOptions& options);
  // Loads the first scene and runs frames until the frame count is reached or
  // the application quits; returns the process exit code.
  static int RunHeadless(const RunOptions& options);
  static int RunWindow(const RunOptions& options);
  // Ends the run: quit hooks, then the preferences are saved. A second call
  // does nothing, so the quit hooks run once.
  static void Shutdown();
  // The window runner's event pass: input, and the window's minimise, restore
  // and focus changes as the application's pause and resume. False once the
  // window is asked to close.
  static bool PollWindowEvents();
  // The one-line summary the headless runner prints.
  static std::string Summary(const RunOptions& options);
  // The seed Setup gave the random source (0 before Setup).
  static uint32_t seed() { return usedSeed_; }

 private:
  static inline uint32_t usedSeed_ = 0;  // the seed Setup gave the random source
};

}  // namespace engine
