// The user screen: the player's name and level and whether the player is
// signed in to the platform game service.
#pragma once
#include "engine/ui/UILabel.h"
#include "ui/UI_BasicMonitor.h"

class UI_User : public UI_BasicMonitor {
 public:
  engine::Ref<engine::UILabel> UI_name;
  engine::Ref<engine::UILabel> UI_level;
  engine::Ref<engine::UILabel> UI_signIn;

  void OnBack() override { Close(); }
  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_name", &UI_User::UI_name).field("UI_level", &UI_User::UI_level).field("UI_signIn", &UI_User::UI_signIn);
  }
};
