// Files of the resource cache as a damaged download or a hostile server might
// leave them, after the digest check: the first byte chooses what the rest is
// read as, a bundle's index or a JSON file loaded into the segment settings.
// Nothing may throw, abort or read out of bounds; a built bundle asset stays
// under the bundle's own path, and a JSON file that reads is written and read
// again the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "services/SegmentData.h"
#include "services/StaticController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::FreshEngine();
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  engine::World::Get().SuspendHooks();
  if (data[0] & 1) {
    std::string path;
    engine::GameObject* root = StaticController::OpenBundleIndex("bundle", text, path);
    if (root) {
      fuzz::Check(path.rfind("Static/bundle/", 0) == 0, "a bundle asset is kept under its bundle");
      fuzz::Check(path.find('/', sizeof("Static/bundle/") - 1) == std::string::npos, "an asset name holds no folder");
    }
  } else {
    SegmentData value;
    if (StaticController::ReadJson("fuzz.json", text, value)) {
      engine::Json written;
      engine::SaveContext ctx;
      engine::Codec<SegmentData>::Write(value, written, ctx);
      SegmentData again;
      fuzz::Check(StaticController::ReadJson("fuzz.json", written.dump(), again), "what was read writes and reads again");
      engine::Json rewritten;
      engine::Codec<SegmentData>::Write(again, rewritten, ctx);
      fuzz::Check(rewritten == written, "what was read writes the same twice");
    }
  }
  engine::World::Get().ResumeHooks();
  engine::World::Get().Reset();
  return 0;
}
