// The ad-break popup through which every interstitial comes: a short notice
// over the game that runs its callback 0.5 s (scaled) after Show and then
// stays open until the ad wrapper closes it at the end of the advert chain.
// Made from "UI/Popups/AdDelayInterBox" on first use; not kept across scene
// loads.
#pragma once
#include "engine/core/Ref.h"
#include "services/AdBreakPopupBase.h"

class PopupDelayInter : public AdBreakPopupBase {
 public:
  static constexpr float WAIT_TIME = 0.5f;
  static inline engine::Ref<PopupDelayInter> instance;

  // The popup, made when missing, activated.
  static PopupDelayInter* Setup();
  // Set-up, then Show with a callback that runs the action.
  static void ShowAdBreak(Action action);
  // The popup is on screen.
  static bool IsOpen();

 protected:
  float waitTime() const override { return WAIT_TIME; }
  bool closesAfterCallback() const override { return false; }
  void Deactivate() override;
};
