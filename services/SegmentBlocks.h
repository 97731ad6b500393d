// The eight settings blocks of a segment, each holding one `config` read from
// the block's remote JSON key or taken from the default segment. JSON field
// names are the field names, and a field a JSON text leaves out reads as 0,
// false or empty, so every field here starts at 0, false or empty: the
// authored segment gives the real values.
#pragma once
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/Content.h"
#include "services/GiftDatabase.h"

// The blocks take SegmentData by reference alone, so its name is enough here. SegmentData has the
// blocks as members and needs their full types first; including its header here would close a
// circle.
struct SegmentData;

// Base of the eight blocks.
class BaseDataSegemnt {
 public:
  // Virtual so that a block deleted through a pointer to this base also destroys its own config,
  // with the strings and vectors in it.
  virtual ~BaseDataSegemnt() = default;
  // `config` becomes the remote block when it reads, else dataDefault's block of the same kind.
  virtual void InitSegemnt(const SegmentData& dataDefault, int idSegment) = 0;
  virtual std::string ToJsonConfig() const = 0;
};

// The base of a block type B: B's `config` written as JSON, and read and
// written under the name "config".
template <class B>
class SegmentBlock : public BaseDataSegemnt {
 public:
  // The cast down to B holds only when B is the class that derives from SegmentBlock<B>, as in
  // CoreGameData : SegmentBlock<CoreGameData>. Naming another block there would still compile and
  // then read the wrong object.
  std::string ToJsonConfig() const override {
    engine::Json j;
    engine::SaveContext ctx;
    // Writes the fields of config straight into j, without a "config" level around them. That is
    // the shape a remote text has, so the output can be published under the block's key and read
    // back.
    engine::WriteFields(static_cast<const B&>(*this).config, j, ctx);
    return j.dump();
  }
  template <class F>
  static void Declare(F& f) {
    // This is the other shape: a block that is itself a field of something larger nests its
    // settings one level deeper, under "config". The pointer is taken through B because this base
    // has no config of its own.
    f.field("config", &B::config);
  }
};

// Store products of the dormant purchase code.
enum class TypePackIAP : int {
  None = 0, BeginnerPack = 1, FindBundle = 2, ProBundle = 3, UtralBundle = 4, LegendaryBundle = 5,
  RemoveAds = 6, BigRemoveAdsPack = 7,
  // The six coin packs run from 8 to 13 and the seven PickOne offers from 15 to 21, with
  // WeeklySale at 14 between them. The numbers are written out, so a new entry cannot shift the
  // ones after it.
  CoinShopPack_1 = 8, CoinShopPack_2 = 9, CoinShopPack_3 = 10, CoinShopPack_4 = 11, CoinShopPack_5 = 12,
  CoinShopPack_6 = 13, WeeklySale = 14,
  PickOne_1 = 15, PickOne_2 = 16, PickOne_3 = 17, PickOne_4 = 18, PickOne_5 = 19, PickOne_6 = 20, PickOne_7 = 21,
  ExtralBundle = 22, RoyalPassPack = 23,
};

enum class TypePlaceSugget : int { StartLevel = 0, EndLevel = 1, OnPopup = 2 };

class CoreGameData : public SegmentBlock<CoreGameData> {
 public:
  static constexpr const char* Core_Game_Config = "core_game_config_segment";
  // KEY and Config carry the same names in each of the eight blocks, so code written for a block
  // type B can find the remote key and the settings type without knowing which block it has.
  static constexpr const char* KEY = Core_Game_Config;

  struct LoadGameConfig {
    bool isComeHomeWhenEndLevel = false;
    int typeSenceFirstOnOpenGame = 0;
    int typeSenceFirstOnInstall = 0;
    template <class F>
    static void Declare(F& f) {
      // The first argument is the name looked up in the JSON, so it has to match the texts letter
      // for letter. Changing typeSenceFirstOnOpenGame in its string alone would make the field
      // read 0 from texts that still use the old name.
      f.field("isComeHomeWhenEndLevel", &LoadGameConfig::isComeHomeWhenEndLevel);
      f.field("typeSenceFirstOnOpenGame", &LoadGameConfig::typeSenceFirstOnOpenGame);
      f.field("typeSenceFirstOnInstall", &LoadGameConfig::typeSenceFirstOnInstall);
    }
  };
  struct LevelConfig {
    int bonusIQ1Star = 0, bonusIQ2Star = 0, bonusIQ3Star = 0, coinEndLevel = 0, levelEndTutPlayHome = 0;
    template <class F>
    static void Declare(F& f) {
      f.field("bonusIQ1Star", &LevelConfig::bonusIQ1Star).field("bonusIQ2Star", &LevelConfig::bonusIQ2Star);
      f.field("bonusIQ3Star", &LevelConfig::bonusIQ3Star).field("coinEndLevel", &LevelConfig::coinEndLevel);
      f.field("levelEndTutPlayHome", &LevelConfig::levelEndTutPlayHome);
    }
  };
  // The names mix Health and Heath, and each spelling is also the JSON name: a text with
  // addHealthVideo in place of addHeathVideo leaves that number at 0.
  struct HealthConfig {
    int timeReFillHealth = 0;
    int priceCoinReFillHeath = 0;
    bool isAddHealthVideo = false;
    int addHeathVideo = 0;
    template <class F>
    static void Declare(F& f) {
      f.field("timeReFillHealth", &HealthConfig::timeReFillHealth);
      f.field("priceCoinReFillHeath", &HealthConfig::priceCoinReFillHeath);
      f.field("isAddHealthVideo", &HealthConfig::isAddHealthVideo).field("addHeathVideo", &HealthConfig::addHeathVideo);
    }
  };
  struct BootsData {
    int unlockLevel = 0, price = 0, packAmount = 0;
    std::vector<float> workValue;
    bool isOnVideoBuy = false;
    int numItemAddBuyVideo = 0, cappingWatchVideoBuy = 0, spacingWatchVideoBuy = 0;
    template <class F>
    static void Declare(F& f) {
      f.field("unlockLevel", &BootsData::unlockLevel).field("price", &BootsData::price);
      f.field("packAmount", &BootsData::packAmount).field("workValue", &BootsData::workValue);
      f.field("isOnVideoBuy", &BootsData::isOnVideoBuy).field("numItemAddBuyVideo", &BootsData::numItemAddBuyVideo);
      f.field("cappingWatchVideoBuy", &BootsData::cappingWatchVideoBuy);
      f.field("spacingWatchVideoBuy", &BootsData::spacingWatchVideoBuy);
    }
  };
  struct BootsConfig {
    // GetBoot matches item kinds to these by meaning, not by name: ReturnItem gives undo and
    // AddTimeItem gives addTime, while Coin gives null, which a caller has to check for. The
    // pointer leads into this object and must not outlive it.
    BootsData manget, undo, fan, ice, lightElectric, addTime;
    // The boost of an item kind; none for a kind without one.
    const BootsData* GetBoot(GiftType type) const;
    template <class F>
    static void Declare(F& f) {
      f.field("manget", &BootsConfig::manget).field("undo", &BootsConfig::undo).field("fan", &BootsConfig::fan);
      f.field("ice", &BootsConfig::ice).field("lightElectric", &BootsConfig::lightElectric);
      f.field("addTime", &BootsConfig::addTime);
    }
  };
  struct DailyLoginData {
    int unlockLevel = 0;
    bool is_video_x_reward = false;
    // A text that sets is_video_x_reward and leaves this out gives 0 here, not 1.
    int num_x_reward = 0;
    template <class F>
    static void Declare(F& f) {
      f.field("unlockLevel", &DailyLoginData::unlockLevel);
      f.field("is_video_x_reward", &DailyLoginData::is_video_x_reward).field("num_x_reward", &DailyLoginData::num_x_reward);
    }
  };
  struct StartChestData {
    struct ChestReward {
      // Order matters as well as weight. With weights 1, 0 and 3 the running sums are 1, 1 and 4:
      // r = 0.99 picks the first entry, r = 1 picks the third, since 1 does not exceed 1, and r =
      // 4 is exceeded by no sum and falls back to the first. An entry of weight 0 can win only in
      // first place, through that fallback.
      std::vector<RewardRandom> rewardData;
      // A weighted pick: r drawn from 0 to the sum of the weights, both included.
      const RewardRandom* GetReward() const;
      // The first entry whose running sum of weights exceeds r, else the first entry; none when empty.
      const RewardRandom* PickReward(float r) const;
      template <class F>
      static void Declare(F& f) {
        f.field("rewardData", &ChestReward::rewardData);
      }
    };
    int unlockLevel = 0, startRequirement = 0;
    // Each element is a weighted list of its own. Both this list and the rewardData inside an
    // element may be empty; GetReward gives null for the latter.
    std::vector<ChestReward> rewards;
    bool is_video_x_reward = false;
    int num_x_reward = 0;
    template <class F>
    static void Declare(F& f) {
      f.field("unlockLevel", &StartChestData::unlockLevel).field("startRequirement", &StartChestData::startRequirement);
      f.field("rewards", &StartChestData::rewards).field("is_video_x_reward", &StartChestData::is_video_x_reward);
      f.field("num_x_reward", &StartChestData::num_x_reward);
    }
  };
  struct LevelChestData {
    int unlockLevel = 0, levelSpacing = 0;
    // The same element type as in StartChestData, so a change to ChestReward or its pick changes
    // both kinds of chest.
    std::vector<StartChestData::ChestReward> rewards;
    bool is_video_x_reward = false;
    int num_x_reward = 0;
    template <class F>
    static void Declare(F& f) {
      f.field("unlockLevel", &LevelChestData::unlockLevel).field("levelSpacing", &LevelChestData::levelSpacing);
      f.field("rewards", &LevelChestData::rewards).field("is_video_x_reward", &LevelChestData::is_video_x_reward);
      f.field("num_x_reward", &LevelChestData::num_x_reward);
    }
  };
  struct RateConfig {
    bool isActive = false;
    int levelStartShow = 0, levelMaxShow = 0;
    template <class F>
    static void Declare(F& f) {
      f.field("isActive", &RateConfig::isActive).field("levelStartShow", &RateConfig::levelStartShow);
      f.field("levelMaxShow", &RateConfig::levelMaxShow);
    }
  };
  // One remote text stands for all eight sections at once. A text that holds just healthConfig
  // sets that section and leaves the other seven at 0, false or empty, with nothing kept from the
  // authored segment.
  struct CoreGameConfig {
    LoadGameConfig loadGameConfig;
    LevelConfig levelConfig;
    HealthConfig healthConfig;
    BootsConfig bootsConfig;
    DailyLoginData dailyLoginConfig;
    StartChestData starChestConfig;
    LevelChestData levelChestConfig;
    RateConfig rateConfig;
    template <class F>
    static void Declare(F& f) {
      f.field("loadGameConfig", &CoreGameConfig::loadGameConfig).field("levelConfig", &CoreGameConfig::levelConfig);
      f.field("healthConfig", &CoreGameConfig::healthConfig).field("bootsConfig", &CoreGameConfig::bootsConfig);
      f.field("dailyLoginConfig", &CoreGameConfig::dailyLoginConfig);
      f.field("starChestConfig", &CoreGameConfig::starChestConfig);
      f.field("levelChestConfig", &CoreGameConfig::levelChestConfig).field("rateConfig", &CoreGameConfig::rateConfig);
    }
  };
  using Config = CoreGameConfig;
  Config config;

  // SegmentController::Init gives each segment itself as the default, so dataDefault's block can
  // be this very object. The fallback is then a copy onto itself, and clearing config before the
  // remote text has been read would lose the authored values.
  void InitSegemnt(const SegmentData& dataDefault, int idSegment) override;
};

class ReviveData : public SegmentBlock<ReviveData> {
 public:
  static constexpr const char* Revive_Config = "revive_config_segment";
  static constexpr const char* KEY = Revive_Config;

  struct ReviveDataModel {
    int numCoinReviveAddTime = 0, numCoinReviveOutSpace = 0, lightningRewardAmount = 0, timeAddedRevive = 0;
    template <class F>
    static void Declare(F& f) {
      f.field("numCoinReviveAddTime", &ReviveDataModel::numCoinReviveAddTime);
      f.field("numCoinReviveOutSpace", &ReviveDataModel::numCoinReviveOutSpace);
      f.field("lightningRewardAmount", &ReviveDataModel::lightningRewardAmount);
      f.field("timeAddedRevive", &ReviveDataModel::timeAddedRevive);
    }
  };
  struct ReviveDataConfig {
    bool isOnVideoRevive = false;
    int timeAddedReviveVideo = 0, cappingWatchVideoRevive = 0, spacingWatchVideoRevive = 0;
    // Check the size before indexing: a remote text without reviveData leaves no entry at all,
    // even if the authored block had several.
    std::vector<ReviveDataModel> reviveData;
    template <class F>
    static void Declare(F& f) {
      f.field("isOnVideoRevive", &ReviveDataConfig::isOnVideoRevive);
      f.field("timeAddedReviveVideo", &ReviveDataConfig::timeAddedReviveVideo);
      f.field("cappingWatchVideoRevive", &ReviveDataConfig::cappingWatchVideoRevive);
      f.field("spacingWatchVideoRevive", &ReviveDataConfig::spacingWatchVideoRevive);
      f.field("reviveData", &ReviveDataConfig::reviveData);
    }
  };
  using Config = ReviveDataConfig;
  Config config;

  void InitSegemnt(const SegmentData& dataDefault, int idSegment) override;
};

class AdsSegmentData : public SegmentBlock<AdsSegmentData> {
 public:
  // The keys share no pattern: this one has no _segment ending, unlike core_game_config_segment
  // and revive_config_segment, so take it from KEY and do not build it from a block's name.
  static constexpr const char* Ads_Config = "ads_config";
  static constexpr const char* KEY = Ads_Config;

  struct AdsBase {
    int minimumLevel = 0;
    template <class F>
    static void Declare(F& f) {
      f.field("minimumLevel", &AdsBase::minimumLevel);
    }
  };
  struct BannerAds : AdsBase {};
  // Besides its fields this has two static functions, which ignore the object they are called
  // through and ask the current segment instead. _minimumLevel() is such a function and
  // minimumLevel the field.
  struct InterstitialsAds : AdsBase {
    int minimumInterval = 0;
    bool showAfterDefeat = false, showAfterQuit = false, showOnAppResume = false, showBeforeLevel = false;
    bool isShowMiddle = false;
    int _minimumLevelShowMiddle = 0, minimumIntervalShowMiddle = 0;
    std::vector<float> percentConditionShowInterMiddle;
    bool isShowInterOnCloseAllPopup = false;
    // The current segment's minimumLevel and minimumInterval; 2 and 90 when there is none.
    static int _minimumLevel();
    static int _miniumInterval();
    template <class F>
    static void Declare(F& f) {
      // This Declare hides the one in AdsBase, so without the call minimumLevel would be neither
      // read nor written. The base field lands in the same JSON object as the ones below, not in a
      // nested one.
      AdsBase::Declare(f);
      f.field("minimumInterval", &InterstitialsAds::minimumInterval);
      f.field("showAfterDefeat", &InterstitialsAds::showAfterDefeat).field("showAfterQuit", &InterstitialsAds::showAfterQuit);
      f.field("showOnAppResume", &InterstitialsAds::showOnAppResume);
      f.field("showBeforeLevel", &InterstitialsAds::showBeforeLevel).field("isShowMiddle", &InterstitialsAds::isShowMiddle);
      f.field("_minimumLevelShowMiddle", &InterstitialsAds::_minimumLevelShowMiddle);
      f.field("minimumIntervalShowMiddle", &InterstitialsAds::minimumIntervalShowMiddle);
      f.field("percentConditionShowInterMiddle", &InterstitialsAds::percentConditionShowInterMiddle);
      f.field("isShowInterOnCloseAllPopup", &InterstitialsAds::isShowInterOnCloseAllPopup);
    }
  };
  struct RewardedAds : AdsBase {
    bool isRewardedGetMoreLivesEnabled = false, isRewardedStoreEnabled = false, limitRVStoreEnabled = false;
    int maximumRVStorePerDay = 0, amountRV = 0;
    template <class F>
    static void Declare(F& f) {
      // Needed for minimumLevel, as in InterstitialsAds.
      AdsBase::Declare(f);
      f.field("isRewardedGetMoreLivesEnabled", &RewardedAds::isRewardedGetMoreLivesEnabled);
      f.field("isRewardedStoreEnabled", &RewardedAds::isRewardedStoreEnabled);
      f.field("limitRVStoreEnabled", &RewardedAds::limitRVStoreEnabled);
      f.field("maximumRVStorePerDay", &RewardedAds::maximumRVStorePerDay).field("amountRV", &RewardedAds::amountRV);
    }
  };
  // If a remote text sets just showBeforeLevel under interstitials, an authored banner minimum of
  // 3 becomes 0 and an authored interval of 90 becomes 0, so a text meant to change one advert
  // setting has to carry the others too.
  struct AdsDataConfig {
    BannerAds banner;
    InterstitialsAds interstitials;
    RewardedAds reward;
    template <class F>
    static void Declare(F& f) {
      f.field("banner", &AdsDataConfig::banner).field("interstitials", &AdsDataConfig::interstitials);
      f.field("reward", &AdsDataConfig::reward);
    }
  };
  using Config = AdsDataConfig;
  Config config;

  void InitSegemnt(const SegmentData& dataDefault, int idSegment) override;
};

class SaleSegemntData : public SegmentBlock<SaleSegemntData> {
 public:
  static constexpr const char* Sale_Config = "sale_config";
  static constexpr const char* KEY = Sale_Config;

  struct FuncOnlineConfig {
    int version = 0, version_accept = 0;
    bool is_active = false;
    std::string time_start, time_end;
    int level_unlock = 0, time_delay_show = 0;
    // Declare passes the texts str_start_date and str_end_date and not this pair, so reading a
    // block fills the texts and leaves these two as they were.
    engine::DateTime start_date, end_date;  // not part of the JSON
    std::string str_start_date, str_end_date;
    bool is_video_x_reward = false;
    int num_x_reward = 0;
    // Reports the switch alone. The dates, level_unlock and the version numbers play no part, so a
    // caller that depends on them has to test them itself.
    bool IsActive() const { return is_active; }
    template <class F>
    static void Declare(F& f) {
      f.field("version", &FuncOnlineConfig::version).field("version_accept", &FuncOnlineConfig::version_accept);
      f.field("is_active", &FuncOnlineConfig::is_active).field("time_start", &FuncOnlineConfig::time_start);
      f.field("time_end", &FuncOnlineConfig::time_end).field("level_unlock", &FuncOnlineConfig::level_unlock);
      f.field("time_delay_show", &FuncOnlineConfig::time_delay_show);
      f.field("str_start_date", &FuncOnlineConfig::str_start_date).field("str_end_date", &FuncOnlineConfig::str_end_date);
      f.field("is_video_x_reward", &FuncOnlineConfig::is_video_x_reward);
      f.field("num_x_reward", &FuncOnlineConfig::num_x_reward);
    }
  };
  struct SaleDataConfig : FuncOnlineConfig {
    std::vector<float> parmaExtral;
    template <class F>
    static void Declare(F& f) {
      // Brings in the shared fields; without it a sale would read parmaExtral and nothing else,
      // and is_active would stay false.
      FuncOnlineConfig::Declare(f);
      f.field("parmaExtral", &SaleDataConfig::parmaExtral);
    }
  };
  struct SaleConfig {
    // Seven sales of one shape. beginerPack also answers for products without a sale of their own,
    // such as ExtralBundle and RoyalPassPack, so switching it off or changing its level affects
    // them too.
    SaleDataConfig beginerPack, removeAdsPack, bigRemoveAdsPack, pickOneChoicePack, saleCoinPack, weekendSalePack,
        noelSalePack;
    template <class F>
    static void Declare(F& f) {
      f.field("beginerPack", &SaleConfig::beginerPack).field("removeAdsPack", &SaleConfig::removeAdsPack);
      f.field("bigRemoveAdsPack", &SaleConfig::bigRemoveAdsPack);
      f.field("pickOneChoicePack", &SaleConfig::pickOneChoicePack).field("saleCoinPack", &SaleConfig::saleCoinPack);
      f.field("weekendSalePack", &SaleConfig::weekendSalePack).field("noelSalePack", &SaleConfig::noelSalePack);
    }
  };
  using Config = SaleConfig;
  Config config;

  // The sale of a product; the beginner pack for every product without its own.
  const SaleDataConfig& GetSaleConfig(TypePackIAP type) const;
  void InitSegemnt(const SegmentData& dataDefault, int idSegment) override;
};

class NotificationSegmentData : public SegmentBlock<NotificationSegmentData> {
 public:
  static constexpr const char* NOTIFICATIONS_CONFIG = "notifications_config";
  static constexpr const char* KEY = NOTIFICATIONS_CONFIG;

  struct NotificationConfig {
    bool isActive = false;
    // In seconds: one day is 24 * 60 * 60 = 86400. Left out, it reads 0, not a day.
    int comeBackSeconds = 0;
    template <class F>
    static void Declare(F& f) {
      f.field("isActive", &NotificationConfig::isActive).field("comeBackSeconds", &NotificationConfig::comeBackSeconds);
    }
  };
  using Config = NotificationConfig;
  Config config;

  void InitSegemnt(const SegmentData& dataDefault, int idSegment) override;
};

class StorySegmentData : public SegmentBlock<StorySegmentData> {
 public:
  static constexpr const char* STORY_CONFIG = "story_config";
  static constexpr const char* KEY = STORY_CONFIG;

  struct StoryConfig {
    bool is_video_x_reward = false;
    int num_x_reward = 0;
    bool is_come_home_when_can_build = false;
    template <class F>
    static void Declare(F& f) {
      f.field("is_video_x_reward", &StoryConfig::is_video_x_reward).field("num_x_reward", &StoryConfig::num_x_reward);
      f.field("is_come_home_when_can_build", &StoryConfig::is_come_home_when_can_build);
    }
  };
  using Config = StoryConfig;
  Config config;

  void InitSegemnt(const SegmentData& dataDefault, int idSegment) override;
};

class SuggetBuyerInGameSegmentData : public SegmentBlock<SuggetBuyerInGameSegmentData> {
 public:
  static constexpr const char* SUGGET_BUYER_CONFIG = "sugget_buyer_config";
  static constexpr const char* KEY = SUGGET_BUYER_CONFIG;

  struct SuggetBuyerInGameConfigModel {
    bool is_active = false;
    int level_unlock = 0;
    std::vector<int> suggets;
    int space_level_show_sugget = 0, num_sugget_in_day = 0;
    template <class F>
    static void Declare(F& f) {
      f.field("is_active", &SuggetBuyerInGameConfigModel::is_active);
      f.field("level_unlock", &SuggetBuyerInGameConfigModel::level_unlock);
      f.field("suggets", &SuggetBuyerInGameConfigModel::suggets);
      f.field("space_level_show_sugget", &SuggetBuyerInGameConfigModel::space_level_show_sugget);
      f.field("num_sugget_in_day", &SuggetBuyerInGameConfigModel::num_sugget_in_day);
    }
  };
  struct SuggetBuyerInGameConfig {
    // GetConfigType returns a reference to one of these members, so it stays valid as long as this
    // object does and shows later changes to it. Each place has its own switch and limits; a text
    // for suggetOnPopup alone leaves the other two inactive.
    SuggetBuyerInGameConfigModel suggetStartLevel, suggetEndLevel, suggetOnPopup;
    const SuggetBuyerInGameConfigModel& GetConfigType(TypePlaceSugget type) const;
    template <class F>
    static void Declare(F& f) {
      f.field("suggetStartLevel", &SuggetBuyerInGameConfig::suggetStartLevel);
      f.field("suggetEndLevel", &SuggetBuyerInGameConfig::suggetEndLevel);
      f.field("suggetOnPopup", &SuggetBuyerInGameConfig::suggetOnPopup);
    }
  };
  using Config = SuggetBuyerInGameConfig;
  Config config;

  void InitSegemnt(const SegmentData& dataDefault, int idSegment) override;
};

class SuggetBuyItemSegmentData : public SegmentBlock<SuggetBuyItemSegmentData> {
 public:
  static constexpr const char* SUGGET_BUY_ITEM_CONFIG = "sugget_buy_item_config";
  static constexpr const char* KEY = SUGGET_BUY_ITEM_CONFIG;

  struct SuggetBuyItemConfig {
    // An empty JSON object reads as no items, no way to buy and no discount.
    int amountItem = 0;
    bool isHasBuyVideo = false, isHasBuyCoin = false;
    float percentDiscount = 0;
    template <class F>
    static void Declare(F& f) {
      f.field("amountItem", &SuggetBuyItemConfig::amountItem).field("isHasBuyVideo", &SuggetBuyItemConfig::isHasBuyVideo);
      f.field("isHasBuyCoin", &SuggetBuyItemConfig::isHasBuyCoin);
      f.field("percentDiscount", &SuggetBuyItemConfig::percentDiscount);
    }
  };
  using Config = SuggetBuyItemConfig;
  Config config;

  void InitSegemnt(const SegmentData& dataDefault, int idSegment) override;
};
