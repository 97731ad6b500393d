// The authored reward table: one record per reward kind with its picture.
#pragma once
#include <vector>

#include "engine/canvas/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/scene/Content.h"
#include "engine/scene/DataObject.h"

enum class GiftType : int { None = 0, Coin = 1, Health = 2, RemoveAds = 3, Oil = 4, Helmet = 5 };

struct Gift {
  GiftType type = GiftType::None;
  engine::Ref<engine::Sprite> getGiftSprite;

  template <class F>
  static void Declare(F& f) {
    f.field("type", &Gift::type).field("getGiftSprite", &Gift::getGiftSprite);
  }
};

class GiftDatabase : public engine::DataObject {
 public:
  std::vector<Gift> giftList;

  template <class F>
  static void Declare(F& f) {
    f.field("giftList", &GiftDatabase::giftList);
  }

  // The record of the kind; false (gift untouched) when the kind has none.
  bool GetGift(GiftType giftType, Gift& gift) const;
};
