// The lobby's slide-in panel: the player (name, level, experience, mileage,
// coins) and the selected owned motorbike (name, build, stars, mileage,
// engine-oil and tire condition with alerts and reminder bubbles, upgrade
// pieces and the four upgrade rows), with the lobby's canvas buttons. It
// slides and fades on the game clock, refreshes every frame and writes a
// widget only when the value it shows changed.
#pragma once
#include <string>
#include <vector>

#include "core/ColorMinMax.h"
#include "core/TuneUp_Component.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "menus/UpgradeElement.h"
#include "menus/UpgradeProcess.h"
#include "ui/UI.h"
#include "ui/UI_Message.h"

class LobbyMonitor;
class PerformanceData;

class UI_Lobby_TotalInformation : public TuneUp_Component {
 public:
  static constexpr float HIDE_GAP = 20;
  static inline const ColorMinMax MOTORBIKE_ENGINE_OIL_CONDITION_COLOR{engine::Color(0, 0, 0, 1),
                                                                        engine::Color(1, 185 / 255.0f, 0, 1)};
  static inline const ColorMinMax MOTORBIKE_TIRE_CONDITION_COLOR{engine::Color(1, 1, 1, 100 / 255.0f),
                                                                  engine::Color(1, 1, 1, 1)};
  static inline const std::string COMMING_SOON_TEXT = "COMMING SOON !";
  static constexpr int FREE_CASH_COINS = 100;
  // The first reminder bubble's height when only the tires are worn, and otherwise.
  static constexpr float REPAIR_MESSAGE_TIRE_ONLY_Y = -472.5f, REPAIR_MESSAGE_Y = -385;

  // ---- authored
  engine::Vector2 SHIFT_DEFAULT_POSITION, SHIFT_SHIFT_POSITION, DEFAULT_POSITION, SHIFT_POSITION;
  std::string UPGRADE_AUDIO_ID = UpgradeProcess::UPGRADE_AUDIO_ID;
  engine::Ref<engine::Transform> UI_shift;
  engine::Ref<engine::UISprite> UI_motorbikeExplain;
  engine::Ref<engine::GameObject> UI_userInformationOpenButton;
  UI::TabController UI_tab;
  engine::Ref<engine::UISlider> UI_previewMotorbikeEngineOilCondition, UI_previewMotorbikeTireCondition, UI_previewUpgrade;
  engine::Ref<engine::UILabel> UI_basicUserName, UI_basicUserLevel, UI_basicUserMileage;
  engine::Ref<engine::UISlider> UI_basicUserExperienceSlider;
  engine::Ref<engine::UILabel> UI_basicUserExperienceValue, UI_basicMotorbikeName;
  engine::Ref<engine::Text> MotoBikeNameText1, MotoBikeNameText2, MoneyText, LevelText, txtNameMoto, txtNotEnoughCash;
  engine::Ref<engine::Button> settingBtn, garageBtn, rewardBtn, raceBtn, FreeCashBtn, btnPlus;
  engine::Ref<engine::GameObject> settingObj, popupNotice;
  std::vector<engine::Ref<engine::GameObject>> starsRate;
  engine::Ref<engine::UILabel> UI_basicMotorbikeContents, UI_basicMotorbikeMileage;
  engine::Ref<engine::UILabel> UI_basicMotorbikeEngineOil;
  engine::Ref<engine::UISlider> UI_basicMotorbikeEngineOilConditionSlider;
  engine::Ref<engine::UISprite> UI_basicMotorbikeEngineOilConditionImage;
  engine::Ref<engine::UILabel> UI_basicMotorbikeEngineOilConditionValue;
  UI::TweenersController UI_basicMotorbikeEngineOilAlertTweeners;
  engine::Ref<engine::UILabel> UI_basicMotorbikeTire;
  engine::Ref<engine::UISlider> UI_basicMotorbikeTireConditionSlider;
  engine::Ref<engine::UISprite> UI_basicMotorbikeTireConditionImage;
  engine::Ref<engine::UILabel> UI_basicMotorbikeTireConditionValue;
  UI::TweenersController UI_basicMotorbikeTireAlertTweeners;
  engine::Ref<UpgradeElement> upgradeSpeed, upgradeAccele, upgradeHanding, upgradeBrake;
  engine::Ref<engine::UILabel> UI_upgradeSpeedPiece, UI_upgradeTorquePiece, UI_upgradeCurvePiece, UI_upgradeBrakePiece;

  // ---- state
  LobbyMonitor* lobbyMonitor = nullptr;
  bool show = false, visible = false;
  engine::Vector3 shiftTargetPosition;
  engine::Color motorbikeExplainTrgetColor{0, 0, 0, 0};
  engine::Vector3 targetPosition;
  int level = -1, coin = -1, localizeMileage = -1, mileage = -1, experience = -1, motorbikeID = -1;
  int motorbikeMileage = -1, motorbikeLocalizeMileage = -1;
  int motorbikeEngineOilID = -1, motorbikeMileageAfterEngineOilChange = -1;
  int motorbikeTireID = -1, motorbikeMileageAfterTireChange = -1;
  int upgradeSpeedPiece = -1, upgradeTorquePiece = -1, upgradeCurvePiece = -1, upgradeBrakePiece = -1;
  float motorbikeEngineOilConditionRatio = 1, motorbikeTireConditionRatio = 1;
  engine::Ref<PerformanceData> motorbikeEngineOilData, motorbikeTireData;
  int speedUnit = -1;
  bool upgradeUpdate = false;
  std::vector<engine::Ref<UI_Message>> ui_RepairMessages = std::vector<engine::Ref<UI_Message>>(2);
  engine::TweenRef txtTween;

  template <class F>
  static void Declare(F& f) {
    TuneUp_Component::Declare(f);
    using T = UI_Lobby_TotalInformation;
    f.field("SHIFT_DEFAULT_POSITION", &T::SHIFT_DEFAULT_POSITION).field("SHIFT_SHIFT_POSITION", &T::SHIFT_SHIFT_POSITION);
    f.field("DEFAULT_POSITION", &T::DEFAULT_POSITION).field("SHIFT_POSITION", &T::SHIFT_POSITION);
    f.field("UPGRADE_AUDIO_ID", &T::UPGRADE_AUDIO_ID);
    f.field("UI_shift", &T::UI_shift).field("UI_motorbikeExplain", &T::UI_motorbikeExplain);
    f.field("UI_userInformationOpenButton", &T::UI_userInformationOpenButton).field("UI_tab", &T::UI_tab);
    f.field("UI_previewMotorbikeEngineOilCondition", &T::UI_previewMotorbikeEngineOilCondition);
    f.field("UI_previewMotorbikeTireCondition", &T::UI_previewMotorbikeTireCondition);
    f.field("UI_previewUpgrade", &T::UI_previewUpgrade);
    f.field("UI_basicUserName", &T::UI_basicUserName).field("UI_basicUserLevel", &T::UI_basicUserLevel);
    f.field("UI_basicUserMileage", &T::UI_basicUserMileage);
    f.field("UI_basicUserExperienceSlider", &T::UI_basicUserExperienceSlider);
    f.field("UI_basicUserExperienceValue", &T::UI_basicUserExperienceValue);
    f.field("UI_basicMotorbikeName", &T::UI_basicMotorbikeName);
    f.field("MotoBikeNameText1", &T::MotoBikeNameText1).field("MotoBikeNameText2", &T::MotoBikeNameText2);
    f.field("MoneyText", &T::MoneyText).field("LevelText", &T::LevelText).field("txtNameMoto", &T::txtNameMoto);
    f.field("txtNotEnoughCash", &T::txtNotEnoughCash);
    f.field("settingBtn", &T::settingBtn).field("garageBtn", &T::garageBtn).field("rewardBtn", &T::rewardBtn);
    f.field("raceBtn", &T::raceBtn).field("FreeCashBtn", &T::FreeCashBtn).field("btnPlus", &T::btnPlus);
    f.field("settingObj", &T::settingObj).field("popupNotice", &T::popupNotice).field("starsRate", &T::starsRate);
    f.field("UI_basicMotorbikeContents", &T::UI_basicMotorbikeContents);
    f.field("UI_basicMotorbikeMileage", &T::UI_basicMotorbikeMileage);
    f.field("UI_basicMotorbikeEngineOil", &T::UI_basicMotorbikeEngineOil);
    f.field("UI_basicMotorbikeEngineOilConditionSlider", &T::UI_basicMotorbikeEngineOilConditionSlider);
    f.field("UI_basicMotorbikeEngineOilConditionImage", &T::UI_basicMotorbikeEngineOilConditionImage);
    f.field("UI_basicMotorbikeEngineOilConditionValue", &T::UI_basicMotorbikeEngineOilConditionValue);
    f.field("UI_basicMotorbikeEngineOilAlertTweeners", &T::UI_basicMotorbikeEngineOilAlertTweeners);
    f.field("UI_basicMotorbikeTire", &T::UI_basicMotorbikeTire);
    f.field("UI_basicMotorbikeTireConditionSlider", &T::UI_basicMotorbikeTireConditionSlider);
    f.field("UI_basicMotorbikeTireConditionImage", &T::UI_basicMotorbikeTireConditionImage);
    f.field("UI_basicMotorbikeTireConditionValue", &T::UI_basicMotorbikeTireConditionValue);
    f.field("UI_basicMotorbikeTireAlertTweeners", &T::UI_basicMotorbikeTireAlertTweeners);
    f.field("upgradeSpeed", &T::upgradeSpeed).field("upgradeAccele", &T::upgradeAccele);
    f.field("upgradeHanding", &T::upgradeHanding).field("upgradeBrake", &T::upgradeBrake);
    f.field("UI_upgradeSpeedPiece", &T::UI_upgradeSpeedPiece).field("UI_upgradeTorquePiece", &T::UI_upgradeTorquePiece);
    f.field("UI_upgradeCurvePiece", &T::UI_upgradeCurvePiece).field("UI_upgradeBrakePiece", &T::UI_upgradeBrakePiece);
    f.method("UI_OnTabBasicClick", &T::UI_OnTabBasicClick).method("UI_OnTabUpgradeClick", &T::UI_OnTabUpgradeClick);
    f.method("UI_OnCloseClick", &T::UI_OnCloseClick);
    f.method("UI_OnBasicMotorbikeEngineOilRepairClick", &T::UI_OnBasicMotorbikeEngineOilRepairClick);
    f.method("UI_OnBasicMotorbikeTireRepairClick", &T::UI_OnBasicMotorbikeTireRepairClick);
    f.method("UI_OnUpgradePieceAddClick", &T::UI_OnUpgradePieceAddClick);
  }

  // Slides the panel in (true) or out; without animation it lands at once.
  void Show(bool show, bool animation);
  // Once, from the lobby's start: the saved tab, the coins, the button handlers, the first refresh.
  void Init();
  void UI_OnTabBasicClick();
  void UI_OnTabUpgradeClick();
  void UI_OnCloseClick() { Show(false, true); }
  // The purchase lists of the selected motorbike's engine oil and tires.
  void UI_OnBasicMotorbikeEngineOilRepairClick();
  void UI_OnBasicMotorbikeTireRepairClick();
  // The upgrade-piece box list.
  void UI_OnUpgradePieceAddClick();
  void UI_OnUpgradeSpeedClick() { UpgradeOf(0); }
  void UI_OnUpgradeTorqueClick() { UpgradeOf(1); }
  void UI_OnUpgradeCurveClick() { UpgradeOf(2); }
  void UI_OnUpgradeBrakeClick() { UpgradeOf(3); }
  // One upgrade step through the rule the shop shares; the rows redraw on the next refresh.
  UpgradeProcess::Result Upgrade(const std::string& eventName, int upgradePiece, int upgradeLevel,
                                 const std::function<void(int)>& addUpgradePieceFunction,
                                 const std::function<void(int)>& addUpgradeLevelFunction);
  // Draws one row: base B plus step S per level (up to the table's end), the next step's gain and price, or the max look.
  void UpdateRefresh(UpgradeElement* upgradeEle, float baseValue, float upgradeValue, int upgradeLevel);
  // True (after four log lines) when speed, torque and curve have all reached the last level;
  // then the shop's carousel, when the shop is open, moves on to the next motorbike.
  bool CheckUpgradeMax();
  void ContentsRefresh();
  void RepairRefresh();
  void GetFreeCash();
  void ShowCommingSoon();
  void ShowPopupNotice();
  void SettingClick();
  void GarageClick();
  void RaceClick();
  // The experience bar and text for a level and experience: the part of the
  // level passed, from the previous threshold (0 at level 0 or below) to the
  // next; beyond the table a full bar.
  static float ExperienceRatio(const std::vector<int>& table, int level, int experience, std::string& text);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void FadeStep(float r);
  // One upgrade of kind 0 speed, 1 torque, 2 curve, 3 brake; then the other rows check their glow.
  void UpgradeOf(int kind);
  void RegisterButtons();
  void RemoveFreeCashButtons();
  // The upgrade buttons' handlers, by row.
  int upgradeHandlers_[4] = {-1, -1, -1, -1};
};
