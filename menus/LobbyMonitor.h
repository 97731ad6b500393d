// The run-long watcher of the selected motorbike's wear: every frame, unless
// paused, it checks the engine oil and the tires against REPAIR_RATIO and
// publishes repair flags that the lobby panel and the reward screens turn
// into alerts and reminder bubbles. It owns those bubbles, remembers when the
// player closed them and offers them again later. While the player is in the
// menus it also raises the review-prompt flag after level 6, hands pending
// notification rewards to the product popup and raises the lobby's tip flag.
#pragma once
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "core/TimeCount.h"
#include "engine/core/Ref.h"
#include "ui/UI_Message.h"

class GameData;
class GameSetting;

class LobbyMonitor : public SingletonComponent<LobbyMonitor> {
 public:
  static constexpr float EXPLAIN_MESSAGE_REFRESH_TIME = 60;
  // An engine-oil or tire condition ratio at or below this offers a repair.
  static constexpr float REPAIR_RATIO = 0.7f;
  static constexpr float REPAIR_MESSAGE_REFRESH_TIME = 180;
  static inline const std::string REPAIR_ICON = "Image - Tools (128)";
  static inline const std::string REPAIR_TEXT =
      "The performance of the motorbike has been dropped.\nPlease click the Repair button to repair!";

  // Made on first use as a scene object named after the class, kept across scene loads.
  static LobbyMonitor* instance();
  // The monitor when one exists; never makes one.
  static LobbyMonitor* existing() { return _instance.get(); }

  bool pause = false;
  bool lobby = true;
  GameData* gameData = nullptr;
  GameSetting* gameSetting = nullptr;
  std::string classCampaignEnabled;
  int motorbikeID = -1;
  int motorbikeEngineOilID = -1, motorbikeMileageAfterEngineOilChange = -1;
  float motorbikeUseEngineOilRatio = 1;
  bool isMotorbikeEngineOilRepair = false;
  int motorbikeTireID = -1, motorbikeMileageAfterTireChange = -1;
  float motorbikeUseTireRatio = 1;
  bool isMotorbikeTireRepair = false;
  // Bit 1: the engine oil needs repair; bit 2: the tires do.
  int repair = 0;
  std::vector<engine::Ref<UI_Message>> repairMessages;
  TimeCount explainMessageRefreshTimeCount{EXPLAIN_MESSAGE_REFRESH_TIME, false};
  TimeCount repairMessageRefreshTimeCount{REPAIR_MESSAGE_REFRESH_TIME, false};
  bool isRepairMessageUserClose = false;

  bool isExplainMessage() const { return _isExplainMessage; }
  // Stores the value and restarts the tip timer.
  void set_isExplainMessage(bool value);
  bool isRepairMessagesClose() const;

  UI_Message* ShowRepairMessage(engine::Component* parent, UI_Message::PointPosition pointPosition,
                                float pointPositionRatio);
  void CloseRepairMessages(bool user);

  void Awake() override;
  void Update() override;

 private:
  bool _isExplainMessage = false;
  static inline engine::Ref<LobbyMonitor> _instance;
};
