// The quindle executable: a window by default, or the headless loop.
#include <cstdio>

#include "engine/core/Engine.h"

int main(int argc, char** argv) {
  engine::RunOptions options = engine::ParseOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "quindle: %s\n%s", options.error.c_str(), engine::UsageText().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", engine::UsageText().c_str());
    return 0;
  }
  return options.headless ? engine::Engine::RunHeadless(options) : engine::Engine::RunWindow(options);
}
