// Base of the catalogue records (motorbikes, riders, suits, helmets, engine oils,
// tires) that sit on the items' object templates: model, prices, ratings, names.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Ref.h"

enum class Platform { Android = 0, iOS = 1, All = 100 };

// The shown names: the non-empty parts joined by one space; a year of 0 is none.
std::string JoinItemName(const std::string& companyName, int year, const std::string& modelName,
                         const std::string& colorName);

class SceneObjectData : public engine::Component {
 public:
  static inline const std::string IS_BUY_SUCCES_KEY = "isBuySucces";
  Platform platform = Platform::All;
  std::string name;
  int ID = -1;
  int level = 1;
  engine::Ref<engine::GameObject> model, modelLOD1, modelLOD2, itemTemplate;
  std::string preshotSpriteName;
  std::string class_;
  std::string companyName;
  int year = 0;
  std::string modelName, colorName;
  std::string contents1, contents2;
  bool newProduct = false, hitProduct = false, advertise = false;
  float cash = 0;
  int coin = 0, oil = 0;
  bool free = false;

  std::string fullName() const { return JoinItemName(companyName, year, modelName, colorName); }
  std::string companyModelName() const { return JoinItemName(companyName, year, modelName, ""); }
  // Plain preference "isBuySucces" + ID, flushed when written so a purchase mark survives a kill.
  bool isBuySucces() const;
  void set_isBuySucces(bool value);

  template <class F>
  static void Declare(F& f) {
    f.field("platform", &SceneObjectData::platform).field("name", &SceneObjectData::name);
    f.field("ID", &SceneObjectData::ID).field("level", &SceneObjectData::level);
    f.field("model", &SceneObjectData::model).field("modelLOD1", &SceneObjectData::modelLOD1);
    f.field("modelLOD2", &SceneObjectData::modelLOD2).field("itemTemplate", &SceneObjectData::itemTemplate);
    f.field("preshotSpriteName", &SceneObjectData::preshotSpriteName).field("class_", &SceneObjectData::class_);
    f.field("companyName", &SceneObjectData::companyName).field("year", &SceneObjectData::year);
    f.field("modelName", &SceneObjectData::modelName).field("colorName", &SceneObjectData::colorName);
    f.field("contents1", &SceneObjectData::contents1).field("contents2", &SceneObjectData::contents2);
    f.field("newProduct", &SceneObjectData::newProduct).field("hitProduct", &SceneObjectData::hitProduct);
    f.field("advertise", &SceneObjectData::advertise).field("cash", &SceneObjectData::cash);
    f.field("coin", &SceneObjectData::coin).field("oil", &SceneObjectData::oil).field("free", &SceneObjectData::free);
  }
};
