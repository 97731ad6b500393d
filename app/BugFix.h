// One-time migrations of the file store's keys from the older per-user key
// scheme to the current one; each runs at most once per installation.
#pragma once
#include <string>

class GameSetting;

class BugFix {
 public:
  // "[Guest." + category + "] " + key becomes "[" + category + "] " + key.
  static void _160502_ModifyDataByGuestUserNameToDataByGuestID();
  // "[" + user name + "." becomes "[" + user id + "." for a signed-in user.
  static void _160502_ModifyDataByUserNameToDataByID();

  // The same with the settings and the game service's user given.
  static void _160502_ModifyDataByGuestUserNameToDataByGuestID(GameSetting& setting);
  static void _160502_ModifyDataByUserNameToDataByID(GameSetting& setting, bool signedIn,
                                                     const std::string& userName, const std::string& userID);

 private:
  // Rewrites a leading prefix in every key; the first entry of a key wins.
  static void ReplaceKeyPrefix(const std::string& from, const std::string& to);
};
