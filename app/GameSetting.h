// The player's settings (control scheme and sensitivities, camera, graphics
// level, volumes, language, speed unit, country), one-time menu flags and the
// developer switches: loaded at start-up, applied to the engine's quality and
// frame rate, and saved through the guarded store without check entries.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/scene/Content.h"
#include "engine/scene/DataObject.h"

class MotorbikeController;

class GameSetting : public engine::DataObject {
 public:
  static inline const std::string ASSET_PATH = "Prefab/Manager/GameSetting";
  static inline const std::string PLAYER_PREFS_CATEGORY = "[GameSetting] ";

  enum class Controller { Button = 0, Touch1 = 1, Touch2 = 2, Accelerometer1 = 3, Accelerometer2 = 4 };
  enum class Graphics { VeryLow = 0, Low = 1, Medium = 2, High = 3 };
  enum class Camera { CloseUp = 0, Meidum = 1, Wide = 2 };
  enum class SpeedUnit { KPH = 0, MPH = 1 };
  // Bits of `tutorial`.
  enum class Tutorial { Lobby = 1, Race = 2 };

  // Developer tuning of one motorbike model, added at race set-up.
  struct AdminMotorbike {
    std::string companyModelName;
    engine::Ref<MotorbikeController> motorbike;  // never stored
    float speed = 0;
    float torque = 0;
    float curve = 0;
    float brake = 0;

    template <class F>
    static void Declare(F& f) {
      f.field("companyModelName", &AdminMotorbike::companyModelName).field("speed", &AdminMotorbike::speed);
      f.field("torque", &AdminMotorbike::torque).field("curve", &AdminMotorbike::curve);
      f.field("brake", &AdminMotorbike::brake);
    }
  };

  bool installRun = true;
  int tutorial = 0;
  bool showTotalInformation = true;
  int showTotalInformationTab = 0;
  Graphics graphics = Graphics::High;
  Camera camera = Camera::Meidum;
  bool drivingGuide = true;
  SpeedUnit speedUnit = SpeedUnit::KPH;
  Controller controller = Controller::Button;
  bool controllerGuide = true;
  float buttonHandleSensitivity = 6;
  float buttonAcceleratorSensitivity = 6;
  float touchHandleSensitivity = 6;
  float touchAcceleratorSensitivity = 6;
  float accelerometerSensitivity = 2;
  bool controllerReverse = false;
  std::string country;
  bool gameServiceMenu = false;
  bool starPointReviewMessage = false;
  std::array<int, 2> setWorldRecordPublicProfileMessages{0, 0};
  bool automaticDriving = true;
  std::vector<AdminMotorbike> adminMotorbikes;
  bool bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID = false;
  bool bugFix_160502_ModifyDataByUserNameToDataByID = false;
  bool purchaseMotorbikeAdvertise = false;
  bool downloadMillionBonus300Oil = true;
  bool downloadTenMillionBonus1000Oil = true;

  // The running game's settings (the application root's), or the authored
  // defaults when no root is up (a race scene opened on its own, tests).
  static GameSetting* Current();

  template <class F>
  static void Declare(F& f) {
    f.field("installRun", &GameSetting::installRun).field("tutorial", &GameSetting::tutorial);
    f.field("showTotalInformation", &GameSetting::showTotalInformation);
    f.field("showTotalInformationTab", &GameSetting::showTotalInformationTab);
    f.field("graphics", &GameSetting::graphics).field("camera", &GameSetting::camera);
    f.field("drivingGuide", &GameSetting::drivingGuide).field("speedUnit", &GameSetting::speedUnit);
    f.field("controller", &GameSetting::controller).field("controllerGuide", &GameSetting::controllerGuide);
    f.field("buttonHandleSensitivity", &GameSetting::buttonHandleSensitivity);
    f.field("buttonAcceleratorSensitivity", &GameSetting::buttonAcceleratorSensitivity);
    f.field("touchHandleSensitivity", &GameSetting::touchHandleSensitivity);
    f.field("touchAcceleratorSensitivity", &GameSetting::touchAcceleratorSensitivity);
    f.field("accelerometerSensitivity", &GameSetting::accelerometerSensitivity);
    f.field("controllerReverse", &GameSetting::controllerReverse);
    f.field("BGM", &GameSetting::_BGM).field("effect", &GameSetting::_effect);
    f.field("language", &GameSetting::_language).field("country", &GameSetting::country);
    f.field("gameServiceMenu", &GameSetting::gameServiceMenu);
    f.field("starPointReviewMessage", &GameSetting::starPointReviewMessage);
    f.field("setWorldRecordPublicProfileMessages", &GameSetting::setWorldRecordPublicProfileMessages);
    f.field("automaticDriving", &GameSetting::automaticDriving);
    f.field("administratorMenu", &GameSetting::_administratorMenu);
    f.field("administratorUserAI", &GameSetting::_administratorUserAI);
    f.field("adminRewardMessage", &GameSetting::_adminRewardMessage);
    f.field("adminMotorbikes", &GameSetting::adminMotorbikes);
    f.field("bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID",
            &GameSetting::bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID);
    f.field("bugFix_160502_ModifyDataByUserNameToDataByID",
            &GameSetting::bugFix_160502_ModifyDataByUserNameToDataByID);
    f.field("purchaseMotorbikeAdvertise", &GameSetting::purchaseMotorbikeAdvertise);
    f.field("downloadMillionBonus300Oil", &GameSetting::downloadMillionBonus300Oil);
    f.field("downloadTenMillionBonus1000Oil", &GameSetting::downloadTenMillionBonus1000Oil);
  }

  // Makes sure the pause and quit handler exists, then sets every field to
  // its default; the language (the system language when the game data offers
  // it) is set after the speed unit, so its unit wins.
  void Initialize();
  // Initialize, then every stored key over its default.
  void Load();
  // Writes every field and flushes (unless a save transaction is open);
  // nothing before the first Load.
  void Save();
  // The graphics level's quality preset and detail level, no vertical sync,
  // 60 frames a second and a game step of at most 1/15 s.
  void Apply();
  void LoadApply();
  void SaveApply();

  float BGM() const { return _BGM; }
  // Also the volume of the sound manager's music category (index 0).
  void set_BGM(float value);
  float effect() const { return _effect; }
  // Also the volume of the sound manager's effects category (index 1).
  void set_effect(float value);
  const std::string& language() const { return _language; }
  // Selects the game data's row of the language: its speed unit (or the
  // default unit), the default font and the translation table's language.
  void set_language(const std::string& value);

  float inGameTouchHandleSensitivity() const { return touchHandleSensitivity + 2; }
  float inGameTouchAcceleratorSensitivity() const { return touchAcceleratorSensitivity + 2; }
  float inGameAccelerometerSensitivity() const { return (accelerometerSensitivity - 1) * 0.167f + 1; }

  static constexpr int TARGET_FRAME_RATE = 60;
  // The frame-rate part of Apply: no vertical sync, the engine's cap and the
  // game clock's lowest frame rate. Also done before the first scene loads,
  // so a run started in any scene is capped.
  static void ApplyFrameRate();

  // True, and the bit set, when the tutorial had not been started yet.
  bool IsTutorial(Tutorial bit);

  // Switches the screen, full screen, to a smaller size of the device's aspect.
  void ChangeResolution(int width, int height);

  // The developer switches and tuning are used as stored, also when they were
  // edited outside the game.
  bool administratorMenu() const { return _administratorMenu; }
  void set_administratorMenu(bool value) { _administratorMenu = value; }
  bool administratorUserAI() const { return _administratorUserAI; }
  void set_administratorUserAI(bool value) { _administratorUserAI = value; }
  bool adminRewardMessage() const { return _adminRewardMessage; }
  void set_adminRewardMessage(bool value) { _adminRewardMessage = value; }

  // The first entry of that model, or null.
  AdminMotorbike* FindAdminMotorbike(const std::string& companyModelName);
  // Adds the developer tuning of the motorbike's model to its first offsets
  // (the curve in shown units, times UI_Shop::SHOW_CURVE_DIV). A motorbike
  // offers `data` (its catalogue record), `speed.topOffset1`, `torqueOffset1`,
  // `curveResistanceOffset1` and `brakeTorqueOffset1`.
  template <class Motorbike>
  void AddAdminMotorbike(Motorbike& motorbike) {
    if (!motorbike.data) return;
    const AdminMotorbike* admin = FindAdminMotorbike(motorbike.data->companyModelName());
    if (!admin) return;
    motorbike.speed.topOffset1 += admin->speed;
    motorbike.torqueOffset1 += admin->torque;
    motorbike.curveResistanceOffset1 += admin->curve * ShowCurveDiv();
    motorbike.brakeTorqueOffset1 += admin->brake;
  }

  bool loaded() const { return _load; }

 private:
  // The shop's UI_Shop::SHOW_CURVE_DIV, read here so this header stays light.
  static float ShowCurveDiv();
  float _BGM = 1;
  float _effect = 1;
  std::string _language = "English";
  bool _administratorMenu = false;
  bool _administratorUserAI = false;
  bool _adminRewardMessage = false;
  bool _load = false;
  int _deviceResolutionWidth = -1;
  int _deviceResolutionHeight = -1;
};
