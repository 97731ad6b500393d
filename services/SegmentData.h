// One segment of the publisher's settings: a name and the eight blocks, in
// their order. A segment is initialised from a default segment (in this game
// always itself): the current segment preference first, then each block.
#pragma once
#include <string>

#include "services/SegmentBlocks.h"

struct SegmentData {
  std::string nameSegment;
  CoreGameData coreGameData;
  ReviveData reviveData;
  AdsSegmentData adsData;
  SaleSegemntData saleData;
  NotificationSegmentData notificationData;
  StorySegmentData storySegmentData;
  SuggetBuyerInGameSegmentData suggetBuyerInGameSegmentData;
  SuggetBuyItemSegmentData suggetBuyItemSegmentData;

  // Writes the remote "current_segment" (default 0) into the preference,
  // then starts the eight blocks from dataDefault.
  void Init(const SegmentData& dataDefault, int idSegment);
  // The eight blocks in their order.
  BaseDataSegemnt* Blocks(int i);
  const BaseDataSegemnt* Blocks(int i) const { return const_cast<SegmentData*>(this)->Blocks(i); }
  static constexpr int BLOCK_COUNT = 8;
  // The remote key of block i.
  static const char* BlockKey(int i);

  template <class F>
  static void Declare(F& f) {
    f.field("nameSegment", &SegmentData::nameSegment).field("coreGameData", &SegmentData::coreGameData);
    f.field("reviveData", &SegmentData::reviveData).field("adsData", &SegmentData::adsData);
    f.field("saleData", &SegmentData::saleData).field("notificationData", &SegmentData::notificationData);
    f.field("storySegmentData", &SegmentData::storySegmentData);
    f.field("suggetBuyerInGameSegmentData", &SegmentData::suggetBuyerInGameSegmentData);
    f.field("suggetBuyItemSegmentData", &SegmentData::suggetBuyItemSegmentData);
  }
};
