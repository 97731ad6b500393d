// Every remote-configuration key the game reads, each with its type and the
// one value the game runs on until a fetch brings another. Read one with
// RemoteConfigController::Get(RemoteKeys::ENABLE_MREC).
#pragma once

#include "services/FirebaseConfig.h"

template <class T>
struct RemoteKey {
  const char* name;
  T fallback;
};

class RemoteKeys {
 public:
  // Adverts.
  static constexpr RemoteKey<bool> ENABLE_MAX_BANNER{FirebaseConfig::ENABLE_MAX_BANNER, true};
  static constexpr RemoteKey<bool> ENABLE_MREC{FirebaseConfig::ENABLE_MREC, true};
  static constexpr RemoteKey<bool> ENABLE_ADMOB_BANNER{FirebaseConfig::ENABLE_ADMOB_BANNER, false};
  // Seconds between two interstitials of one kind.
  static constexpr RemoteKey<float> DELAY_SHOW_INITSTIALL{FirebaseConfig::DELAY_SHOW_INITSTIALL, 15};
  static constexpr RemoteKey<float> DELAY_SHOW_INTERBACK{FirebaseConfig::DELAY_SHOW_INTERBACK, 15};
  static constexpr RemoteKey<float> DELAY_SHOW_INTERDIE{FirebaseConfig::DELAY_SHOW_INTERDIE, 15};
  // The second network's interstitial: its switch and its seconds between two.
  static constexpr RemoteKey<bool> ENABLE_INTER_ADS_NEW{"enable_inter_ads_new", false};
  static constexpr RemoteKey<float> TIME_COUNT_ADS_NEW{"time_count_ads_new", 15};
  static constexpr RemoteKey<float> MINIMUM_TIME_SHOW_COLLAPSE{FirebaseConfig::MINIMUM_TIME_SHOW_COLLAPSE, 5};
  static constexpr RemoteKey<float> DELAY_SHOW_APP_OPEN_ADS{FirebaseConfig::DELAY_SHOW_APP_OPEN_ADS, 30};
  static constexpr RemoteKey<bool> ENABLE_INTER_START{FirebaseConfig::ENABLE_INTER_START, true};
  static constexpr RemoteKey<bool> ENABLE_INTER_LOADING_RACE{FirebaseConfig::ENABLE_INTER_LOADING_RACE, true};

  // Rewarded-video offers that need a connection.
  static constexpr RemoteKey<bool> ON_OFF_REQUIRE_INTERNET{"on_off_require_internet", true};
  // The consent flow.
  static constexpr RemoteKey<bool> ON_OFF_CMP{"on_off_cmp_config", true};
  static constexpr RemoteKey<int> CURRENT_SEGMENT{"current_segment", 0};
  // The backend context: minutes a downloaded picture is kept, and a switch nothing depends on.
  static constexpr RemoteKey<int> DOWNLOAD_CACHED_TIME{"download_cached_time", 2880};
  static constexpr RemoteKey<bool> TEST_LEVEL_CAGE_BOOM{FirebaseConfig::TEST_LEVEL_CAGE_BOOM, true};
};
