/*
 * Listens to the try-again button while the notice is enabled; a separate routine waits, then
 * hides the notice if the connection is back.
 */
#include "menus/UINoInternet.h"

#include "services/platform/PlatformServices.h"

REGISTER_COMPONENT(UINoInternet);

void UINoInternet::OnEnable() {
  if (btnClickTryAgain) btnClickTryAgain->onClick.AddListener(this, &UINoInternet::ShowInternetPopUp);
}

void UINoInternet::OnDisable() {
  if (btnClickTryAgain) btnClickTryAgain->onClick.RemoveListener(this, &UINoInternet::ShowInternetPopUp);
}

engine::Routine UINoInternet::DelayTime() {
  co_await engine::Seconds(0.5);
  if (loadingInternet) loadingInternet->SetActive(false);
  // Without platform services the notice stays open.
  if (PlatformServices::exists() && PlatformServices::Get().reachability().IsReachable()) gameObject()->SetActive(false);
}
