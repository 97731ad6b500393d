// Resource paths of the publisher layer's popup boxes. The first group is
// loaded by this game (the popup boxes, the ad covers and the dormant
// purchase boxes); the rest belongs to the publisher's template.
#pragma once

// Holds compile-time strings and loads nothing itself. The text in quotes is what counts at run
// time, so a path and the resource it names have to change together, odd spellings included.
// Compare paths by content, since == on two const char* values compares addresses.
class PathPrefabs {
 public:
  // The constant's name is no guide to the path: CONFIRM_POPUP below leads to "ConfirmBox", while
  // this one keeps "Popup" in both.
  static constexpr const char* POPUP_REWARD_BASE = "UI/Popups/PopupRewardBase";
  static constexpr const char* CONFIRM_POPUP = "UI/Popups/ConfirmBox";
  static constexpr const char* WAITING_BOX = "UI/Popups/WaitingBox";
  // A separate resource and not a scaled WAITING_BOX; the two paths differ by the ending "Small".
  static constexpr const char* WAITING_BOX_SMALL = "UI/Popups/WaitingBoxSmall";
  static constexpr const char* AD_BREAK_BOX = "UI/Popups/AdBreakBox";
  static constexpr const char* AD_DELAYINTER_BOX = "UI/Popups/AdDelayInterBox";
  static constexpr const char* REWARD_IAP_BOX = "UI/Popups/RewardIAPBox";
  // Lies directly under "UI/", outside the "UI/Popups/" folder of the constants above, so a path
  // built from that common prefix would miss it.
  static constexpr const char* SHOP_BOX = "UI/ShopBox";

  // Boxes that nothing in this game opens.
  static constexpr const char* RATE_GAME_BOX = "UI/Popups/RateGameBox";
  static constexpr const char* REWARD_CONGRATULATION_BOX = "UI/Popups/RewardCongratulationBox";
  // Ends in "ShopBox" just as SHOP_BOX does, and only the folder tells the two apart. Code that
  // keys boxes by the last part of the path would mix them up.
  static constexpr const char* SHOP_GAME_BOX = "UI/Popups/ShopBox";
  static constexpr const char* CONGRATULATION_BOX = "UI/Popups/CongratulationBox";
  // Sits one folder deeper than its neighbours, under "PackBoxes"; BIG_REMOVE_ADS_BOX does the
  // same under "SalePacks".
  static constexpr const char* STARTER_PACK_BOX = "UI/Popups/PackBoxes/StarterPackBox";
  static constexpr const char* CREDIT_BOX = "UI/Popups/CreditBox";
  static constexpr const char* TRACKING_BOX = "UI/Popups/TrackingBox";
  static constexpr const char* PLAY_CAMPAIN_BOX = "UI/Popups/PlayCampainBox";
  static constexpr const char* REVIVE_BOX = "UI/Popups/ReviveBox";
  static constexpr const char* WIN_BOX = "UI/Popups/WinBox";
  static constexpr const char* LOSE_BOX = "UI/Popups/LoseBox";
  // The path reads "PasueBox", unlike the constant's name, so a text search for "PauseBox" does
  // not find this line.
  static constexpr const char* PAUSE_BOX = "UI/Popups/PasueBox";
  static constexpr const char* SETTING_BOX = "UI/Popups/SettingBox";
  static constexpr const char* QUIT_LEVEL_BOX = "UI/Popups/QuitLevelBox";
  static constexpr const char* LANGUAGE_BOX = "UI/Popups/LanguageBox";
  static constexpr const char* OUT_OF_HEALTH_BOX = "UI/Popups/OutOfHealthBox";
  static constexpr const char* BUY_ITEM_BOX = "UI/Popups/BuyItemBox";
  static constexpr const char* DAILY_LOGIN_BOX = "UI/Popups/DailyLoginBox";
  static constexpr const char* OPEN_CHEST_BOX = "UI/Popups/OpenChestBox";
  static constexpr const char* SUGGET_LOGIN_BOX = "UI/Popups/SuggetLoginBox";
  static constexpr const char* BIG_REMOVE_ADS_BOX = "UI/Popups/SalePacks/BigRemoveAdsBox";
  static constexpr const char* CHEST_STAR_INFO_BOX = "UI/Popups/ChestStarInfoBox";
  static constexpr const char* CHEST_LEVEL_INFO_BOX = "UI/Popups/ChestLevelInfoBox";
  static constexpr const char* VIDEO_GIRL_BOX = "UI/Popups/VideoGirlBox";
  // Here the constant and its path share the same spelling, as with SUGGET_LOGIN_BOX and
  // DIAMOD_CHALLENGE_BOX; search for it exactly as written.
  static constexpr const char* WEEKLY_CHALLEGEN_BOX = "UI/Popups/WeeklyChallegenBox";
  static constexpr const char* WEEKLY_CHALLEGEN_TUT_BOX = "UI/Popups/WeeklyChallegenTutBox";
  static constexpr const char* COIN_CHALLENGE_BOX = "UI/Popups/CoinChallengeBox";
  static constexpr const char* ROYAL_PASS_BOX = "UI/Popups/RoyalPassBox";
  static constexpr const char* ACTIVE_ROYAL_PASS_BOX = "UI/Popups/ActiveRoyalPassBox";
  static constexpr const char* ROYAL_PASS_TUT_BOX = "UI/Popups/RoyalPassTutBox";
  static constexpr const char* DIAMOD_CHALLENGE_BOX = "UI/Popups/DiamodChallengeBox";
  static constexpr const char* SPACE_RACE_CHALLENGE_BOX = "UI/Popups/SpaceRaceChallengeBox";
  static constexpr const char* JOIN_SPACE_RACE_BOX = "UI/Popups/JoinSpaceRaceBox";
  static constexpr const char* SPACE_RACE_TUT_BOX = "UI/Popups/SpaceRaceTutBox";
  static constexpr const char* COMPLETE_STORY_BOX = "UI/Popups/CompleteStoryBox";
  static constexpr const char* NOT_ENOUGH_HAMMER_BOX = "UI/Popups/NotEnoughHammerBox";
  static constexpr const char* EARN_MORE_HAMMER_BOX = "UI/Popups/EarnMoreHammerBox";
};
