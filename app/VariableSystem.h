// The game's global flags and volume settings, kept under plain preference keys.
#pragma once

class VariableSystem {
 public:
  static float volumeMusic();
  static void set_volumeMusic(float value);
  static float volumeSFX();
  static void set_volumeSFX(float value);

  // One-time flags: each is flushed as it is written, so a kill right after
  // the write cannot bring the one-time step back.
  static bool isFirstInstall();
  static void set_isFirstInstall(bool value);
  static bool isFirstlLobby();  // key "isFirstLobby"
  static void set_isFirstlLobby(bool value);
  static bool isFirstLoading();
  static void set_isFirstLoading(bool value);
  static bool isFirstRace();
  static void set_isFirstRace(bool value);
  static bool isPopupOld();
  static void set_isPopupOld(bool value);

  // Deletes the volumes and every flag (a factory reset); flushes nothing.
  static void DeleteKeys();
};
