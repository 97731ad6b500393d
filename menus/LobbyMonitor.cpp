/*
 * Update pulls the selected motorbike from the game data each frame, refreshes cached condition
 * ratios when the fitted part or its mileage changes, and derives the repair flags from them.
 * Bubbles opened through ShowRepairMessage are kept in one list, which CloseRepairMessages empties
 * whether the player or a finished repair ends them. Both timers advance only in Update, so a
 * pause or a missing motorbike holds them still.
 */
#include "menus/LobbyMonitor.h"

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/GameSetting.h"
#include "core/CTime.h"
#include "engine/scene/Content.h"
#include "ui/UI_ProductPopup.h"

REGISTER_COMPONENT(LobbyMonitor);

LobbyMonitor* LobbyMonitor::instance() { return InstanceOf(_instance, nullptr, true); }

void LobbyMonitor::Awake() {
  gameData = GameData::instance.get();
  gameSetting = GameSetting::Current();
}

void LobbyMonitor::set_isExplainMessage(bool value) {
  _isExplainMessage = value;
  explainMessageRefreshTimeCount.Reset(false);
}

// Goes by whether a listed bubble still exists, not by its isClose flag; an empty list counts as
// closed.
bool LobbyMonitor::isRepairMessagesClose() const {
  for (const auto& m : repairMessages)
    if (m) return false;
  return true;
}

UI_Message* LobbyMonitor::ShowRepairMessage(engine::Component* parent, UI_Message::PointPosition pointPosition,
                                            float pointPositionRatio) {
  // The bubble's callback holds a Ref rather than a bare this, and does nothing if the monitor is
  // gone by then.
  engine::Ref<LobbyMonitor> self(this);
  UI_Message* message = UI_Message::Show(
      parent, REPAIR_ICON, UI_Message::ICON_HEIGHT, REPAIR_TEXT, pointPosition, pointPositionRatio,
      [self](UI_Message*, const std::string&) {
        if (LobbyMonitor* m = self.get()) m->CloseRepairMessages(true);
      },
      -1, 0);
  if (message) repairMessages.emplace_back(message);
  return message;
}

void LobbyMonitor::CloseRepairMessages(bool user) {
  // Closing one bubble may reach back here; work on a copy of the list.
  std::vector<engine::Ref<UI_Message>> open;
  open.swap(repairMessages);
  for (auto& m : open)
    if (UI_Message* message = m.get(); message && !message->isClose) message->Close();
  repairMessageRefreshTimeCount.Reset(false);
  // Set after the loop so this call's reason wins: a bubble closed with user false may call back
  // with true on the way.
  isRepairMessageUserClose = user;
}

void LobbyMonitor::Update() {
  if (pause) return;
  if (!gameData) gameData = GameData::instance.get();
  if (!gameSetting) gameSetting = GameSetting::Current();
  GameData* data = gameData;
  if (!data) return;
  if (lobby) {
    if (gameSetting && !gameSetting->starPointReviewMessage && data->level.value() > 6)
      gameSetting->starPointReviewMessage = true;
    UI_ProductPopup* popup = UI_ProductPopup::instance.get();
    if (classCampaignEnabled.empty() && UI::IsNullOrClose(popup) && data->isHaveNotifyReward()) {
      std::string image;
      int value = 0;
      if (data->ProcessNotifyReward(image, value)) UI_ProductPopup::Show(image, value);
    }
  }
  GameData::PurchaseMotorbike* bike = data->selectPurchaseMotorbike();
  if (!bike) return;
  // Another motorbike starts afresh: a reminder dismissed for the previous one doesn't count
  // against it.
  if (bike->ID != motorbikeID) {
    motorbikeID = bike->ID;
    repairMessageRefreshTimeCount.Reset(false);
    isRepairMessageUserClose = false;
  }
  float step = CTime::instance() ? CTime::instance()->deltaTime() : 0;
  if (repairMessageRefreshTimeCount.Update(step)) isRepairMessageUserClose = false;
  if (explainMessageRefreshTimeCount.Update(step)) set_isExplainMessage(true);

  // The IDs and mileages start at -1, so real values force a first calculation.
  if (bike->engineOilID != motorbikeEngineOilID || bike->mileageAfterEngineOilChange != motorbikeMileageAfterEngineOilChange) {
    motorbikeEngineOilID = bike->engineOilID;
    motorbikeMileageAfterEngineOilChange = bike->mileageAfterEngineOilChange;
    motorbikeUseEngineOilRatio = bike->engineOilConditionRatio();
  }
  isMotorbikeEngineOilRepair = motorbikeUseEngineOilRatio <= REPAIR_RATIO;
  // Assigned anew each frame before the tires add their bit: ratios of 0.65 for oil and 0.7 for
  // tires give 1, then 3.
  repair = isMotorbikeEngineOilRepair ? 1 : 0;

  if (bike->tireID != motorbikeTireID || bike->mileageAfterTireChange != motorbikeMileageAfterTireChange) {
    motorbikeTireID = bike->tireID;
    motorbikeMileageAfterTireChange = bike->mileageAfterTireChange;
    motorbikeUseTireRatio = bike->tireConditionRatio();
  }
  if (motorbikeUseTireRatio <= REPAIR_RATIO) {
    repair |= 2;
    isMotorbikeTireRepair = true;
  } else {
    isMotorbikeTireRepair = false;
    // Bubbles go only once oil and tires are both above the limit.
    if (!isMotorbikeEngineOilRepair && !isRepairMessagesClose()) CloseRepairMessages(false);
  }
}
