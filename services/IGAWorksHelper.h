// The facade of a retention and promotion service that this build does not
// have: its operations report nothing anywhere (those that take a name leave
// a developer line), except the live-ops deep link, which can open the oil
// purchase list.
#pragma once
#include <string>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

class IGAWorksHelper : public SingletonComponent<IGAWorksHelper> {
 public:
  // Made on first use as a scene object named after the class, kept across scene loads.
  static IGAWorksHelper* instance();
  void Initialize() {}
  void AdbrixFirstTimeExperience(const std::string& name);
  void AdbrixRetention(const std::string& name);
  void AdbrixBuy(const std::string& name);
  void PromotionShowAD(const std::string& name);
  void LiveOpsShowPopUp(const std::string&) {}
  void DestroyLiveOpsPopup() {}
  static std::string GetLiveOpsPushDeepLink() { return std::string(); }
  // A JSON object whose "showui" is "UI_PurchaseOil" opens the oil purchase
  // list; anything else does nothing.
  void OnLiveOpsPopUpDeepLink(const std::string& deepLink);

 private:
  static inline engine::Ref<IGAWorksHelper> _instance;
};
