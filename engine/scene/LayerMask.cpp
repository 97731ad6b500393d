/*
 * Translates between layer names and bit masks through one table of 32 names that is filled on
 * first use. The lookups reach the table through Loaded(), and both GetMask and the codec build a
 * mask one bit at a time from NameToLayer.
 */
#include "engine/scene/LayerMask.h"

#include <array>
#include <charconv>

#include "engine/core/Debug.h"
#include "engine/io/JsonReader.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

struct LayerTable {
  bool loaded = false;
  std::array<std::string, LayerMask::kLayerCount> names;
};

LayerTable& Table() {
  static LayerTable table;
  return table;
}

void Load(LayerTable& t) {
  // Set before the file is read, so a missing or broken file is not tried again on each lookup;
  // the built-in names below then stand alone.
  t.loaded = true;
  // Clears names left from before a Reset, which marks the table stale but does not empty it.
  t.names = {};
  t.names[0] = "Default";
  t.names[1] = "TransparentFX";
  t.names[2] = "Ignore Raycast";
  t.names[4] = "Water";
  t.names[5] = "UI";
  JsonReader r(Resources::ContentPath(LayerMask::kSettingsPath + ".json"));
  Json j;
  if (!r.ParseFile(j) || !r.ExpectObject(j)) return;
  const Json* layers = r.Find(j, "layers", JsonReader::Required);
  if (!layers) return;
  JsonReader::Scope in = r.Enter("layers");
  if (!r.ExpectObject(*layers)) return;
  for (auto it = layers->begin(); it != layers->end(); ++it) {
    const std::string& key = it.key();
    JsonReader::Scope at = r.Enter(key);
    int layer = -1;
    auto [end, fault] = std::from_chars(key.data(), key.data() + key.size(), layer);
    // The whole key must be a number in range: "9" passes, while "9x", "-1" and "32" are reported
    // and skipped, and the other entries are still read.
    if (fault != std::errc() || end != key.data() + key.size() || layer < 0 || layer >= LayerMask::kLayerCount) {
      r.Error("a layer index must be a whole number from 0 to 31");
      continue;
    }
    r.ReadValue(it.value(), t.names[layer]);
  }
}

LayerTable& Loaded() {
  LayerTable& t = Table();
  if (!t.loaded) Load(t);
  return t;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Slots without a name hold an empty string, so an empty name would otherwise match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = Loaded().names;
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string none;
  if (layer < 0 || layer >= kLayerCount) return none;
  return Loaded().names[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer < 0)
      Debug::LogError("LayerMask.GetMask: no layer is named \"" + std::string(n) + "\"");
    else
      mask |= 1 << layer;
  }
  return mask;
}

void LayerMask::Reset() { Table().loaded = false; }

void Codec<LayerMask>::Read(const Json& j, LayerMask& m, LoadContext& ctx) {
  if (j.is_number_integer()) {
    m.value = j.get<int>();
    return;
  }
  if (!j.is_array()) {
    ctx.Error("a layer mask is a number or a list of layer names");
    return;
  }
  // Cleared only once the value is known to be a list; a value of the wrong type leaves the mask
  // as it was. ["Default", "UI"] gives 1 | 32 = 33.
  m.value = 0;
  for (const Json& n : j) {
    int layer = n.is_string() ? LayerMask::NameToLayer(n.get<std::string>()) : -1;
    if (layer < 0)
      ctx.Error("layer mask: no layer is named " + n.dump());
    else
      m.value |= 1 << layer;
  }
}

}  // namespace engine
