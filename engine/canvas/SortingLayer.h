// The named sorting layers of the canvas UI, drawn in the order listed:
// "Default", then "UI", then "Popup". A layer's id is its index.
#pragma once
#include <string>

namespace engine {

class SortingLayer {
 public:
  // The id of a named layer; an unknown name is the default layer (0).
  static int NameToID(const std::string& name);
  // The name of a layer id; "" for an unknown id.
  static std::string IDToName(int id);
  // Draw rank of a layer: higher values draw later (in front).
  static int GetLayerValueFromID(int id);
  static bool IsValid(int id);
  static int layerCount();
};

}  // namespace engine
