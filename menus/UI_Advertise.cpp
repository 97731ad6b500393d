/*
 * Waits for one advert outcome and reports it to the opener. Show keeps the callback and requests
 * the video; the video's callbacks and the time-out all lead to CallResult, which starts the
 * delayed OnResult. Only the latest outcome survives, and the screen closes before the opener
 * hears it.
 */
#include "menus/UI_Advertise.h"

#include "app/GameController.h"
#include "app/GameData.h"
#include "engine/scene/Content.h"
#include "services/AdmobAds.h"
#include "ui/UI_Wait.h"

REGISTER_COMPONENT(UI_Advertise);

UI_Advertise* UI_Advertise::Show(Type, const std::string& subID, bool skippable, Callback onResult) {
  UI_Advertise* screen = UI::Show<UI_Advertise>(nullptr);
  if (!screen) {
    // No screen to wait on: the opener still hears once.
    if (onResult) onResult(Result::NotSupport);
    return nullptr;
  }
  screen->_onResult = std::move(onResult);
  screen->_skippable = skippable;
  UI_Wait::Show(screen, 0);
  screen->RequestVideo(subID);
  return screen;
}

// An outcome that came before the screen started (a video that could not
// show answers at once) is not replaced by the time-out.
void UI_Advertise::Start() {
  if (!_answered) CallResult(Result::Fail, RESULT_TIMEOUT);
}

void UI_Advertise::RequestVideo(const std::string& subID) {
  GameController* root = GameController::Instance();
  AdmobAds* ads = root ? root->admobAds.get() : nullptr;
  if (!ads) {
    OnReceiveResult(Result::NotSupport);
    return;
  }
  // The callbacks may run after this screen is gone; the reference then yields null and the
  // outcome is dropped.
  engine::Ref<UI_Advertise> self(this);
  ads->ShowVideoReward(
      [self] {
        if (UI_Advertise* s = self.get()) {
          // Marked first, so a later close callback cannot replace Complete with Skip.
          s->_rewarded = true;
          s->OnReceiveResult(Result::Complete);
        }
      },
      [self] {
        if (UI_Advertise* s = self.get()) s->OnReceiveResult(Result::NotSupport);
      },
      [self] {
        if (UI_Advertise* s = self.get(); s && !s->_rewarded) s->OnReceiveResult(Result::Skip);
      },
      subID.empty() ? "advertise" : subID);
}

void UI_Advertise::CallResult(Result result, float delay) {
  if (UI::IsNullOrClose(this)) return;
  _answered = true;
  // Drops the pending outcome: a Skip at 2 seconds cancels the Fail due at 5 and is reported at 3.
  StopAllCoroutines();
  StartCoroutine(OnResult(result, delay));
}

engine::Routine UI_Advertise::OnResult(Result result, float delay) {
  engine::Ref<UI_Advertise> self(this);
  co_await engine::Seconds(delay);
  if (!self) co_return;
  if (result == Result::Complete)
    if (GameData* data = GameData::instance.get()) data->SetRewardEvent("First ad viewing");
  // Moved to a local because Close may end the screen's life, and cleared so that it runs once.
  Callback onResult = std::move(_onResult);
  _onResult = nullptr;
  Close();
  if (onResult) onResult(result);
}
