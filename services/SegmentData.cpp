/*
 * Fills the blocks of a segment from remote JSON and looks single entries up in the filled
 * configs. Init walks the blocks by index, and each block's InitSegemnt pairs itself with the same
 * block of the default segment in one shared template. The lookups further down hand out pointers
 * and references into the block's own config, so they stay tied to that block and do not own
 * anything.
 */
#include "services/SegmentData.h"

#include "engine/math/Random.h"
#include "services/RemoteConfigController.h"
#include "services/SegmentController.h"
#include "services/StringHelper.h"

namespace {

// A block's config: the remote JSON block whole when it reads, else the default's.
template <class Block>
void InitBlock(Block& block, const Block& fallback) {
  // Read into a separate object, so a read that fails part way cannot leave block.config half
  // filled. When a segment is its own default, both references name the same object and the config
  // simply stays as it is.
  typename Block::Config remote;
  if (RemoteConfigController::GetJsonConfig(Block::KEY, remote))
    block.config = std::move(remote);
  else if (&block != &fallback)
    block.config = fallback.config;
}

}  // namespace

void SegmentData::Init(const SegmentData& dataDefault, int idSegment) {
  SegmentController::set_CurrentSegment(RemoteConfigController::Get(RemoteKeys::CURRENT_SEGMENT));
  for (int i = 0; i < BLOCK_COUNT; ++i) Blocks(i)->InitSegemnt(dataDefault, idSegment);
}

BaseDataSegemnt* SegmentData::Blocks(int i) {
  // Index i must name the same block here as in BlockKey's table, so both lists change together.
  // This one is built on each call because the addresses belong to this instance.
  BaseDataSegemnt* blocks[BLOCK_COUNT] = {&coreGameData,     &reviveData,       &adsData,
                                          &saleData,         &notificationData, &storySegmentData,
                                          &suggetBuyerInGameSegmentData, &suggetBuyItemSegmentData};
  return i >= 0 && i < BLOCK_COUNT ? blocks[i] : nullptr;
}

const char* SegmentData::BlockKey(int i) {
  static const char* const keys[BLOCK_COUNT] = {
      CoreGameData::KEY,     ReviveData::KEY,       AdsSegmentData::KEY,
      SaleSegemntData::KEY,  NotificationSegmentData::KEY, StorySegmentData::KEY,
      SuggetBuyerInGameSegmentData::KEY, SuggetBuyItemSegmentData::KEY};
  return i >= 0 && i < BLOCK_COUNT ? keys[i] : "";
}

void CoreGameData::InitSegemnt(const SegmentData& d, int) { InitBlock(*this, d.coreGameData); }
void ReviveData::InitSegemnt(const SegmentData& d, int) { InitBlock(*this, d.reviveData); }
void AdsSegmentData::InitSegemnt(const SegmentData& d, int) { InitBlock(*this, d.adsData); }
void SaleSegemntData::InitSegemnt(const SegmentData& d, int) { InitBlock(*this, d.saleData); }
void NotificationSegmentData::InitSegemnt(const SegmentData& d, int) { InitBlock(*this, d.notificationData); }
void StorySegmentData::InitSegemnt(const SegmentData& d, int) { InitBlock(*this, d.storySegmentData); }
void SuggetBuyerInGameSegmentData::InitSegemnt(const SegmentData& d, int) {
  InitBlock(*this, d.suggetBuyerInGameSegmentData);
}
void SuggetBuyItemSegmentData::InitSegemnt(const SegmentData& d, int) { InitBlock(*this, d.suggetBuyItemSegmentData); }


// Null for a gift type without a boost entry, so check the result before use.
const CoreGameData::BootsData* CoreGameData::BootsConfig::GetBoot(GiftType type) const {
  switch (type) {
    case GiftType::ReturnItem: return &undo;
    case GiftType::MangetItem: return &manget;
    case GiftType::FanItem: return &fan;
    case GiftType::IceItem: return &ice;
    case GiftType::LightElectricItem: return &lightElectric;
    case GiftType::AddTimeItem: return &addTime;
    default: return nullptr;
  }
}

// Walks the running sum of the weights until it passes r. With weights 10, 30 and 60, r = 10 is
// not below the first sum of 10 but is below 40, so the second reward is picked.
const RewardRandom* CoreGameData::StartChestData::ChestReward::PickReward(float r) const {
  if (rewardData.empty()) return nullptr;
  float sum = 0;
  for (const RewardRandom& reward : rewardData) {
    sum += static_cast<float>(reward.weight);
    if (sum > r) return &reward;
  }
  // Reached when r is not below the total, as when Range returns its upper end or all weights are
  // zero.
  return &rewardData.front();
}

const RewardRandom* CoreGameData::StartChestData::ChestReward::GetReward() const {
  float total = 0;
  for (const RewardRandom& reward : rewardData) total += static_cast<float>(reward.weight);
  return PickReward(engine::Random::Range(0.0f, total));
}

// The two range checks rely on the coin and pick-one enumerators staying consecutive. A type that
// matches no case gets the beginner pack's config.
const SaleSegemntData::SaleDataConfig& SaleSegemntData::GetSaleConfig(TypePackIAP type) const {
  int v = static_cast<int>(type);
  if (type == TypePackIAP::RemoveAds) return config.removeAdsPack;
  if (type == TypePackIAP::BigRemoveAdsPack) return config.bigRemoveAdsPack;
  if (v >= static_cast<int>(TypePackIAP::CoinShopPack_1) && v <= static_cast<int>(TypePackIAP::CoinShopPack_6))
    return config.saleCoinPack;
  if (type == TypePackIAP::WeeklySale) return config.weekendSalePack;
  if (v >= static_cast<int>(TypePackIAP::PickOne_1) && v <= static_cast<int>(TypePackIAP::PickOne_7))
    return config.pickOneChoicePack;
  return config.beginerPack;
}

const SuggetBuyerInGameSegmentData::SuggetBuyerInGameConfigModel&
SuggetBuyerInGameSegmentData::SuggetBuyerInGameConfig::GetConfigType(TypePlaceSugget type) const {
  if (type == TypePlaceSugget::OnPopup) return suggetOnPopup;
  if (type == TypePlaceSugget::EndLevel) return suggetEndLevel;
  return suggetStartLevel;
}
