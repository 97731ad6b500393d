// The component and data-object registry: each registered type declares its
// authored fields (name, member) and its operations callable by name, so
// templates and scenes can set fields and timed calls can find operations.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class LoadContext;
class SaveContext;
using Json = nlohmann::json;

enum class TypeKind { Component, Data };

struct FieldInfo {
  std::string name;
  std::function<void(Object&, const Json&, LoadContext&)> read;
  std::function<void(const Object&, Json&, SaveContext&)> write;
};

// The per-frame hooks a component type has its own code for.
enum FrameHook : unsigned { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllFrameHooks = 7 };

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  TypeKind kind = TypeKind::Component;
  unsigned frameHooks = kAllFrameHooks;
  std::function<Object*()> create;
  std::vector<FieldInfo> fields;
  std::unordered_map<std::string, std::function<void(Object&)>> methods;
  const FieldInfo* FindField(const std::string& n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
};

class TypeRegistry {
 public:
  static void Add(TypeInfo info);
  static const TypeInfo* Find(const std::string& name);
  static const TypeInfo* Find(std::type_index type);
  static const TypeInfo* Of(const Object& o) { return Find(std::type_index(typeid(o))); }
};

}  // namespace engine
