#include "menus/UI_PurchaseHelmet.h"

#include "app/GameData.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(UI_PurchaseHelmet);

std::string UI_PurchaseHelmet::Offers() const {
  std::string text;
  if (GameData* data = GameData::instance.get())
    for (const GameData::PlayHelmetData& pack : data->playHelmetDatas)
      if (!pack.advertise)
        text += pack.name + ": " + std::to_string(pack.takeHelmet) + " helmets for " + std::to_string(pack.oil) + " oil\n";
  return text;
}
