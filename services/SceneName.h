// Scene names of the publisher layer. The ad wrapper's app-open check names
// the loading scene and the start-up loader the home scene; the others
// belong to the publisher's template. Beside them, the template's small
// tables that nothing in this game reads.
#pragma once

// The constants are plain pointers to text, so == between one of them and another const char*
// compares addresses, not letters. Compare through std::string or strcmp.
class SceneName {
 public:
  static constexpr const char* LOADING_SCENE = "LoadingScene";
  static constexpr const char* HOME_SCENE = "Scene_0";
  // Holds the same text as HOME_SCENE, so a check of the scene's name cannot tell home from play:
  // both come out true for Scene_0. Changing one of the two splits them.
  static constexpr const char* GAME_PLAY = "Scene_0";
  static constexpr const char* HOME_SCENE_PVP = "HomeScenePvP";
  static constexpr const char* GAME_PLAY_PVP1 = "GamePlayPvP1";
  static constexpr const char* HOME_SCENE_HOME_DECOR = "HomeSceneHomeDecor";
};

// Animation names.
class ActionOfBird {
 public:
  // The part before the slash belongs to the name, and case counts: idle is in small letters where
  // the three below are in capitals.
  static constexpr const char* IDLE = "GAMEPLAY/idle";
  static constexpr const char* EAT = "EATING/EATING";
  static constexpr const char* SHOWER_SHAKING = "SHOWER/SHAKING";
  static constexpr const char* SHOWER_ARGRY = "SHOWER/ANGRY";
};

// Sound ids.
class AudioName {
 public:
  // Pass the constant, not its spelling, since the two often differ: jumpMusic is the text jump,
  // iceDropFall is rock1 and iceDropExplosion is bigrock, while winMusic keeps its suffix in the
  // text.
  static constexpr const char* bgMainHome = "Music_BG_MainHome";
  static constexpr const char* bgGamePlay = "Music_BG_GamePlay";
  static constexpr const char* winMusic = "winMusic";
  static constexpr const char* spawnerPlayerMusic = "spawnerPlayer";
  static constexpr const char* jumpMusic = "jump";
  static constexpr const char* jumpEndMusic = "jumpEnd";
  static constexpr const char* swapMusic = "swap";
  static constexpr const char* pushRockMusic = "pushRock";
  static constexpr const char* dieMusic = "die";
  static constexpr const char* reviveMusic = "revive";
  static constexpr const char* flyMusic = "fly";
  static constexpr const char* collectCoinMusic = "collectCoin";
  static constexpr const char* collectKeyMusic = "collectKey";
  static constexpr const char* collectItemSound = "collectItem";
  static constexpr const char* jumpOnWaterMusic = "jumpOnWater";
  static constexpr const char* collisionDoorMusic = "collisionDoor";
  static constexpr const char* doorOpenMusic = "doorOpen";
  static constexpr const char* doorCloseMusic = "doorClose";
  static constexpr const char* springMusic = "spring";
  static constexpr const char* touchSwitchMusic = "touchSwitch";
  static constexpr const char* bridgeMoveMusic = "bridgeMove";
  static constexpr const char* bridgeMoveEndMusic = "bridgeMoveEnd";
  static constexpr const char* iceDropFall = "rock1";
  static constexpr const char* iceDropExplosion = "bigrock";
  static constexpr const char* activeDiamond = "crystalactive";
  static constexpr const char* releaseDiamond = "crystalrelease";
  static constexpr const char* buttonClick = "buttonClick";
};

class KeyPref {
 public:
  static constexpr const char* SERVER_INDEX = "SERVER_INDEX";
};

class Tag {
 public:
  // The text is in mixed case, unlike the constant's own name, and a comparison by letters has to
  // match it exactly.
  static constexpr const char* ENEMY = "Enemy";
};
