// The screen that reports what the player has just received: a title and a
// text over the reward board (level bar, count-ups, mileage and wear). It
// reads the game data's recorded changes, so a caller changes the balances
// and then opens it; with nothing changed it opens nothing.
#pragma once
#include <string>

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "race/RewardBoard.h"
#include "ui/UI_BasicMonitor.h"

class UI_RewardMessage : public UI_BasicMonitor {
 public:
  static constexpr float ITEM_SHOW_DELAY = RewardBoard::ITEM_SHOW_DELAY;
  static constexpr float ITEM_LEVEL_VALUE_SHOW_TIME = RewardBoard::ITEM_LEVEL_VALUE_SHOW_TIME;
  static constexpr float ITEM_TWEENER_DURATION = RewardBoard::ITEM_TWEENER_DURATION;
  static constexpr float ITEM_VALUE_SHOW_TIME = RewardBoard::ITEM_VALUE_SHOW_TIME;

  engine::Ref<engine::UILabel> UI_title, UI_contents;
  RewardBoard board;
  engine::Ref<engine::GameObject> UI_restartButton;
  engine::Ref<engine::Transform> UI_OKButton;

  // Null, and nothing opened, when no balance changed (the mileage alone does not count).
  static UI_RewardMessage* Show(const std::string& title, const std::string& contents);
  // The end of the opening animation: the count-ups start.
  void UI_OnShowFinished();
  void OnBack() override;
  void UI_OnRestartClick();
  void UI_OnMotorbikeEngineOilRepairClick() { RewardBoard::OpenEngineOilList(); }
  void UI_OnMotorbikeTireRepairClick() { RewardBoard::OpenTireList(); }
  void UI_OnMotorbikeStatusClick() { RewardBoard::OpenMotorbikeStatus(); }

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_title", &UI_RewardMessage::UI_title).field("UI_contents", &UI_RewardMessage::UI_contents);
    f.field("board", &UI_RewardMessage::board).field("UI_restartButton", &UI_RewardMessage::UI_restartButton);
    f.field("UI_OKButton", &UI_RewardMessage::UI_OKButton);
    f.method("UI_OnShowFinished", &UI_RewardMessage::UI_OnShowFinished);
    f.method("UI_OnRestartClick", &UI_RewardMessage::UI_OnRestartClick).method("Close", &UI_RewardMessage::CloseScreen);
    f.method("UI_OnMotorbikeEngineOilRepairClick", &UI_RewardMessage::UI_OnMotorbikeEngineOilRepairClick);
    f.method("UI_OnMotorbikeTireRepairClick", &UI_RewardMessage::UI_OnMotorbikeTireRepairClick);
    f.method("UI_OnMotorbikeStatusClick", &UI_RewardMessage::UI_OnMotorbikeStatusClick);
  }

 private:
  void Fill(const std::string& title, const std::string& contents);
  void CloseScreen() { Close(); }
};
