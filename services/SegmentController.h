// Holder of the authored segment settings; the current segment is the first
// entry of the list.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

struct InterstitialsConfig {
  bool isShowInterOnCloseAllPopup = false;
  template <class F>
  static void Declare(F& f) {
    f.field("isShowInterOnCloseAllPopup", &InterstitialsConfig::isShowInterOnCloseAllPopup);
  }
};
struct AdsConfig {
  InterstitialsConfig interstitials;
  template <class F>
  static void Declare(F& f) {
    f.field("interstitials", &AdsConfig::interstitials);
  }
};
struct AdsSegmentData {
  AdsConfig config;
  template <class F>
  static void Declare(F& f) {
    f.field("config", &AdsSegmentData::config);
  }
};
struct LoadGameConfig {
  int typeSenceFirstOnInstall = 0;
  int typeSenceFirstOnOpenGame = 0;
  template <class F>
  static void Declare(F& f) {
    f.field("typeSenceFirstOnInstall", &LoadGameConfig::typeSenceFirstOnInstall);
    f.field("typeSenceFirstOnOpenGame", &LoadGameConfig::typeSenceFirstOnOpenGame);
  }
};
struct CoreGameConfig {
  LoadGameConfig loadGameConfig;
  template <class F>
  static void Declare(F& f) {
    f.field("loadGameConfig", &CoreGameConfig::loadGameConfig);
  }
};
struct CoreGameSegmentData {
  CoreGameConfig config;
  template <class F>
  static void Declare(F& f) {
    f.field("config", &CoreGameSegmentData::config);
  }
};
struct SegmentData {
  int index = 0;
  AdsSegmentData adsData;
  CoreGameSegmentData coreGameData;
  template <class F>
  static void Declare(F& f) {
    f.field("index", &SegmentData::index).field("adsData", &SegmentData::adsData);
    f.field("coreGameData", &SegmentData::coreGameData);
  }
};

class SegmentController : public engine::Component {
 public:
  std::vector<SegmentData> segments;
  template <class F>
  static void Declare(F& f) {
    f.field("segments", &SegmentController::segments);
  }
  // Gives every authored segment its index; called once, by the root.
  void Init();
  // The first authored segment (a default one when none is authored).
  SegmentData& GetCurrentSegment();

 private:
  SegmentData fallback_;
};
