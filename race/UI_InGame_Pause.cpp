/*
 * Runs the pause screen of a race and passes the player's choice, as a name, to the callback given
 * to Show. Continue and quit may go through an interstitial pair first, then close the screen and
 * report. Restart reloads the level itself and reports nothing.
 */
#include "race/UI_InGame_Pause.h"

#include "app/GameController.h"
#include "engine/core/Debug.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "menus/UI_Lobby.h"
#include "race/InGameManager.h"
#include "race/LoadingRace.h"
#include "services/AdmobAds.h"

REGISTER_COMPONENT(UI_InGame_Pause);

UI_InGame_Pause* UI_InGame_Pause::Show(ButtonAction onButtonClick) {
  UI_InGame_Pause* screen = UI::Show<UI_InGame_Pause>(nullptr);
  if (screen) screen->onButtonClick = std::move(onButtonClick);
  return screen;
}

void UI_InGame_Pause::Report(const std::string& name) {
  // The action may close or replace this screen; keep a copy of it.
  ButtonAction action = onButtonClick;
  if (action) action(this, name);
}

void UI_InGame_Pause::UI_OnButtonClick(engine::GameObject* button) {
  std::string name = button ? button->name() : std::string();
  engine::Debug::LogDeveloper("gameObject.name = " + name);
  Report(name);
}

void UI_InGame_Pause::OnClickRestart(const std::string&) {
  // Without both the flag and a LoadingRace, the active scene is loaded again by its own name.
  if (GameController::Interstitials().showBeforeLevel && LoadingRace::instance) {
    LoadingRace::instance->StartLoadRace();
    return;
  }
  UI_Lobby::LoadLevel(engine::SceneManager::GetActiveScene().name, UI_Lobby::BGM.get());
}

void UI_InGame_Pause::OnClickContinue(const std::string& name) {
  engine::Ref<UI_InGame_Pause> self(this);
  auto finish = [self, name] {
    // The ad step may finish after the screen is gone, so the reference is checked before use.
    if (UI_InGame_Pause* s = self.get()) {
      s->Close();
      s->Report(name);
    }
  };
  if (!GameController::Interstitials().showBeforeLevel) return finish();
  AdmobAds::ShowInterstitialPair(true, "OnClickContinue", finish);
}

void UI_InGame_Pause::OnClickQuit(const std::string& name) {
  engine::Ref<UI_InGame_Pause> self(this);
  auto finish = [self, name] {
    // Stands outside the check below, so the cover goes up even if the screen no longer exists.
    InGameManager::ShowLoadingCover();
    if (UI_InGame_Pause* s = self.get()) {
      s->Close();
      s->Report(name);
    }
  };
  if (!GameController::Interstitials().showAfterQuit) return finish();
  AdmobAds::ShowInterstitialPair(true, "quit_level_campain", finish);
}

void UI_InGame_Pause::OnBack() {
  // Reports without closing the screen here; once isClose is set, a back press does nothing.
  if (!isClose) Report("Close");
}

void UI_InGame_Pause::OnActivate() {
  UI_BasicMonitor::OnActivate();
  // Paired with the false in OnDeactivate, so the ad is switched off with the screen.
  AdmobAds::SetScreenMRec(true);
}

void UI_InGame_Pause::OnDeactivate() {
  UI_BasicMonitor::OnDeactivate();
  AdmobAds::SetScreenMRec(false);
}
