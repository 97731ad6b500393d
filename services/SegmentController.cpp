/*
 * Fills each segment from remote configuration at start-up and answers which one is in use. Init
 * and GetCurrentSegment both add a built-in segment to an empty list, so either may be called
 * first. The stored segment number can be read and written, yet GetCurrentSegment does not consult
 * it. The interstitial limits reach the segment through the application root.
 */
#include "services/SegmentController.h"

#include "app/GameController.h"
#include "engine/core/Debug.h"
#include "services/StringHelper.h"
#include "services/TavroPlayerPrefs.h"

REGISTER_COMPONENT(SegmentController);

void SegmentController::EnsureSegment() {
  if (!segments.empty()) return;
  engine::Debug::LogWarning(
      "SegmentController: no segment is authored; a built-in segment of code defaults stands in");
  segments.emplace_back();
  segments.back().nameSegment = "Built-in";
}

void SegmentController::Init() {
  EnsureSegment();
  // Each segment is its own default, so a block whose remote text does not read keeps its authored
  // values. The built-in segment takes remote blocks too.
  for (size_t i = 0; i < segments.size(); ++i) segments[i].Init(segments[i], static_cast<int>(i));
}

SegmentData& SegmentController::GetCurrentSegment() {
  EnsureSegment();
  return segments[0];
}

int SegmentController::CurrentSegment() { return TavroPlayerPrefs::GetInt(StringHelper::CURRENT_SEGMENT, 0); }
void SegmentController::set_CurrentSegment(int value) { TavroPlayerPrefs::SetInt(StringHelper::CURRENT_SEGMENT, value); }

void SegmentController::ConfigToJson() const {
  for (const SegmentData& segment : segments)
    for (int i = 0; i < SegmentData::BLOCK_COUNT; ++i)
      engine::Debug::Log(std::string(SegmentData::BlockKey(i)) + " " + segment.Blocks(i)->ToJsonConfig());
}

namespace {
const AdsSegmentData::InterstitialsAds* CurrentInterstitials() {
  GameController* root = GameController::Instance();
  if (!root || !root->segmentController) return nullptr;
  return &root->segmentController->GetCurrentSegment().adsData.config.interstitials;
}
}  // namespace

int AdsSegmentData::InterstitialsAds::_minimumLevel() {
  const InterstitialsAds* ads = CurrentInterstitials();
  return ads ? ads->minimumLevel : 2;
}

int AdsSegmentData::InterstitialsAds::_miniumInterval() {
  const InterstitialsAds* ads = CurrentInterstitials();
  return ads ? ads->minimumInterval : 90;
}
