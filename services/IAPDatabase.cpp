/*
 * Finds purchase packs by type in the catalogue's two lists, with the store-paid list taking
 * precedence when both are searched.
 */
#include "services/IAPDatabase.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(IAPDatabase);

namespace {
IAPPack* Find(std::vector<IAPPack>& list, TypePackIAP type) {
  for (auto& p : list)
    if (p.type == type) return &p;
  return nullptr;
}
}  // namespace

IAPPack* IAPDatabase::GetPack(TypePackIAP type) { return Find(lstPacksInapp, type); }
IAPPack* IAPDatabase::GetPackNotInapp(TypePackIAP type) { return Find(lstPacksNotInapp, type); }
IAPPack* IAPDatabase::GetPackAll(TypePackIAP type) {
  IAPPack* p = GetPack(type);
  return p ? p : GetPackNotInapp(type);
}
