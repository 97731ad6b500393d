// Authored data objects and the assets loaded by path: data objects with
// declared fields, object templates, and plain text.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// Base of authored data (tables, settings, tuning). One shared instance per
// path, loaded once and kept for the whole run.
class DataObject : public Object {
 public:
  // Called once the authored fields are set.
  virtual void OnEnable() {}
};

// An object template: the JSON tree that Instantiate builds objects from.
class Prefab : public Object {
 public:
  nlohmann::json node;
  std::string source;  // file it came from, for messages
};

class TextAsset : public Object {
 public:
  std::string text;
  std::string source;  // file it came from, for messages
};

}  // namespace engine
