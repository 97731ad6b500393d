// The authored reward table: one record per reward kind with its picture; the
// reward kinds, their stored names and the default item counts that the
// player profile reads; the small reward record of the segment settings.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/canvas/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/scene/Content.h"
#include "engine/scene/DataObject.h"

// Reward kinds, stored and logged by member name. The publisher's kinds keep
// their numbers; Oil and Helmet are this game's own.
enum class GiftType : int {
  None = 0,
  Coin = 1,
  Health = 2,
  RemoveAds = 3,
  ReturnItem = 4,
  MangetItem = 5,
  FanItem = 6,
  IceItem = 7,
  LightElectricItem = 8,
  AddTimeItem = 9,
  LightElectricInGame = 10,
  AddTimeInGame = 11,
  StarCampain = 12,
  IQ = 13,
  WeeklyChallgeneItem = 14,
  X2WeeklyChallgeneItem = 15,
  CoinChallengeItem = 16,
  DiamodChallengeItem = 17,
  RoyalChestFree_1 = 50,
  RoyalChestFree_2 = 51,
  RoyalChestFree_3 = 52,
  RoyalChestFree_4 = 53,
  RoyalChestFree_5 = 54,
  RoyalChestFree_6 = 55,
  RoyalChestIAP_1 = 56,
  RoyalChestIAP_2 = 57,
  RoyalChestIAP_3 = 58,
  RoyalChestIAP_4 = 59,
  RoyalChestIAP_5 = 60,
  RoyalChestIAP_6 = 61,
  RoyalPassItem = 62,
  Max8Health = 63,
  GoldName = 64,
  HammerStory = 65,
  Oil = 100,
  Helmet = 101,
};
// The member name ("ReturnItem"); the number as text for a value outside the enumeration.
std::string GiftTypeName(GiftType type);

// Whether a resource flow is a gain or a spend.
enum class ActionGiftType : int { Source = 0, Sink = 1 };
const char* ActionGiftTypeName(ActionGiftType type);

// One reward of a weighted draw.
struct RewardRandom {
  int id = 0;
  GiftType typeItem = GiftType::None;
  int amount = 0;
  int weight = 0;
  bool isUnlimited = false;

  RewardRandom() = default;
  RewardRandom(GiftType item, int amount_, int weight_) : typeItem(item), amount(amount_), weight(weight_) {}
  template <class F>
  static void Declare(F& f) {
    f.field("id", &RewardRandom::id).field("typeItem", &RewardRandom::typeItem);
    f.field("amount", &RewardRandom::amount).field("weight", &RewardRandom::weight);
    f.field("isUnlimited", &RewardRandom::isUnlimited);
  }
};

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

  // Default item counts, the profile's defaults: Coin 50, ReturnItem 2,
  // MangetItem 2, FanItem 2, IceItem 2, LightElectricItem 1, AddTimeItem 1, Health 5.
  static const std::map<GiftType, int>& DefaultItem();

  // The record of the kind; false (gift untouched) when the kind has none.
  bool GetGift(GiftType giftType, Gift& gift) const;
};
