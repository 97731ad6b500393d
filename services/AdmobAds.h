// The ad wrapper. This build has no ad networks: the stand-in keeps the
// switches that start-up reads and shows nothing.
#pragma once
#include "engine/scene/Component.h"

class AdmobAds : public engine::Component {
 public:
  static inline bool isMustShowMrec = false;
  bool isShowingMRec = false;
  bool enableBannerMax = true;
  bool enableMrec = true;
  bool initialized = false;
  // Starts the (absent) networks: reads "enable_banner_max" and "enable_mrec".
  void Init();
};
