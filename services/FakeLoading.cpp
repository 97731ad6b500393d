/*
 * Runs two timers on unscaled frame time, one for the advert event and one for the spinner's turn.
 * OnEnable restarts the turn, while Start arms the advert event.
 */
#include "services/FakeLoading.h"

#include <algorithm>

#include "app/GameController.h"
#include "engine/core/Time.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(FakeLoading);

void FakeLoading::OnEnable() {
  turned_ = 0;
  turning_ = true;
  if (imgLoading) imgLoading->transform()->set_localEulerAngles({0, 0, 0});
}

void FakeLoading::Start() {
  GameController* game = GameController::Instance();
  if (AdmobAds* ads = game ? game->admobAds.get() : nullptr) ads->HideMRec();
  sinceStart_ = 0;
  showAdsDue_ = true;
}

void FakeLoading::Update() {
  float dt = engine::Time::unscaledDeltaTime();
  // Handled before the turn, so if both limits fall in one frame, ShowAds is raised ahead of
  // LoadEnd.
  if (showAdsDue_) {
    sinceStart_ += dt;
    if (sinceStart_ >= SHOW_ADS_DELAY) {
      showAdsDue_ = false;
      ShowAds.Invoke();
    }
  }
  if (!turning_) return;
  // The clamp makes the last angle exactly one full turn; 0.125 s gives -90 degrees.
  turned_ = std::min(turned_ + dt, TURN_TIME);
  // Clockwise on the screen: a negative turn about the screen axis.
  if (imgLoading) imgLoading->transform()->set_localEulerAngles({0, 0, -360 * turned_ / TURN_TIME});
  if (turned_ < TURN_TIME) return;
  turning_ = false;
  LoadEnd.Invoke();
  // A LoadEnd handler may have destroyed this component.
  if (!destroyed()) gameObject()->SetActive(false);
}
