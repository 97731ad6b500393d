// Placement names of the publisher layer's adverts, as the callers of the ad
// wrapper pass them.
#pragma once

class AdsPlacement {
 public:
  class Interstitials {
   public:
    static constexpr const char* RESUME_GAME = "RESUME_GAME";
    static constexpr const char* LEVEL_CAMPAIN_FAIL = "level_campain_fail";
    static constexpr const char* RESUME_CAMPAIN = "resume_campain";
    static constexpr const char* STAY_ON_QUIT_POPUP_CAMPAIN = "stay_on_quit_popup_campain";
    static constexpr const char* QUIT_LEVEL_CAMPAIN = "quit_level_campain";  // pause quit, result home
    static constexpr const char* NEXT_LEVEL_CAMPAIN = "next_level_campain";  // result next
    static constexpr const char* REPLAY_LEVEL_CAMPAIN = "replay_level_campain";
    static constexpr const char* CLOSE_BOX = "close_box";  // a popup box that closes
    static constexpr const char* PLAYER_DIE = "player_die";  // the player's crash
    static constexpr const char* RACE = "race";  // race loading, map selection
  };
  class VideoReward {
   public:
    static constexpr const char* REVIVE_VIDEO = "revive_video";
    static constexpr const char* VIDEO_IN_SHOP = "video_in_shop_";  // the dormant coin purchase
    static constexpr const char* VIDEO_COIN_IN_SHOP = "video_coin_in_shop";
    static constexpr const char* ADD_HEALTH = "add_health";
    static constexpr const char* VIDEO_GIRL = "video_girl";
    static constexpr const char* X_REWARD = "x_reward";
    static constexpr const char* X_COIN_WIN_LEVEL = "x_coin_win_level";
    static constexpr const char* BUY_ITEM_VIDEO_NORMAL = "buy_item_video_normal";
    static constexpr const char* BUY_ITEM_IN_POPUP_SUGGET = "buy_item_in_popup_sugget";
  };
};
