// The application root: one object of the first scene, kept for the whole run
// and reached through GameController::Instance(). It holds the data container
// and the publisher layer's service components, and starts them in order.
#pragma once
#include "app/DataContains.h"
#include "app/PreInitialize.h"
#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "services/AdmobAds.h"
#include "services/AnalyticsController.h"
#include "services/AppOpenAdManager.h"
#include "services/IapController.h"
#include "services/SegmentController.h"
#include "ui/MoneyEffectController.h"

class GameController : public engine::Component {
 public:
  static GameController* Instance() { return instance_.get(); }

  engine::Ref<DataContains> dataContains;
  engine::Ref<PreInitialize> preInitialize;
  engine::Ref<SegmentController> segmentController;
  engine::Ref<::AnalyticsController> AnalyticsController;
  engine::Ref<AdmobAds> admobAds;
  engine::Ref<AppOpenAdManager> appOpenAds;
  engine::Ref<IapController> iapController;
  engine::Ref<MoneyEffectController> moneyEffectController;
  bool isNextLevel = false;
  int idMap = 0;
  int idRoad = 0;
  int MaxMapDatas = 0;
  float progessLoading = 0;
  bool isLose = false;

  template <class F>
  static void Declare(F& f) {
    f.field("dataContains", &GameController::dataContains).field("preInitialize", &GameController::preInitialize);
    f.field("segmentController", &GameController::segmentController);
    f.field("AnalyticsController", &GameController::AnalyticsController);
    f.field("admobAds", &GameController::admobAds).field("appOpenAds", &GameController::appOpenAds);
    f.field("iapController", &GameController::iapController);
    f.field("moneyEffectController", &GameController::moneyEffectController);
    f.field("isNextLevel", &GameController::isNextLevel).field("idMap", &GameController::idMap);
    f.field("idRoad", &GameController::idRoad).field("MaxMapDatas", &GameController::MaxMapDatas);
    f.field("isLose", &GameController::isLose);
  }

  // The root's ad wrapper, null without a root.
  static AdmobAds* Ads() {
    GameController* root = Instance();
    return root ? root->admobAds.get() : nullptr;
  }
  // The current segment's interstitial switches; code defaults without a root.
  static const AdsSegmentData::InterstitialsAds& Interstitials();

  void Start() override;
  // Segment settings, the consent flow (the ad wrapper starts when it ends), then the boot component.
  void Init();

 private:
  static inline engine::Ref<GameController> instance_;
};
