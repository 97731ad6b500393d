// The user screen: the player's name, device id, level, mileage and
// experience, with a login or logout button for the platform game service.
#pragma once
#include "app/GameSetting.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "ui/UI_BasicMonitor.h"

class UI_User : public UI_BasicMonitor {
 public:
  engine::Ref<engine::UILabel> UI_userName, UI_ID, UI_level, UI_mileage, UI_experience;
  engine::Ref<engine::UIButton> UI_IDCopyButton;
  engine::Ref<engine::GameObject> UI_loginButton, UI_logoutButton, UI_OKButton;

  void UI_OnLoginoutClick();
  void UI_OnIDCopyClick() {}
  void OnBack() override;
  void Start() override;
  void Update() override;

  template <class F>
  static void Declare(F& f) {
    using T = UI_User;
    UI_BasicMonitor::Declare(f);
    f.field("UI_userName", &T::UI_userName).field("UI_ID", &T::UI_ID).field("UI_level", &T::UI_level);
    f.field("UI_mileage", &T::UI_mileage).field("UI_experience", &T::UI_experience);
    f.field("UI_IDCopyButton", &T::UI_IDCopyButton).field("UI_loginButton", &T::UI_loginButton);
    f.field("UI_logoutButton", &T::UI_logoutButton).field("UI_OKButton", &T::UI_OKButton);
    f.method("UI_OnLoginoutClick", &T::UI_OnLoginoutClick).method("UI_OnIDCopyClick", &T::UI_OnIDCopyClick);
  }

 private:
  void Refresh();
  // Change detection: a label is rewritten only when its value moved.
  int level = -1, localizeMileage = -1, mileage = -1, experience = -1;
  int speedUnit = -1;
};
