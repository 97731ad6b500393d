// The authored reward table: one record per reward kind with its picture,
// animation and texts, and the one place where a reward is credited to the
// player profile and reported to analytics; the reward kinds and reasons, the
// default item counts that the profile reads, the small reward records of the
// reward popups and the daily-login tables.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/canvas/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/scene/Content.h"
#include "engine/scene/DataObject.h"
#include "engine/scene/GameObject.h"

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

// Why a reward was given, logged by member name.
enum class Reason : int {
  none = 0,
  daily_login = 1,
  open_chest_star = 2,
  open_chest_level = 3,
  in_campain_level = 4,
  reward_revive_box = 5,
  video_gird = 6,
  weekly_challenge = 7,
  royal_pass_free = 8,
  royal_pass_iap = 9,
  coin_challenge = 10,
  diamod_challenge = 11,
  race_space_challenge = 12,
  complete_story = 13,
  x_coin_end_level = 14,
  in_sugget_start_level = 15,
};
// The member name ("daily_login"); the number as text outside the enumeration.
std::string ReasonName(Reason reason);

// Whether a resource flow is a gain or a spend.
enum class ActionGiftType : int { Source = 0, Sink = 1 };
const char* ActionGiftTypeName(ActionGiftType type);

struct GiftRewardShow;

// One reward of a weighted draw.
struct RewardRandom {
  int id = 0;
  GiftType typeItem = GiftType::None;
  int amount = 0;
  int weight = 0;
  bool isUnlimited = false;

  RewardRandom() = default;
  RewardRandom(GiftType item, int amount_, int weight_) : typeItem(item), amount(amount_), weight(weight_) {}
  // type and amount only; picture, animation and isUnlimited stay unset.
  GiftRewardShow GetReward() const;
  template <class F>
  static void Declare(F& f) {
    f.field("id", &RewardRandom::id).field("typeItem", &RewardRandom::typeItem);
    f.field("amount", &RewardRandom::amount).field("weight", &RewardRandom::weight);
    f.field("isUnlimited", &RewardRandom::isUnlimited);
  }
};

// One reward as a popup shows it.
struct GiftRewardShow {
  GiftType type = GiftType::None;
  int amount = 0;
  engine::Sprite* icon = nullptr;
  engine::Prefab* rewardAnim = nullptr;
  bool isUnlimited = false;
};

struct ListRewardContent {
  std::vector<RewardRandom> rewards;
  template <class F>
  static void Declare(F& f) {
    f.field("rewards", &ListRewardContent::rewards);
  }
};

// The authored record of one reward kind, keyed by `type`.
struct Gift {
  GiftType type = GiftType::None;
  engine::Ref<engine::Sprite> giftSprite;
  engine::Ref<engine::Prefab> giftAnim;
  std::string nameGift;
  std::string detailGift;

  engine::Sprite* getGiftSprite() const { return giftSprite.get(); }
  engine::Prefab* getGiftAnim() const { return giftAnim.get(); }

  template <class F>
  static void Declare(F& f) {
    f.field("type", &Gift::type).field("giftSprite", &Gift::giftSprite).field("giftAnim", &Gift::giftAnim);
    f.field("nameGift", &Gift::nameGift).field("detailGift", &Gift::detailGift);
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

  static constexpr int DefaultHealth = 5;
  static bool IsCharacter(GiftType) { return false; }

  // The record of the kind; false (gift untouched) when the kind has none.
  bool GetGift(GiftType giftType, Gift& gift) const;
  // The kind's picture or animation; null when the kind has no record.
  engine::Sprite* GetIconItem(GiftType giftType) const;
  engine::Prefab* GetAnimItem(GiftType giftType) const;
  // With isUnlimited the amount counts seconds of unlimited use.
  static void AddItem(GiftType giftType, int amount, bool isUnlimited);
  // Credits one reward to the profile and reports the flow to analytics (a
  // spend for an amount of 0 or less). Every profile write flushes as the
  // profile's own rules say, so isSaveData changes nothing.
  static void Claim(GiftType giftType, int amount, Reason reason, bool isUnlimited = false, bool isSaveData = true);
};

// The rewards of the daily login, one entry a day. Data only.
struct DailyLoginItem {
  int id = 0;
  std::vector<RewardRandom> rewards;
  bool isChest = false;
  template <class F>
  static void Declare(F& f) {
    f.field("id", &DailyLoginItem::id).field("rewards", &DailyLoginItem::rewards).field("isChest", &DailyLoginItem::isChest);
  }
};

class DailyLoginDatabase : public engine::DataObject {
 public:
  std::vector<DailyLoginItem> rewardDays;
  template <class F>
  static void Declare(F& f) {
    f.field("rewardDays", &DailyLoginDatabase::rewardDays);
  }
};

// The device id of a linked account.
class TavroUtils : public engine::Component {
 public:
  static inline std::string m_deviceId;
  // Empty without a linked id; otherwise the linked id, kept in m_deviceId.
  static std::string GetDeviceId();
};

