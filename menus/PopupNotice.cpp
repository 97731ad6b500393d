#include "menus/PopupNotice.h"

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"
#include "menus/UI_Lobby.h"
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
  StartCoroutine(DeactivateLater());
}

engine::Routine PopupNotice::DeactivateLater() {
  co_await engine::Seconds(0.3);
  gameObject()->SetActive(false);
}

void PopupNotice::GetReward() {
  if (UI_Lobby::ShowNoInternetWhenOffline()) return;
  AdmobAds* ads = GameController::Ads();
  if (!ads) return;
  engine::Ref<PopupNotice> self(this);
  ads->ShowVideoReward(
      [self] {
        if (GameData* data = GameData::instance.get())
          PlayerPrefsTool::Save([data] {
            data->coin.set_value(data->coin.value() + REWARD_COINS);
            return true;
          });
        if (PopupNotice* popup = self.get()) popup->gameObject()->SetActive(false);
      },
      nullptr, nullptr, " ");
}
