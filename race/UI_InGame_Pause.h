// The pause screen of a race: restart, continue or quit. It reports the
// chosen button's name to the HUD's action ("1" restart, "2" continue, "3"
// quit; the back key "Close"), after an interstitial where the segment's
// settings ask for one. A medium-rectangle advert shows while it is open.
#pragma once
#include <functional>
#include <string>

#include "ui/UI_BasicMonitor.h"

class UI_InGame_Pause : public UI_BasicMonitor {
 public:
  using ButtonAction = std::function<void(UI_InGame_Pause*, const std::string&)>;

  ButtonAction onButtonClick;

  static UI_InGame_Pause* Show(ButtonAction onButtonClick);
  // The template's buttons: the clicked object's name is reported.
  void UI_OnButtonClick(engine::GameObject* button);
  void OnClickRestart(const std::string& name);
  void OnClickContinue(const std::string& name);
  void OnClickQuit(const std::string& name);
  void OnBack() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.method("OnClickRestart", &UI_InGame_Pause::ClickRestart);
    f.method("OnClickContinue", &UI_InGame_Pause::ClickContinue);
    f.method("OnClickQuit", &UI_InGame_Pause::ClickQuit);
  }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void ClickRestart() { OnClickRestart("1"); }
  void ClickContinue() { OnClickContinue("2"); }
  void ClickQuit() { OnClickQuit("3"); }
  void Report(const std::string& name);
};
