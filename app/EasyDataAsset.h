// Generic base of the authored data objects (game data, environment, race
// request, motion data and others); T is the deriving type.
#pragma once
#include <string>

#include "engine/scene/DataObject.h"
#include "engine/scene/Resources.h"

template <class T>
class EasyDataAsset : public engine::DataObject {
 public:
  // The resource at the path when it is a T, else null.
  static T* LoadAsset(const std::string& path) { return engine::Resources::Load<T>(path); }
};
