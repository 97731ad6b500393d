// The application's constants of the publisher layer: version, product and
// package names, and the links and ids of the publisher's pages (empty in
// this desktop build, which has no store or community pages). Signing data
// and service keys are not part of the program.
#pragma once
#include <string>

class Config {
 public:
  static constexpr int versionCode = 2025100802;
  static constexpr int settingVersionCode = versionCode;
  static inline const std::string versionName = "1.1.5";
  static inline const std::string settingVersionName = versionName;
  static constexpr int VersionCodeAll() { return versionCode / 100; }
  // The int preference "VERSION_FIRST_INSTALL"; when 0 or absent, versionCode
  // is written there (without a flush) and returned.
  static int VersionFirstInstall();

  static inline const std::string settingLogo = "GAME_ICON";
  static inline const std::string settingProductName = "Quindle";
  static inline const std::string productNameBuild = "Quindle";
  static inline const std::string package_name = "io.quindle.game";

  static inline const std::string OPEN_LINK_RATE = "market://details?id=" + package_name;
  static inline const std::string FanpageLinkWeb;
  static inline const std::string FanpageLinkApp;
  static inline const std::string LinkFeedback;
  static inline const std::string LinkPolicy;
  static inline const std::string LinkTermOfSerice;
  static inline const std::string LinkTerm;
  static inline const std::string LinkMoreGame;
  static inline const std::string IdFanPage;
  static inline const std::string IdGroup;
  // A country flag picture's address with "{0}" for the country code.
  static inline const std::string FLAG_API;
  static inline const std::string Link_Avatar_Save = "Avatars";
  static inline const std::string StoreIDPlayFab = "Config";
  static inline const std::string PLAYFAB_TITLE_ID;
};
