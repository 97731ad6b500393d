// The free-cash offer: 100 coins for a rewarded video. Shown by activating
// its object; the quit button hides it (the object goes 0.3 s later), a paid
// video closes it at once, and without a connection (when the game asks for
// one) the no-internet notice opens instead.
#pragma once
#include "engine/canvas/Button.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/PopupBase.h"

class PopupNotice : public PopupBase {
 public:
  static constexpr int REWARD_COINS = 100;
  engine::Ref<engine::Button> btnReward, btnQuit;

  template <class F>
  static void Declare(F& f) {
    PopupBase::Declare(f);
    f.field("btnReward", &PopupNotice::btnReward).field("btnQuit", &PopupNotice::btnQuit);
  }

  void Show(std::any _data = {}, float _delay = 0, Action _actionOnStart = nullptr,
            Action _actionOnClose = nullptr) override;
  void Hide() override;
  void Onclose() { Hide(); }
  void GetReward();

  void OnEnable() override { Show(); }
  void OnDisable() override;

 private:
  engine::Routine DeactivateLater();
};
