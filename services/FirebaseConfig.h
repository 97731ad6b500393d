// The remote-configuration key names of the publisher layer. The first group
// is read by this game (through the typed keys of RemoteKeys, which carry the
// defaults); the rest names keys of the publisher's template that nothing reads.
#pragma once

// Gathers remote-configuration key texts as compile-time constants, so that code can refer to a
// key by a checked name instead of repeating a literal. The class holds no state and needs no
// instance. A lookup depends on the text, not on the constant's name, and the two often differ in
// word order, spelling or suffix. Renaming a constant therefore changes no lookup, while editing
// its text makes it name another key. Texts containing {0} are patterns, to be filled in before
// they name a concrete key.
class FirebaseConfig {
 public:
  // The text ends in "initi_ads", unlike the constant's name, so the key cannot be worked out from
  // the name.
  static constexpr const char* DELAY_SHOW_INITSTIALL = "delay_show_initi_ads";
  static constexpr const char* DELAY_SHOW_INTERBACK = "delay_show_inter_back";
  static constexpr const char* DELAY_SHOW_INTERDIE = "delay_show_inter_die";
  static constexpr const char* DELAY_SHOW_APP_OPEN_ADS = "delay_show_open_ads";
  // The text puts "banner" before "max", the reverse of the constant's name; ENABLE_ADMOB_BANNER
  // below differs in the same way.
  static constexpr const char* ENABLE_MAX_BANNER = "enable_banner_max";
  static constexpr const char* ENABLE_MREC = "enable_mrec";
  static constexpr const char* ENABLE_ADMOB_BANNER = "enable_banner_admob";
  static constexpr const char* MINIMUM_TIME_SHOW_COLLAPSE = "minimum_time_show_collapse";
  static constexpr const char* ENABLE_INTER_START = "enable_inter_start";
  static constexpr const char* ENABLE_INTER_LOADING_RACE = "enable_inter_loading_race";
  // A pattern rather than a finished key: putting 2 in place of {0} gives "default_num_2_item".
  // Used unfilled, it would look up the literal braces.
  static constexpr const char* DEFAULT_NUM_ITEM = "default_num_{0}_item";
  // The suffix "_ver2" belongs to the key although the constant's name lacks it; dropping it would
  // name a different key.
  static constexpr const char* TEST_LEVEL_CAGE_BOOM = "test_level_cage_boom_ver2";

  // Keys that nothing in this game reads.
  static constexpr const char* ON_OFF_SHOW_ADS_INTER = " ON_OFF_SHOW_ADS_INTER";
  // The spelling "initstiall" is in the key text as well as in the name, so correcting it here
  // alone would name a different key.
  static constexpr const char* LEVEL_START_SHOW_INITSTIALL = "level_start_show_initstiall";
  static constexpr const char* LEVEL_START_SHOW_RATE = "level_start_show_rate";
  static constexpr const char* LEVEL_START_TUT_RETURN = "level_start_tut_return";
  static constexpr const char* LEVEL_START_TUT_BUY_STAND = "level_start_tut_buy_stand";
  // The final "_2" is part of the key and is not shown by the constant's name.
  static constexpr const char* ON_OFF_REMOVE_ADS = "on_off_remove_ads_2";
  static constexpr const char* MAX_LEVEL_SHOW_RATE = "max_level_show_rate";
  static constexpr const char* ON_OFF_ACCUMULATION_REWARD_LEVEL_START = "on_off_accumulation_reward_level_start";
  static constexpr const char* ACCUMULATION_REWARD_LEVEL_START = "accumulation_reward_level_start";
  // Also a pattern: 5 in place of {0} gives "accumulation_reward_end_level_5". The key ending in
  // "_random" below is a complete text of its own and needs no filling in.
  static constexpr const char* ACCUMULATION_REWARD_END_LEVEL = "accumulation_reward_end_level_{0}";
  static constexpr const char* ACCUMULATION_REWARD_TIME_SHOW_NEXT_BUTTON = "accumulation_reward_time_show_next_button";
  static constexpr const char* ACCUMULATION_REWARD_END_LEVEL_RANDOM = "accumulation_reward_end_level_random";
  static constexpr const char* MAX_TURN_ACCUMULATION_REWARD_END_LEVEL_RANDOM = "max_turn_accumulation_reward_end_level_random";
  static constexpr const char* ON_OFF_SALE_INAPP = "on_off_sale_inapp";
  static constexpr const char* LEVEL_UNLOCK_SALE_PACK = "level_unlock_sale_pack";
  static constexpr const char* LEVEL_UNLOCK_PREMIUM_PACK = "level_unlock_premium_pack";
  static constexpr const char* TIME_LIFE_STARTER_PACK = "time_life_starter_pack";
  static constexpr const char* TIME_LIFE_PREMIUM_PACK = "time_life_premium_pack";
  static constexpr const char* TIME_LIFE_SALE_PACK = "time_life_premium_pack";
  static constexpr const char* TIME_LIFE_BIG_REMOVE_ADS_PACK = "time_life_big_remove_ads_pack";
  static constexpr const char* NUMBER_OF_ADS_IN_DAY_TO_SHOW_PACK = "number_of_ads_in_day_to_show_pack";
  static constexpr const char* NUMBER_OF_ADS_IN_PLAY_TO_SHOW_PACK = "number_of_ads_in_play_to_show_pack";
  // The text ends in an underscore, as the constant's name does. The next constant's text ends in
  // one too, although its name does not.
  static constexpr const char* TIME_DELAY_SHOW_POPUP_SALE_PACK_ = "time_delay_show_popup_sale_pack_";
  static constexpr const char* TIME_DELAY_ACTIVE_SALE_PACK = "time_delay_active_sale_pack_";
  static constexpr const char* CONFIG_SALE_PACK_HALLOWEEN = "config_sale_pack_halloween";
  static constexpr const char* CONFIG_SALE_PACK_BLACK_FRIDAY = "config_sale_pack_black_friday";
  static constexpr const char* CONFIG_SALE_PACK_CHRISTMAS = "config_sale_pack_christmas";
  static constexpr const char* CONFIG_EVENT_GAME = "config_event_game";
  static constexpr const char* GAME_THEME_CONFIG = "game_theme_config";
  static constexpr const char* TIME_COOL_DOWN_RETURN_PVP1 = "time_cool_down_return_pvp1";
  static constexpr const char* TIME_COOL_DOWN_REPLAY_PVP1 = "time_cool_down_replay_pvp1";
  // "sence" is the spelling in the key itself, so it has to stay as long as the key does.
  static constexpr const char* SENCE_GAMEPLAY_OLD = "sence_gameplay_old";
  static constexpr const char* ON_OFF_PVP1 = "on_off_pvp1";
  static constexpr const char* DEFAULT_NUM_ADD_STAND = "default_num_add_stand";
  static constexpr const char* TIME_COOL_DOWN_PVP1_TICKET = "time_cool_down_pvp1_ticket";
  static constexpr const char* BONUS_TIME_ITEM = "bonus_time_item";
  static constexpr const char* REVIEW_IAP_VERSION = "review_iap_version";
  static constexpr const char* REVIEW_FUNC_VERSION = "review_func_version";
  // The "_v2" suffix is found only in the text, not in the constant's name.
  static constexpr const char* IS_TEST_LEVEL_HARD = "is_test_level_hard_v2";
  static constexpr const char* TYPE_FUNC_FIRST_LOAD = "type_func_first_load";
  static constexpr const char* TYPE_FUNC_FIRST_OPEN_GAME = "type_func_first_open_game";
  static constexpr const char* APP_OPEN_ADS_ENABLE = "app_open_ads_enable";
  // This text and the next two are in capitals, unlike the lower-case keys around them; changing
  // the case would change the key.
  static constexpr const char* CONFERI_MUTIL_TIME_LEVEL_50 = "CONFERI_MUTIL_TIME_LEVEL_50";
  static constexpr const char* CONFERI_MUTIL_TIME_LEVEL_100 = "CONFERI_MUTIL_TIME_LEVEL_100";
  static constexpr const char* CONFERI_MUTIL_TIME_LEVEL_200 = "CONFERI_MUTIL_TIME_LEVEL_200";
  static constexpr const char* LEVEL_CONFIG = "level_config";
  static constexpr const char* ENABLE_ADMOB_COLLAPSE_BANNER = "enable_collapse_banner_admob";
  static constexpr const char* COOLDOWN_ADMOB_REFRESH = "cooldown_admob_refresh";
  static constexpr const char* COOLDOWN_MAX_REFRESH = "cooldown_max_refresh";
  // The text is in mixed case without underscores, and the constant's name repeats it exactly.
  static constexpr const char* DelayTimeShowAdBreakBrainMode = "DelayTimeShowAdBreakBrainMode";
};
