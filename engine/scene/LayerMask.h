// The names of the 32 object layers and masks of layers by name. The built-in
// layers are named here; the game's own come from content/ProjectSettings/Layers.json
// ({"layers": {"9": "Motorbike", ...}}), read on first use.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/scene/Content.h"

namespace engine {

struct LayerMask {
  static inline const std::string kSettingsPath = "ProjectSettings/Layers";
  static constexpr int kLayerCount = 32;

  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && ((value >> layer) & 1); }

  // The layer with that name, or -1.
  static int NameToLayer(std::string_view name);
  // The name of the layer, or "" when it has none (or is out of range).
  static const std::string& LayerToName(int layer);
  // The mask of the named layers; a name no layer has is logged and left out.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Forgets the table; the next use reads it again (engine reset).
  static void Reset();
};

// Authored as a number, or as a list of layer names: ["Road Normal", "Road Curb"].
template <>
struct Codec<LayerMask> {
  static void Read(const Json& j, LayerMask& m, LoadContext& ctx);
  static void Write(const LayerMask& m, Json& j, SaveContext&) { j = m.value; }
};

}  // namespace engine
