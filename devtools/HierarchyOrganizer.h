// An authored list of separators and named targets for arranging the scene
// hierarchy of the developer tools; nothing reads it while the game runs.
#pragma once
#include <string>
#include <vector>

#include "app/EasyDataAsset.h"
#include "engine/core/Ref.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

class HierarchyOrganizer : public EasyDataAsset<HierarchyOrganizer> {
 public:
  static constexpr const char* ASSET_PATH = "Prefab/Manager/HierarchyOrganizer";

  class Item {
   public:
    bool separator = false;
    std::string name;
    engine::Ref<engine::Transform> target;

    Item() = default;
    explicit Item(std::string name_) : name(std::move(name_)) {}

    template <class F>
    static void Declare(F& f) {
      f.field("separator", &Item::separator).field("name", &Item::name).field("target", &Item::target);
    }
  };

  engine::Ref<engine::GameObject> target;
  std::vector<Item> items;

  // The organiser the application root's data container holds.
  static HierarchyOrganizer* instance();

  template <class F>
  static void Declare(F& f) {
    f.field("target", &HierarchyOrganizer::target).field("items", &HierarchyOrganizer::items);
  }

 private:
  inline static engine::Ref<HierarchyOrganizer> instance_;
};
