// Input scripts as a hand-edited copy might hold them: read, and when they
// read, fed to the input system for the frames they cover (at most 64).
#include <cstddef>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FreshEngine();
  const std::string file = fuzz::Scratch() + "/input.json";
  fuzz::WriteFile(file, data, size);
  engine::ScriptedInput script;
  if (script.LoadJson(file)) {
    engine::Input::SetScriptedSource(&script);
    for (int frame = 0; frame < 64 && !script.finished(); ++frame) engine::World::Get().Step(1.0 / 60.0);
    engine::Input::SetScriptedSource(nullptr);
  }
  return 0;
}
