/*
 * Credits rewards to the player profile, reports them to analytics and gives reward kinds and
 * reasons their logged names. Claim is the way in: it changes the profile according to the kind,
 * then sends one resource event whose direction and value come from the amount and whose placement
 * comes from ReasonName. Item kinds pass through AddItem, which chooses between a count and an
 * unlimited period. The lookups in the authored table stand apart from this, so a kind without a
 * record can still be credited. The balances themselves live in UseProfile, not here.
 */
#include "services/GiftDatabase.h"

#include <cstdlib>

#include "app/GameController.h"
#include "core/EventDispatcher.h"
#include "engine/core/Debug.h"
#include "services/AnalyticsController.h"
#include "services/UseProfile.h"

REGISTER_COMPONENT(GiftDatabase);
REGISTER_COMPONENT(DailyLoginDatabase);
REGISTER_COMPONENT(TavroUtils);

std::string ReasonName(Reason reason) {
  // Indexed by the enum's number, so the order must match Reason without gaps: video_gird is 6 and
  // is read from names[6]. A number outside the array, such as 16 or -1, comes back as "16" or
  // "-1".
  static const char* names[] = {"none",
                                "daily_login",
                                "open_chest_star",
                                "open_chest_level",
                                "in_campain_level",
                                "reward_revive_box",
                                "video_gird",
                                "weekly_challenge",
                                "royal_pass_free",
                                "royal_pass_iap",
                                "coin_challenge",
                                "diamod_challenge",
                                "race_space_challenge",
                                "complete_story",
                                "x_coin_end_level",
                                "in_sugget_start_level"};
  int i = static_cast<int>(reason);
  return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : std::to_string(i);
}

GiftRewardShow RewardRandom::GetReward() const {
  GiftRewardShow show;
  show.type = typeItem;
  show.amount = amount;
  return show;
}

std::string TavroUtils::GetDeviceId() {
  std::string linked = UseProfile::LinkedId();
  // Without a linked id the early return leaves m_deviceId as it was, so the return value, not the
  // field, tells whether an account is linked.
  if (linked.empty()) return {};
  m_deviceId = linked;
  return m_deviceId;
}

std::string GiftTypeName(GiftType type) {
  // Pairs rather than an array by index, because the numbers jump from 17 to 50 and from 65 to
  // 100. A new kind needs its own pair here; without one it is logged by its number, as 18 would
  // be logged as "18".
  static const std::pair<GiftType, const char*> names[] = {
      {GiftType::None, "None"}, {GiftType::Coin, "Coin"}, {GiftType::Health, "Health"},
      {GiftType::RemoveAds, "RemoveAds"}, {GiftType::ReturnItem, "ReturnItem"},
      {GiftType::MangetItem, "MangetItem"}, {GiftType::FanItem, "FanItem"}, {GiftType::IceItem, "IceItem"},
      {GiftType::LightElectricItem, "LightElectricItem"}, {GiftType::AddTimeItem, "AddTimeItem"},
      {GiftType::LightElectricInGame, "LightElectricInGame"}, {GiftType::AddTimeInGame, "AddTimeInGame"},
      {GiftType::StarCampain, "StarCampain"}, {GiftType::IQ, "IQ"},
      {GiftType::WeeklyChallgeneItem, "WeeklyChallgeneItem"},
      {GiftType::X2WeeklyChallgeneItem, "X2WeeklyChallgeneItem"},
      {GiftType::CoinChallengeItem, "CoinChallengeItem"}, {GiftType::DiamodChallengeItem, "DiamodChallengeItem"},
      {GiftType::RoyalChestFree_1, "RoyalChestFree_1"}, {GiftType::RoyalChestFree_2, "RoyalChestFree_2"},
      {GiftType::RoyalChestFree_3, "RoyalChestFree_3"}, {GiftType::RoyalChestFree_4, "RoyalChestFree_4"},
      {GiftType::RoyalChestFree_5, "RoyalChestFree_5"}, {GiftType::RoyalChestFree_6, "RoyalChestFree_6"},
      {GiftType::RoyalChestIAP_1, "RoyalChestIAP_1"}, {GiftType::RoyalChestIAP_2, "RoyalChestIAP_2"},
      {GiftType::RoyalChestIAP_3, "RoyalChestIAP_3"}, {GiftType::RoyalChestIAP_4, "RoyalChestIAP_4"},
      {GiftType::RoyalChestIAP_5, "RoyalChestIAP_5"}, {GiftType::RoyalChestIAP_6, "RoyalChestIAP_6"},
      {GiftType::RoyalPassItem, "RoyalPassItem"}, {GiftType::Max8Health, "Max8Health"},
      {GiftType::GoldName, "GoldName"}, {GiftType::HammerStory, "HammerStory"}, {GiftType::Oil, "Oil"},
      {GiftType::Helmet, "Helmet"},
  };
  for (auto& [t, name] : names)
    if (t == type) return name;
  return std::to_string(static_cast<int>(type));
}

const char* ActionGiftTypeName(ActionGiftType type) { return type == ActionGiftType::Sink ? "Sink" : "Source"; }

const std::map<GiftType, int>& GiftDatabase::DefaultItem() {
  // Built on the first call and kept, so the returned reference stays valid. Kinds not listed have
  // no entry, and callers must allow for that. Health repeats the value of DefaultHealth, so the
  // two have to change together.
  static const std::map<GiftType, int> table = {
      {GiftType::Coin, 50},   {GiftType::ReturnItem, 2},        {GiftType::MangetItem, 2},
      {GiftType::FanItem, 2}, {GiftType::IceItem, 2},           {GiftType::LightElectricItem, 1},
      {GiftType::AddTimeItem, 1}, {GiftType::Health, 5}};
  return table;
}

bool GiftDatabase::GetGift(GiftType giftType, Gift& gift) const {
  // The first record of the kind wins; a later duplicate in the authored list is never reached.
  // The caller receives a copy.
  for (const Gift& g : giftList)
    if (g.type == giftType) {
      gift = g;
      return true;
    }
  return false;
}

engine::Sprite* GiftDatabase::GetIconItem(GiftType giftType) const {
  Gift gift;
  return GetGift(giftType, gift) ? gift.getGiftSprite() : nullptr;
}

engine::Prefab* GiftDatabase::GetAnimItem(GiftType giftType) const {
  Gift gift;
  return GetGift(giftType, gift) ? gift.getGiftAnim() : nullptr;
}

void GiftDatabase::AddItem(GiftType giftType, int amount, bool isUnlimited) {
  // The same number means different things: 3600 adds an hour of unlimited use with the flag, and
  // 3600 pieces without it.
  if (isUnlimited)
    UseProfile::AddTimeEndUnlimitedItem(giftType, amount);
  else
    UseProfile::AddItem(giftType, amount);
}

void GiftDatabase::Claim(GiftType giftType, int amount, Reason reason, bool isUnlimited, bool) {
  switch (giftType) {
    case GiftType::Coin:
      // Spends come through here as negative amounts and nothing is clamped: -120 on a balance of
      // 50 leaves -70. A caller that must not overspend has to check the balance first.
      UseProfile::set_Coin(UseProfile::Coin() + amount);
      break;
    case GiftType::Health:
      if (isUnlimited)
        UseProfile::AddTimeEndUnlimitedHealth(amount);
      else
        UseProfile::set_Health(UseProfile::Health() + amount);
      engine::Debug::LogDeveloper("HEALTH_CHANGE " + UseProfile::TimeEndUnlimitedHealth().ToString());
      // Posted after either write, so listeners that read the profile find the new value.
      EventDispatcher::EventDispatcher::Instance()->PostEvent(EventID::HEALTH_CHANGE);
      break;
    case GiftType::RemoveAds:
      UseProfile::set_IsRemoveAds(true);
      // The profile switch is set first and holds even when there is no application root or ads
      // object; in that case only the removal of a visible banner is skipped.
      if (GameController* root = GameController::Instance(); root && root->admobAds) root->admobAds->DestroyBanner();
      break;
    case GiftType::ReturnItem:
    case GiftType::MangetItem:
    case GiftType::FanItem:
    case GiftType::IceItem:
    case GiftType::LightElectricItem:
    case GiftType::AddTimeItem:
      AddItem(giftType, amount, isUnlimited);
      break;
    case GiftType::X2WeeklyChallgeneItem:
      // This kind ignores isUnlimited: the amount is always seconds, so 600 adds ten minutes.
      UseProfile::AddTimeEndUnlimitedItem(giftType, amount);
      break;
    // The remaining kinds change nothing in the profile here, but they still reach the analytics
    // report below.
    default:
      break;
  }
  // The sign becomes the direction and the value is sent without it: -120 is a Sink of 120, 30 a
  // Source of 30, and 0 a Sink of 0. For an unlimited reward the reported value is in seconds.
  AnalyticsController::ResouceLog(giftType, amount < 1 ? ActionGiftType::Sink : ActionGiftType::Source,
                                  std::abs(amount), ReasonName(reason));
}
