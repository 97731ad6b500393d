// Content files as a hand-edited or damaged copy might hold them: the bytes are
// read as a template or data object, as a scene and as a mesh. Nothing may
// throw out of the loaders, abort, or read out of bounds. Component hooks stay
// suspended, so what runs is the reading and building, not game behaviour.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The shipped templates and data objects, so references in an input find real files.
void CopyShippedContent() {
  namespace fs = std::filesystem;
  for (const char* folder : {"Prefab", "Scenes"})
    fs::copy(fs::path(QUINDLE_CONTENT_DIR) / folder, fs::path(fuzz::ContentDir()) / folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool copied = (CopyShippedContent(), true);
  (void)copied;
  fuzz::FreshEngine();
  fuzz::WriteFile(fuzz::ContentDir() + "/Prefab/Fuzz.json", data, size);
  fuzz::WriteFile(fuzz::ContentDir() + "/Scenes/Fuzz.json", data, size);
  engine::World::Get().SuspendHooks();
  engine::Object* asset = engine::Resources::Load("Prefab/Fuzz");
  if (auto* prefab = dynamic_cast<engine::Prefab*>(asset)) {
    engine::GameObject* a = engine::Instantiate(static_cast<engine::Object*>(prefab));
    // A clone of the built tree goes through the writers and back through the readers.
    if (a) engine::Instantiate(static_cast<engine::Object*>(a));
  }
  engine::SceneManager::LoadScene("Fuzz");
  engine::Mesh::Load("Prefab/Fuzz");
  engine::World::Get().ResumeHooks();
  // Nothing built from an input outlives it: objects still in the world at the
  // exit are never deleted, and the leak checker would count them there.
  engine::World::Get().Reset();
  return 0;
}
