/*
 * Stores type descriptions by name and indexes them by C++ type, with both lookups returning null
 * for an unknown key.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
struct Tables {
  std::unordered_map<std::string, TypeInfo> byName;
  std::unordered_map<std::type_index, const TypeInfo*> byType;
};
Tables& tables() {
  static Tables t;
  return t;
}
}  // namespace

void TypeRegistry::Add(TypeInfo info) {
  auto& t = tables();
  // Name and type are copied first, because info is moved from below.
  std::string name = info.name;
  std::type_index type = info.type;
  auto [it, inserted] = t.byName.insert_or_assign(name, std::move(info));
  // The map's elements keep their address when it grows, so this pointer stays valid.
  t.byType[type] = &it->second;
  (void)inserted;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto& t = tables();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  auto& t = tables();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second;
}

}  // namespace engine
