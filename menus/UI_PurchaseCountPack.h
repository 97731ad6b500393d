// The lists of packs of a count (coins, helmets): each pack adds its count
// to one balance, got by watching an advert or bought for oil. The lists
// differ only in their table: where the packs come from, the text of a
// pack, the balance it raises and the advert's events.
#pragma once
#include <any>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "menus/UI_AdvertisePurchase.h"

class UI_PurchaseCountPack : public UI_AdvertisePurchase {
 public:
  // One row of the list.
  struct Pack {
    std::any key;  // the game data's pack, which the row holds as its data
    int take = 0;
    std::string sprite;
    int size = 0;
    bool advertise = false;
    int oil = 0;
  };
  struct Table {
    const char* format;  // the pack's title and contents, {0} its count
    TimeItemData GameData::*advertise;
    // Raises the balance the packs fill by a pack's count.
    void (*add)(GameData& data, int take);
    const char* touchEvent;
    const char* doneEvent;
    const char* subID;
    // The packs listed, read when the list opens.
    std::vector<Pack> (*packs)(GameData& data);
  };

  void Start() override;

 protected:
  explicit UI_PurchaseCountPack(const Table& table) : _table(&table) {}
  void UI_OnItemClick(UI_Shop_UILinker* row) override;

 private:
  void Fill(UI_Shop_UILinker* row);
  const Table* _table;
  std::vector<Pack> _packs;
};
