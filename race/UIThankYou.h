// The thank-you popup after a paid rewarded video: the coins earned, and a
// button that goes on to the shop.
#pragma once
#include "core/OstelSingleton.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"

class UIThankYou : public Ostel::Tools::Singleton<UIThankYou> {
 public:
  engine::Ref<engine::Text> txtMoney;
  engine::Ref<engine::Button> btnClaim;

  template <class F>
  static void Declare(F& f) {
    Ostel::Tools::Singleton<UIThankYou>::Declare(f);
    f.field("txtMoney", &UIThankYou::txtMoney).field("btnClaim", &UIThankYou::btnClaim);
  }

  void SetText(int index);
  // The shop scene, or the lobby while the build has no shop scene.
  static void GoToShop();
  void Close();
  void OnEnable() override;
  void OnDisable() override;
};
