#include "services/GiftDatabase.h"

REGISTER_COMPONENT(GiftDatabase);

std::string GiftTypeName(GiftType type) {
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
  static const std::map<GiftType, int> table = {
      {GiftType::Coin, 50},   {GiftType::ReturnItem, 2},        {GiftType::MangetItem, 2},
      {GiftType::FanItem, 2}, {GiftType::IceItem, 2},           {GiftType::LightElectricItem, 1},
      {GiftType::AddTimeItem, 1}, {GiftType::Health, 5}};
  return table;
}

bool GiftDatabase::GetGift(GiftType giftType, Gift& gift) const {
  for (const Gift& g : giftList)
    if (g.type == giftType) {
      gift = g;
      return true;
    }
  return false;
}
