/*
 * Renames keys in the saved preference table and marks each finished migration in the game
 * settings. The parameterless entry points fetch the settings through the application root and
 * pass them to the overloads, which test the flag, call ReplaceKeyPrefix and set the flag last.
 */
#include "app/BugFix.h"

#include "app/DataContains.h"
#include "app/GameController.h"
#include "app/GameSetting.h"
#include "app/ZorrelPlayerPrefs.h"
#include "engine/core/Debug.h"

namespace {

// Null, with a warning, when the root, its container or the settings are absent; callers then skip
// the migration, so keys are not renamed without a flag to record it.
GameSetting* Settings() {
  GameController* root = GameController::Instance();
  GameSetting* setting = root && root->dataContains ? root->dataContains->gameSetting.get() : nullptr;
  if (!setting) engine::Debug::LogWarning("BugFix: no user settings to remember the migration in; not run");
  return setting;
}

}  // namespace

void BugFix::ReplaceKeyPrefix(const std::string& from, const std::string& to) {
  Zorrel::PlayerPrefs::Table& table = Zorrel::PlayerPrefs::table();
  Zorrel::PlayerPrefs::Table moved;
  moved.reserve(table.size());
  for (auto& [key, value] : table) {
    // A key shorter than the prefix simply fails to match and is kept. With "[Guest." and "[", the
    // key "[Guest.GameData] coin" becomes "[GameData] coin".
    std::string newKey = key.compare(0, from.size(), from) == 0 ? to + key.substr(from.size()) : key;
    bool present = false;
    // Renaming can produce a key that is already taken, so the entries moved so far are searched
    // before adding.
    for (auto& entry : moved) present = present || entry.first == newKey;
    if (!present) moved.emplace_back(std::move(newKey), value);
  }
  // The table is replaced after the loop, which still reads from it, and then saved as a whole.
  table = std::move(moved);
  Zorrel::PlayerPrefs::Save();
}

void BugFix::_160502_ModifyDataByGuestUserNameToDataByGuestID() {
  if (GameSetting* setting = Settings()) _160502_ModifyDataByGuestUserNameToDataByGuestID(*setting);
}

void BugFix::_160502_ModifyDataByGuestUserNameToDataByGuestID(GameSetting& setting) {
  if (setting.bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID) return;
  ReplaceKeyPrefix("[Guest.", "[");
  setting.bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID = true;
}

// The desktop build has no platform game service: nobody is ever signed in.
void BugFix::_160502_ModifyDataByUserNameToDataByID() {
  if (GameSetting* setting = Settings()) _160502_ModifyDataByUserNameToDataByID(*setting, false, "", "");
}

void BugFix::_160502_ModifyDataByUserNameToDataByID(GameSetting& setting, bool signedIn, const std::string& userName,
                                                    const std::string& userID) {
  // A signed-out call leaves the flag unset, so the migration can still run after a later sign-in.
  if (!signedIn || setting.bugFix_160502_ModifyDataByUserNameToDataByID) return;
  ReplaceKeyPrefix("[" + userName + ".", "[" + userID + ".");
  setting.bugFix_160502_ModifyDataByUserNameToDataByID = true;
}
