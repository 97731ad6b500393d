// The container of the authored data objects, reached through the root's
// dataContains; every field refers to an asset that travels with the game.
#pragma once
#include "app/Backup.h"
#include "app/GameData.h"
#include "app/GameEnvironment.h"
#include "app/GameSetting.h"
#include "devtools/HierarchyOrganizer.h"
#include "devtools/UI_Design.h"
#include "engine/scene/Component.h"
#include "engine/scene/DataObject.h"
#include "engine/core/Ref.h"
#include "race/GamePlaying.h"
#include "riding/BipDatas.h"
#include "services/GiftDatabase.h"

// A plain holder without logic of its own. A reference may be empty, so readers check the root,
// this container and the field in turn, as the key migrations do for gameSetting.
class DataContains : public engine::Component {
 public:
  engine::Ref<GameSetting> gameSetting;
  engine::Ref<GameEnvironment> gameEnvironment;
  engine::Ref<UI_Design> uI_Design;
  engine::Ref<HierarchyOrganizer> hierarchyOrganizer;
  engine::Ref<GamePlaying> gamePlaying;
  // GameData::Current() falls back to this object while no instance has been published.
  engine::Ref<GameData> gameData;
  engine::Ref<BipDatas> bipDatas;
  // Backup::instance() takes its object from here.
  engine::Ref<Backup> backup;
  engine::Ref<GiftDatabase> giftDatabase;
  // Raw text rather than a typed data object.
  engine::Ref<engine::TextAsset> localizationTA;

  template <class F>
  static void Declare(F& f) {
    // Each member is declared under its own name; one that is added to the class needs an entry
    // here too.
    f.field("gameSetting", &DataContains::gameSetting).field("gameEnvironment", &DataContains::gameEnvironment);
    f.field("uI_Design", &DataContains::uI_Design).field("hierarchyOrganizer", &DataContains::hierarchyOrganizer);
    f.field("gamePlaying", &DataContains::gamePlaying).field("gameData", &DataContains::gameData);
    f.field("bipDatas", &DataContains::bipDatas).field("backup", &DataContains::backup);
    f.field("giftDatabase", &DataContains::giftDatabase).field("localizationTA", &DataContains::localizationTA);
  }
};
