// A plain-record twin of the catalogue base without a scene object (unused by the game).
#pragma once
#include <string>

#include "app/SceneObjectData.h"

// Holds one catalogue entry as plain values and hands its fields, by key, to whatever visitor
// Declare is given. The two name methods store nothing: they join the company, year, model and
// colour fields anew on each call.
class GameNonObjectData {
 public:
  std::string name;
  int ID = -1;
  int level = 1;
  engine::Ref<engine::GameObject> model, itemTemplate;
  std::string preshotSpriteName, class_, companyName;
  int year = 0;
  std::string modelName, colorName, contents1, contents2;
  bool newProduct = false, hitProduct = false, advertise = false;
  float cash = 0;
  int coin = 0, oil = 0;

  std::string fullName() const { return JoinItemName(companyName, year, modelName, colorName); }
  // The colour is passed as an empty string, so two entries that differ in colour alone share this
  // name while their fullName can differ.
  std::string companyModelName() const { return JoinItemName(companyName, year, modelName, ""); }

  // F must offer a chainable field(key, member pointer). A member added to the class stays
  // invisible to visitors until it is listed here.
  template <class F>
  static void Declare(F& f) {
    f.field("name", &GameNonObjectData::name).field("ID", &GameNonObjectData::ID);
    f.field("level", &GameNonObjectData::level).field("model", &GameNonObjectData::model);
    f.field("itemTemplate", &GameNonObjectData::itemTemplate);
    f.field("preshotSpriteName", &GameNonObjectData::preshotSpriteName).field("class_", &GameNonObjectData::class_);
    f.field("companyName", &GameNonObjectData::companyName).field("year", &GameNonObjectData::year);
    f.field("modelName", &GameNonObjectData::modelName).field("colorName", &GameNonObjectData::colorName);
    f.field("contents1", &GameNonObjectData::contents1).field("contents2", &GameNonObjectData::contents2);
    f.field("newProduct", &GameNonObjectData::newProduct).field("hitProduct", &GameNonObjectData::hitProduct);
    f.field("advertise", &GameNonObjectData::advertise).field("cash", &GameNonObjectData::cash);
    f.field("coin", &GameNonObjectData::coin).field("oil", &GameNonObjectData::oil);
  }
};
