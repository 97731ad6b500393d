// The translation table as a damaged or hand-edited copy might hold it, read
// the way the game reads it (through the data container of the application
// root) and then looked up in every language it names, plus the authoring check.
#include <cstddef>
#include <cstdint>

#include "app/DataContains.h"
#include "app/GameController.h"
#include "core/Localization.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FreshEngine();
  const std::string file = fuzz::ContentDir() + "/Localization/Fuzz.csv";
  fuzz::WriteFile(file, data, size);
  auto* go = new engine::GameObject("GameController");
  auto* container = go->AddComponent<DataContains>();
  container->localizationTA = engine::Resources::Load<engine::TextAsset>("Localization/Fuzz");
  go->AddComponent<GameController>()->dataContains = container;
  engine::World::Get().Step(1.0 / 60.0);  // the root publishes itself when it starts
  std::vector<std::string> languages = Localization::knownLanguages();
  size_t looked = 0;
  for (const std::string& language : languages) {
    Localization::set_language(language);
    for (auto& [key, texts] : Localization::dictionary()) {
      Localization::Get(key);
      if (++looked > 4096) break;
    }
  }
  Localization::CheckFile(file);
  return 0;
}
