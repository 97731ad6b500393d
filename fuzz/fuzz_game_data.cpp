// The stored game data as an edited or damaged preferences database might
// hold it: each input line "key=value" is stored under the game data's
// category (a whole number as an integer, a decimal as a float, anything else
// as text), as an editor who also forged the check entries would leave it.
// The game data loads it without fault, hang or unbounded allocation, and
// what it loaded saves and loads again the same: no owned item is lost.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Tool = PlayerPrefsTool;

void Store(std::string_view key, std::string_view value) {
  int i = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), i);
  if (ec == std::errc() && end == value.data() + value.size()) {
    Tool::SetInt(std::string(key), i);
    return;
  }
  float f = 0;
  auto [fend, fec] = std::from_chars(value.data(), value.data() + value.size(), f);
  if (fec == std::errc() && fend == value.data() + value.size()) {
    Tool::SetFloat(std::string(key), f);
    return;
  }
  Tool::SetString(std::string(key), std::string(value));
}

// The owned items as IDs, in order.
std::vector<int> Owned(const GameData& d) {
  std::vector<int> ids;
  for (const auto& m : d.purchaseMotorbikes) ids.push_back(m.ID);
  ids.push_back(-1000);
  for (const auto& r : d.purchaseRiders) ids.push_back(r.ID);
  ids.push_back(-1000);
  for (const auto& s : d.purchaseSuits) ids.push_back(s.ID);
  ids.push_back(-1000);
  for (const auto& h : d.purchaseHelmets) ids.push_back(h.ID);
  return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FreshEngine();
  engine::Resources::SetContentRoot(QUINDLE_CONTENT_DIR);
  auto* game = engine::Resources::Load<GameData>("Prefab/Manager/GameData");
  fuzz::Check(game != nullptr, "the shipped game data loads");
  GameData::AllocInstance(game);
  ++Tool::encryptionLock;
  {
    Tool::CategoryScope scope(GameData::playerPrefsCategory());
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
      size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      size_t eq = line.find('=');
      if (eq != std::string_view::npos && eq > 0) Store(line.substr(0, eq), line.substr(eq + 1));
    }
  }
  game->Load();
  std::vector<int> loaded = Owned(*game);
  game->Save();
  game->Load();
  fuzz::Check(Owned(*game) == loaded, "what was loaded saves and loads again the same");
  Tool::encryptionLock = 0;
  GameData::AllocInstance(nullptr);
  engine::World::Get().Reset();
  return 0;
}
