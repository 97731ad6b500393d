// The catalogue of purchase packs: those paid through the store, and all others.
#pragma once
#include <vector>

#include "engine/scene/DataObject.h"
#include "services/IAPPack.h"

class IAPDatabase : public engine::DataObject {
 public:
  static constexpr const char* ASSET_PATH = "Prefab/Manager/IAPDatabase";

  std::vector<IAPPack> lstPacksInapp;
  std::vector<IAPPack> lstPacksNotInapp;

  template <class F>
  static void Declare(F& f) {
    f.field("lstPacksInapp", &IAPDatabase::lstPacksInapp).field("lstPacksNotInapp", &IAPDatabase::lstPacksNotInapp);
  }

  // The first pack of that type; null when there is none.
  IAPPack* GetPack(TypePackIAP type);
  IAPPack* GetPackNotInapp(TypePackIAP type);
  // GetPack, else GetPackNotInapp.
  IAPPack* GetPackAll(TypePackIAP type);
};
