// The no-internet notice: shown where a rewarded video needs a connection and
// there is none; its try-again button closes it (it does not test the
// connection).
#pragma once
#include "engine/canvas/Button.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

class UINoInternet : public engine::Component {
 public:
  engine::Ref<engine::Button> btnClickTryAgain;
  engine::Ref<engine::GameObject> loadingInternet;

  template <class F>
  static void Declare(F& f) {
    f.field("btnClickTryAgain", &UINoInternet::btnClickTryAgain).field("loadingInternet", &UINoInternet::loadingInternet);
  }

  void ShowInternetPopUp() { gameObject()->SetActive(false); }
  // Half a second, then the busy mark goes and the notice closes when there is a connection.
  engine::Routine DelayTime();

  void OnEnable() override;
  void OnDisable() override;
};
