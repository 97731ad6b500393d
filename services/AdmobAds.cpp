#include "services/AdmobAds.h"

#include "engine/scene/Content.h"
#include "services/RemoteConfigController.h"

REGISTER_COMPONENT(AdmobAds);

void AdmobAds::Init() {
  enableBannerMax = RemoteConfigController::GetBoolConfig("enable_banner_max", true);
  enableMrec = RemoteConfigController::GetBoolConfig("enable_mrec", true);
  initialized = true;
}
