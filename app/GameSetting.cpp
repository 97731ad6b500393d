/*
 * Keeps the player's settings in memory, in the key-value store and in the engine in step. Load
 * resets every setting through Initialize and then reads each stored key over its default; Save
 * writes the same keys back, and Apply pushes the graphics level and frame rate to the engine.
 * Volumes and language go through setters, because those also update the sound manager, the game
 * data and the translation table. Save does nothing until a Load has run, and the speed unit has
 * to be read after the language, which overwrites it.
 */
#include "app/GameSetting.h"

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/GameRealtimeManager.h"
#include "app/PlayerPrefsTool.h"
#include "core/AudioController.h"
#include "core/CTime.h"
#include "core/Localization.h"
#include "core/ScreenTool.h"
#include "engine/core/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/Content.h"
#include "engine/scene/Resources.h"
#include "menus/UI_Shop.h"
#include "race/DistanceLOD.h"

REGISTER_COMPONENT(GameSetting);

namespace {

using Tool = PlayerPrefsTool;

// The settings are stored without check entries: a value changed outside the
// game reads as it stands.
class ChecksOff {
 public:
  // The lock is a count, so nested scopes leave it as they found it. Copying is deleted below
  // because a copy would decrement once more than was incremented.
  ChecksOff() { ++Tool::encryptionLock; }
  ~ChecksOff() { --Tool::encryptionLock; }
  ChecksOff(const ChecksOff&) = delete;
  ChecksOff& operator=(const ChecksOff&) = delete;
};

template <class E>
E GetEnum(const std::string& key, E value) {
  // The stored number becomes the enum as it stands, so a switch over the result needs a default:
  // a stored graphics value of 9 takes Apply's default branch.
  return static_cast<E>(Tool::GetInt(key, static_cast<int>(value)));
}
template <class E>
void SetEnum(const std::string& key, E value) {
  Tool::SetInt(key, static_cast<int>(value));
}

void SetCategoryVolume(size_t index, float volume) {
  AudioController* audio = AudioController::instance();
  // Without a sound manager, or with too few categories, the volume is not passed on; set_BGM and
  // set_effect still keep it in their own fields.
  if (audio && index < audio->categorys.size()) audio->categorys[index].volume = volume;
}

}  // namespace

GameSetting* GameSetting::Current() {
  GameController* root = GameController::Instance();
  // Any missing link in this chain, not just a missing root, leads to the asset below.
  if (root && root->dataContains && root->dataContains->gameSetting) return root->dataContains->gameSetting.get();
  return engine::Resources::Load<GameSetting>(ASSET_PATH);
}

void GameSetting::Initialize() {
  // An Initialize on its own therefore leaves Save disabled; Load sets the flag again right after
  // calling it.
  _load = false;
  // Called for its side effect: the accessor makes the handler when none lives, and its Awake
  // records the thread it runs on as the main thread.
  GameRealtimeManager::instance();
  installRun = true;
  tutorial = 0;
  showTotalInformation = true;
  showTotalInformationTab = 0;
  graphics = Graphics::High;
  camera = Camera::Meidum;
  drivingGuide = true;
  speedUnit = SpeedUnit::KPH;
  controller = Controller::Button;
  controllerGuide = true;
  buttonHandleSensitivity = 6;
  buttonAcceleratorSensitivity = 6;
  touchHandleSensitivity = 6;
  touchAcceleratorSensitivity = 6;
  accelerometerSensitivity = 2;
  controllerReverse = false;
  // The setters are used instead of the fields so that the sound categories return to full volume
  // as well.
  set_BGM(1);
  set_effect(1);
  GameData* data = GameData::Current();
  // Without game data the name is English, and set_language then falls back to KPH.
  set_language(data ? data->systemLanguage() : "English");
  country.clear();
  gameServiceMenu = false;
  starPointReviewMessage = false;
  setWorldRecordPublicProfileMessages = {0, 0};
  automaticDriving = true;
  _administratorMenu = false;
  _administratorUserAI = false;
  _adminRewardMessage = false;
  adminMotorbikes.clear();
  bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID = false;
  bugFix_160502_ModifyDataByUserNameToDataByID = false;
  purchaseMotorbikeAdvertise = false;
  downloadMillionBonus300Oil = true;
  downloadTenMillionBonus1000Oil = true;
}

void GameSetting::Load() {
  // The defaults go in first because each read below passes the member's current value as its
  // fallback: a missing key keeps the default. A second Load also drops changes that were never
  // saved.
  Initialize();
  _load = true;
  // Puts the category in front of every key, so "graphics" is stored as "[GameSetting] graphics",
  // and brings back the previous category when the method ends.
  Tool::CategoryScope scope(PLAYER_PREFS_CATEGORY);
  ChecksOff checksOff;
  installRun = Tool::GetBool("installRun", installRun);
  tutorial = Tool::GetInt("tutorial", tutorial);
  showTotalInformation = Tool::GetBool("showTotalInformation", showTotalInformation);
  showTotalInformationTab = Tool::GetInt("showTotalInformationTab", showTotalInformationTab);
  graphics = GetEnum("graphics", graphics);
  camera = GetEnum("camera", camera);
  drivingGuide = Tool::GetBool("drivingGuide", drivingGuide);
  controller = GetEnum("controller", controller);
  controllerGuide = Tool::GetBool("controllerGuide", controllerGuide);
  buttonHandleSensitivity = Tool::GetFloat("buttonHandleSensitivity", buttonHandleSensitivity);
  buttonAcceleratorSensitivity = Tool::GetFloat("buttonAcceleratorSensitivity", buttonAcceleratorSensitivity);
  touchHandleSensitivity = Tool::GetFloat("touchHandleSensitivity", touchHandleSensitivity);
  touchAcceleratorSensitivity = Tool::GetFloat("touchAcceleratorSensitivity", touchAcceleratorSensitivity);
  accelerometerSensitivity = Tool::GetFloat("accelerometerSensitivity", accelerometerSensitivity);
  controllerReverse = Tool::GetBool("controllerReverse", controllerReverse);
  set_BGM(Tool::GetFloat("BGM", _BGM));
  set_effect(Tool::GetFloat("effect", _effect));
  // Runs the whole language switch again, replacing the choice Initialize made from the system
  // language.
  set_language(Tool::GetString("language", _language));
  // After the language, so a stored unit overrides the language's own.
  speedUnit = GetEnum("speedUnit", speedUnit);
  country = Tool::GetString("country", country);
  gameServiceMenu = Tool::GetBool("gameServiceMenu", gameServiceMenu);
  starPointReviewMessage = Tool::GetBool("starPointReviewMessage", starPointReviewMessage);
  setWorldRecordPublicProfileMessages[0] =
      Tool::GetInt("setWorldRecordPublicProfileMessages[0]", setWorldRecordPublicProfileMessages[0]);
  setWorldRecordPublicProfileMessages[1] =
      Tool::GetInt("setWorldRecordPublicProfileMessages[1]", setWorldRecordPublicProfileMessages[1]);
  automaticDriving = Tool::GetBool("automaticDriving", automaticDriving);
  _administratorMenu = Tool::GetBool("administratorMenu", _administratorMenu);
  _administratorUserAI = Tool::GetBool("administratorUserAI", _administratorUserAI);
  _adminRewardMessage = Tool::GetBool("adminRewardMessage", _adminRewardMessage);
  // The callback runs once per entry with the keys under the entry's index, such as
  // adminMotorbikes.0.speed. The motorbike reference stays empty, since it is not stored.
  Tool::GetList<AdminMotorbike>("adminMotorbikes", adminMotorbikes, [] {
    AdminMotorbike a;
    a.companyModelName = Tool::GetString("companyModelName", "");
    a.speed = Tool::GetFloat("speed", 0);
    a.torque = Tool::GetFloat("torque", 0);
    a.curve = Tool::GetFloat("curve", 0);
    a.brake = Tool::GetFloat("brake", 0);
    return a;
  });
  bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID = Tool::GetBool(
      "bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID", bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID);
  bugFix_160502_ModifyDataByUserNameToDataByID =
      Tool::GetBool("bugFix_160502_ModifyDataByUserNameToDataByID", bugFix_160502_ModifyDataByUserNameToDataByID);
  purchaseMotorbikeAdvertise = Tool::GetBool("purchaseMotorbikeAdvertise", purchaseMotorbikeAdvertise);
  downloadMillionBonus300Oil = Tool::GetBool("downloadMillionBonus300Oil", downloadMillionBonus300Oil);
  downloadTenMillionBonus1000Oil = Tool::GetBool("downloadTenMillionBonus1000Oil", downloadTenMillionBonus1000Oil);
}

void GameSetting::Save() {
  // Before a Load the members hold defaults, and writing them would replace the player's stored
  // choices. GameRealtimeManager::SaveAll can get here that early, on a pause during start-up.
  if (!_load) return;
  Tool::CategoryScope scope(PLAYER_PREFS_CATEGORY);
  ChecksOff checksOff;
  // The keys from here on must match those in Load letter for letter; a key spelled differently
  // there would come back as its default without any error.
  Tool::SetBool("installRun", installRun);
  Tool::SetInt("tutorial", tutorial);
  Tool::SetBool("showTotalInformation", showTotalInformation);
  Tool::SetInt("showTotalInformationTab", showTotalInformationTab);
  SetEnum("graphics", graphics);
  SetEnum("camera", camera);
  Tool::SetBool("drivingGuide", drivingGuide);
  SetEnum("speedUnit", speedUnit);
  SetEnum("controller", controller);
  Tool::SetBool("controllerGuide", controllerGuide);
  Tool::SetFloat("buttonHandleSensitivity", buttonHandleSensitivity);
  Tool::SetFloat("buttonAcceleratorSensitivity", buttonAcceleratorSensitivity);
  Tool::SetFloat("touchHandleSensitivity", touchHandleSensitivity);
  Tool::SetFloat("touchAcceleratorSensitivity", touchAcceleratorSensitivity);
  Tool::SetFloat("accelerometerSensitivity", accelerometerSensitivity);
  Tool::SetBool("controllerReverse", controllerReverse);
  Tool::SetFloat("BGM", _BGM);
  Tool::SetFloat("effect", _effect);
  Tool::SetString("language", _language);
  Tool::SetString("country", country);
  Tool::SetBool("gameServiceMenu", gameServiceMenu);
  Tool::SetBool("starPointReviewMessage", starPointReviewMessage);
  Tool::SetInt("setWorldRecordPublicProfileMessages[0]", setWorldRecordPublicProfileMessages[0]);
  Tool::SetInt("setWorldRecordPublicProfileMessages[1]", setWorldRecordPublicProfileMessages[1]);
  Tool::SetBool("automaticDriving", automaticDriving);
  Tool::SetBool("administratorMenu", _administratorMenu);
  Tool::SetBool("administratorUserAI", _administratorUserAI);
  Tool::SetBool("adminRewardMessage", _adminRewardMessage);
  Tool::SetList<AdminMotorbike>("adminMotorbikes", adminMotorbikes, [](const AdminMotorbike& a) {
    Tool::SetString("companyModelName", a.companyModelName);
    Tool::SetFloat("speed", a.speed);
    Tool::SetFloat("torque", a.torque);
    Tool::SetFloat("curve", a.curve);
    Tool::SetFloat("brake", a.brake);
  });
  Tool::SetBool("bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID",
                bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID);
  Tool::SetBool("bugFix_160502_ModifyDataByUserNameToDataByID", bugFix_160502_ModifyDataByUserNameToDataByID);
  Tool::SetBool("purchaseMotorbikeAdvertise", purchaseMotorbikeAdvertise);
  Tool::SetBool("downloadMillionBonus300Oil", downloadMillionBonus300Oil);
  Tool::SetBool("downloadTenMillionBonus1000Oil", downloadTenMillionBonus1000Oil);
  Tool::Save();
}

void GameSetting::Apply() {
  // These starting values serve Medium, High and any unknown number, none of which has a case of
  // its own. Low gives 7 and 1, VeryLow 6 and 1.
  int quality = 8;
  int lod = 0;
  switch (graphics) {
    case Graphics::VeryLow:
      quality = 6;
      lod = 1;
      break;
    case Graphics::Low:
      quality = 7;
      lod = 1;
      break;
    default:
      break;
  }
  engine::QualitySettings::SetQualityLevel(quality);
  DistanceLOD::beginLevel = lod;
  ApplyFrameRate();
}

void GameSetting::ApplyFrameRate() {
  engine::QualitySettings::set_vSyncCount(0);
  engine::Application::set_targetFrameRate(TARGET_FRAME_RATE);
  // The lowest frame rate of 15 bounds one game step at 1/15 s, about 0.067 s, so after a long
  // stall the game slows down instead of taking one huge step.
  if (CTime* clock = CTime::instance()) clock->set_frameRateLimit(15);
}

void GameSetting::LoadApply() {
  Load();
  Apply();
}

// Apply runs even when Save returned early because nothing had been loaded.
void GameSetting::SaveApply() {
  Save();
  Apply();
}

void GameSetting::set_BGM(float value) {
  _BGM = value;
  SetCategoryVolume(0, value);
}

void GameSetting::set_effect(float value) {
  _effect = value;
  SetCategoryVolume(1, value);
}

void GameSetting::set_language(const std::string& value) {
  _language = value;
  GameData* data = GameData::Current();
  if (data) {
    // The row has to be selected first, because speedUnit() on the next line answers for the
    // selected row.
    data->SetLocalize(value);
    // Replaces whatever unit was set before. A caller that wants to keep a chosen unit must set it
    // after this call, as Load does.
    speedUnit = data->speedUnit();
    Localization::font = data->defaultFont;
  } else {
    speedUnit = SpeedUnit::KPH;
  }
  Localization::set_language(value);
}

// Asking also marks the tutorial as started. From 0, Lobby (1) returns true and leaves 1, a second
// Lobby returns false, and Race (2) returns true and leaves 3. The mark lives in memory until the
// next Save.
bool GameSetting::IsTutorial(Tutorial bit) {
  const int b = static_cast<int>(bit);
  if ((tutorial & b) != 0) return false;
  tutorial |= b;
  return true;
}

void GameSetting::ChangeResolution(int width, int height) {
  // The device size is measured on the first call only. SetResolution below changes what Screen
  // reports, so measuring again would take an already reduced size for the device's.
  if (_deviceResolutionWidth == -1 || _deviceResolutionHeight == -1) {
    _deviceResolutionWidth = engine::Screen::width();
    _deviceResolutionHeight = engine::Screen::height();
  }
  const int W = _deviceResolutionWidth, H = _deviceResolutionHeight;
  int w = W, h = H;
  // Both sides must be strictly smaller than the device's; otherwise the device size is used. On
  // 1920x1080 a request for 2000x700 gives 1920x1080.
  if (width < W && height < H) {
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);
    // The side that loses fewer pixels is kept and the other shrinks by the same fraction. On
    // 1920x1080 a request for 1600x1000 loses 80 rows against 320 columns, so the height stays
    // 1000 and the width is 1920 - 1920 * 80 / 1080 = 1777.8, cut to 1777.
    if (H - height < W - width) {
      w = static_cast<int>(fw - fw * static_cast<float>(H - height) / fh);
      h = height;
    } else {
      // Ties land here too. For 1800x600 the width loses 120 against 480, so it is kept, and the
      // height is 1080 - 1080 * 120 / 1920 = 1012.5, cut to 1012.
      w = width;
      h = static_cast<int>(fh - fh * static_cast<float>(W - width) / fw);
    }
  }
  engine::Screen::SetResolution(w, h, true);
  ScreenTool::Refresh(w, h);
}

// The pointer leads into the vector, so it must not be kept across a Load or any change to
// adminMotorbikes. The name has to match exactly.
GameSetting::AdminMotorbike* GameSetting::FindAdminMotorbike(const std::string& companyModelName) {
  for (AdminMotorbike& a : adminMotorbikes)
    if (a.companyModelName == companyModelName) return &a;
  return nullptr;
}

float GameSetting::ShowCurveDiv() { return UI_Shop::SHOW_CURVE_DIV; }
