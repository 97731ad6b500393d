// A small screen announcing one reached event; its button opens the events screen.
#pragma once
#include <string>

#include "app/GameData.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "ui/UI_BasicMonitor.h"

class UI_EventPopup : public UI_BasicMonitor {
 public:
  static inline const std::string SHOW_AUDIO_ID = "efx_ui_buy_get_05";
  // Set in Start, so it refers to the popup that started last.
  static inline engine::Ref<UI_EventPopup> instance;
  engine::Ref<engine::UILabel> UI_contents;
  // Not owned: it points at the caller's event, which must stay in place until Start has read its
  // title. Null gives an empty text.
  GameData::EventData* data = nullptr;

  static UI_EventPopup* Show(GameData::EventData* data);
  void UI_OnGetRewardClick();
  void OnBack() override { Close(); }
  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_contents", &UI_EventPopup::UI_contents);
    f.method("UI_OnGetRewardClick", &UI_EventPopup::UI_OnGetRewardClick);
  }
};
