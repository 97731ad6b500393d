// The settings and progress store of the tile-puzzle template the game grew
// from: coins, sound switches, the daily spin, the piggy bank, chest and level
// stars, tutorial flags and daily rewards in the preferences store, and the
// puzzle's enumerations and tuning. Only the template ad manager reads it.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"

class Configs {
 public:
  enum class THEME_TYPE { fruits = 0, test = 1 };
  enum class ITEM_TYPE {
    ITEM_1 = 1, ITEM_2, ITEM_3, ITEM_4, ITEM_5, ITEM_6, ITEM_7, ITEM_8, ITEM_9, ITEM_10,
    ITEM_11, ITEM_12, ITEM_13, ITEM_14, ITEM_15, ITEM_16, ITEM_17, ITEM_18, ITEM_19, ITEM_20,
    ITEM_EGG = 21, ITEM_ROYAL = 22, ITEM_COIN = 23, ITEM_DIAMOND = 24
  };
  enum class START_MOVE_TYPE { TOP = 0, LEFT = 1, RIGHT = 2, BOTTOM = 3 };
  enum class ITEMTILE_STATE { START = 0, START_TO_FLOOR = 1, FLOOR = 2, HOVER = 3, MOVE_TO_SLOT = 4, SLOT = 5 };
  enum class GAME_STATE { START = 0, PLAYING = 1, SHOP = 2, PAUSE = 3, END = 4, WIN = 5, LOSE = 6, REWARD = 7 };
  enum class ITEMHELP_TYPE { UNDO = 0, SUGGEST = 1, SHUFFLE = 2 };
  enum class SHOPITEM { COIN = 0, UNDO = 1, SUGGEST = 2, SHUFFLE = 3 };
  enum class COUNTDOWN_TIME_TYPE { END = 0 };
  enum class TUT { TUT_NEXTLEVEL_LEVEL1 = 0, TUT_TOUCHSPIN_LEVEL5 = 1 };

  static constexpr int SPIN_PRICE = 150;
  static constexpr int TIME_SPIN = 86400;  // seconds between spins
  static constexpr int ADD_PIGGYBANK_COIN = 5;
  static constexpr int PIGGYBANK_COIN_MAX = 2000;
  static constexpr int PIGGYBANK_COIN_MIN = 1000;
  static constexpr int PIGGYBANK_COIN_xVALUE = 1;
  static constexpr int CHEST_STAR_MAX = 15;
  static constexpr int MAX_LEVEL = 1000;
  static constexpr int interstitialAd_levelShowAd = 2;
  static constexpr int interstitialAd_SHOW_WIN_INTERVAL = 2;
  static constexpr int interstitialAd_SHOW_LOSE_INTERVAL = 2;
  static constexpr int interstitialAd_SHOW_PAUSE_INTERVAL = 1;
  static constexpr float AUTO_TIME_TO_SUGGEST_SHUFFLE = 10.0f;  // seconds
  static constexpr int COIN_PRICE_ITEM = 100;
  static constexpr int INTERVAL_SHOW_FREEITEM_POPUP = 3;
  static constexpr int DAILY_VIDEOCOIN_MAX = 10;
  static constexpr int PRICE_COIN_REVIVE = 100;

  inline static bool isShowStarterPack = true;
  inline static THEME_TYPE currTheme = THEME_TYPE::fruits;
  inline static std::vector<START_MOVE_TYPE> listStartMoveType;
  inline static GAME_STATE gameState = GAME_STATE::START;
  inline static int currCoin = 0;
  inline static bool isSound = true;
  inline static bool isMusic = true;
  inline static int currPiggyBankCoin = 0;
  inline static std::map<int, int> currDic_LevelStars;  // level to stars
  inline static bool isSelectLevel = false;
  inline static int currSelectLevel = 1;
  inline static int currLevel = 1;
  inline static bool isShowTut2 = false, isShowTut3 = false, isShowTut4 = false;
  inline static int interstitialAd_countWin = 0, interstitialAd_countLose = 0;
  inline static int interstitialAd_countRestart = 0, interstitialAd_countPause = 0;
  inline static int countShowFreeItem = 0;

  inline static engine::Event<int> OnChangeCoin;  // the new coin count
  inline static engine::Event<> OnChangeSpin_LastTime;
  inline static engine::Event<> OnChange_PiggyBank_Coin;

  // Whole seconds since 1 January 2020 00:00 UTC.
  static int64_t GetTimeStamp();
  // The local date as year × 10000 + day of the year.
  static int GetCurrDayTime();
  // "hh:mm:ss" of a number of seconds.
  static std::string FormatTime(int64_t time);
  static bool CheckWideScreen();
  static SHOPITEM ConvertItemHelpTypeToShopItem(ITEMHELP_TYPE itemHelpType);
  static const char* Name(TUT tut);
  static const char* Name(ITEMHELP_TYPE type);

  static void SetCoin(int coinValue);
  static int GetCoin();
  static void SetSound(bool sound);
  static bool GetSound();
  static void SetMusic(bool music);
  static bool GetMusic();

  static void SetSpin_LastTime();
  static int64_t GetSpinLastTime();
  static bool CheckSpinAvaiable();

  static void SetPiggyBank(int piggyBankCoin);
  static int GetPiggyBank();
  static void AddPiggyBank_Coin();

  static void SetChestCountStar(int countStar);
  static int GetChestCountStar();

  static void SetLevelStar(int level, int star);
  // Reads the stored level stars back into the map; an entry that is not
  // "<level>_<stars>" is skipped with a log line.
  static void GetLevelStar();
  static int LevelStar(int level);
  static int GetCountStars();

  static void SetCurrLevel(int level);
  static int GetCurrLevel();

  static void SetTut_1_Finished();
  static bool GetTut_1_Finished();
  static void SetTut_2_Finished();
  static bool GetTut_2_Finished();
  static void SetTut_3_Finished();
  static bool GetTut_3_Finished();
  static void SetTut_4_Finished();
  static bool GetTut_4_Finished();
  static void SetTut_Finished(TUT tut);
  static bool GetTut_Finished(TUT tut);

  static void SetCount_ItemHelp(ITEMHELP_TYPE itemHelpType, int count);
  static int GetCount_ItemHelp(ITEMHELP_TYPE itemHelpType);

  static void SetRate();
  static bool GetRate();
  static void SetRemoveAd();
  static bool GetRemoveAd();

  static void SetDaily_FreeCoin();
  static int GetDaily_FreeCoin();
  static bool CheckDaily_FreeCoin();
  static void SetDaily_VideoCoin();
  static int GetDaily_VideoCoin();
  static bool CheckDaily_VideoCoin();
  static void SetDaily_VideoCoin_Count(int count);
  static void SetDaily_VideoCoin_AddCount();
  static int GetDaily_VideoCoin_Count();
  static void SetDaily_FreeRevive();
  static int GetDaily_FreeRevive();
  static bool CheckDaily_FreeRevive();
};
