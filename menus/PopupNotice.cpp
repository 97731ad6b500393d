/*
 * Ties the button listeners to the object being active: enabling it calls Show, which subscribes
 * them, and disabling it removes them. The reward button leads through the connection check to the
 * ad service, and coins are added only in the callback handed over there. That callback switches
 * the object off directly, while the quit button goes through Hide and its coroutine.
 */
#include "menus/PopupNotice.h"

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Lobby_TotalInformation.h"
#include "menus/UI_Shop.h"
#include "services/AdmobAds.h"

REGISTER_COMPONENT(PopupNotice);

void PopupNotice::Show(std::any _data, float _delay, Action _actionOnStart, Action _actionOnClose) {
  PopupBase::Show(std::move(_data), _delay, std::move(_actionOnStart), std::move(_actionOnClose));
  // One listener each, however often the popup opens.
  if (btnReward) {
    btnReward->onClick.RemoveListener(this, &PopupNotice::GetReward);
    btnReward->onClick.AddListener(this, &PopupNotice::GetReward);
  }
  if (btnQuit) {
    btnQuit->onClick.RemoveListener(this, &PopupNotice::Onclose);
    btnQuit->onClick.AddListener(this, &PopupNotice::Onclose);
  }
}

void PopupNotice::OnDisable() {
  if (btnReward) btnReward->onClick.RemoveListener(this, &PopupNotice::GetReward);
  if (btnQuit) btnQuit->onClick.RemoveListener(this, &PopupNotice::Onclose);
}

void PopupNotice::Hide() {
  PopupBase::Hide();
  // The object stays active for the delay, so the base's hide can play before OnDisable drops the
  // listeners.
  StartCoroutine(DeactivateLater());
}

engine::Routine PopupNotice::DeactivateLater() {
  co_await engine::Seconds(0.3);
  gameObject()->SetActive(false);
}

void PopupNotice::GetReward() {
  if (UI_Lobby::ShowNoInternetWhenOffline()) {
    // The lobby lights its own notice; the shop's stands in its own scene.
    if (UI_Shop* shop = UI_Shop::Instance.get(); shop && shop->noInternet) shop->noInternet->SetActive(true);
    return;
  }
  AdmobAds* ads = GameController::Ads();
  if (!ads) return;
  // The callback can run after the popup is gone, so it holds a reference to test instead of a
  // bare this. The coins are added either way.
  engine::Ref<PopupNotice> self(this);
  ads->ShowVideoReward(
      [self] {
        GameData* data = GameData::instance.get();
        if (!data) return;
        PlayerPrefsTool::Save([data] {
          data->coin.set_value(data->coin.value() + REWARD_COINS);
          return true;
        });
        // Every screen that shows the coins shows the new count.
        if (UI_Shop* shop = UI_Shop::Instance.get()) shop->RefreshCoins();
        // Either screen may be absent, so each is checked on its own.
        if (UI_Lobby* lobby = UI_Lobby::Instance.get(); lobby && lobby->UI_totalInformation &&
                                                        lobby->UI_totalInformation->MoneyText)
          lobby->UI_totalInformation->MoneyText->text = std::to_string(data->coin.value());
        if (PopupNotice* popup = self.get()) popup->gameObject()->SetActive(false);
      },
      nullptr, nullptr, " ");
}
