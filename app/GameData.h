// The one game-data object: the catalogue (motorbikes, riders, suits, helmets,
// engine oils, tires), the campaign and the other races, the shop, event and
// balance tables, and the player's progress (balances, owned items and
// selections, stars, event states, limited packs, pending rewards and best
// times), loaded from and saved to the guarded store. It also keeps the live
// objects of the selected motorbike, rider, suit and helmet across scene
// loads. Published as GameData::instance during start-up.
//
// Load and save are in GameDataSave.cpp, the equipment in
// GameDataEquipment.cpp, the progress in GameDataProgress.cpp.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/EasyDataAsset.h"
#include "app/GameSetting.h"
#include "app/HelmetData.h"
#include "app/MotorbikeData.h"
#include "app/PerformanceData.h"
#include "app/RiderData.h"
#include "app/SuitData.h"
#include "app/TimeItemData.h"
#include "app/intItemData.h"
#include "core/StringBuilderTool.h"
#include "core/floatMinMax.h"
#include "core/intMinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Content.h"
#include "race/LeaderboardHelper.h"
#include "riding/ResultBoard.h"

class MotorbikeController;

class GameData : public EasyDataAsset<GameData> {
 public:
  // The live rider: its scene object, until the rider has a controller of its own.
  using Rider = engine::GameObject;

  enum class RaceType { Campaign = 0, WorldRecord = 1, Practice = 2 };
  enum class RaceRule { Free = 0, NPC = 1, TimeAttack = 2 };
  enum class EventCategory { All = 0, Purchase = 1, Upgrade = 2, Campaign = 3, Mileage = 4, Level = 5 };
  enum class EventState { None = 0, Reward = 1, Achieve = 2 };
  enum class EventTitleFormat { None = 0, ClassValue = 1, ValueClass = 2 };
  enum class EventCheck {
    None = 0,
    CampaignStar = 1,
    CampaignAmateurClear = 2,
    CampaignProClear = 3,
    CampaignChampionshipClear = 4,
    Mileage = 5,
    Level = 6
  };

  // ------------------------------------------------------------ owned items

  // An owned motorbike: its catalogue entry, mileage, the engine oil and tires
  // in it with the distance since each was changed, and four upgrade levels.
  class PurchaseMotorbike {
   public:
    int ID = -1;
    int dataIndex = -1;
    engine::Ref<MotorbikeData> data;
    int mileage = 0;
    int engineOilID = -1;
    engine::Ref<PerformanceData> engineOilData;
    int mileageAfterEngineOilChange = 0;
    int tireID = -1;
    engine::Ref<PerformanceData> tireData;
    int mileageAfterTireChange = 0;
    int upgradeSpeedLevel = 0, upgradeTorqueLevel = 0, upgradeCurveLevel = 0, upgradeBrakeLevel = 0;

    PurchaseMotorbike() = default;
    // A new bike: zero mileage and counters, upgrade levels 0.
    PurchaseMotorbike(const GameData& gameData, int ID, int engineOilID, int tireID);
    // Looks the catalogue entries up again for the current IDs.
    void Lookup(const GameData& gameData);

    // Share of the part's service life used, 0 (fresh) to 1 (worn out); 0
    // while the part is not in the catalogue.
    float useEngineOilRatio() const { return UseRatio(mileageAfterEngineOilChange, engineOilData.get()); }
    float engineOilConditionRatio() const { return 1 - useEngineOilRatio(); }
    float useTireRatio() const { return UseRatio(mileageAfterTireChange, tireData.get()); }
    float tireConditionRatio() const { return 1 - useTireRatio(); }

   private:
    static float UseRatio(int mileageAfterChange, const PerformanceData* part);
  };

  // An owned rider, suit or helmet: its catalogue ID and position.
  class PurchaseItem {
   public:
    int ID = -1;
    int dataIndex = -1;
  };
  class PurchaseRider : public PurchaseItem {};
  class PurchaseSuit : public PurchaseItem {};
  class PurchaseHelmet : public PurchaseItem {};

  // ------------------------------------------------------------------ races

  // One race; the race request holds a copy.
  class RaceData {
   public:
    std::string title;
    int level = 0;
    std::string class_;
    int helmet = 1;
    int star = 0;  // -1 locked, 0 open, 1 to 3 stars earned
    std::string mapName;
    RaceRule raceRule = RaceRule::NPC;
    int lapCount = 2;
    int playerCount = 10;  // PLAYER_MAX_COUNT
    std::string AIClass;
    float AILevel = -1;  // -1: not set

    void Copy(const RaceData& other) { *this = other; }

    template <class F>
    static void Declare(F& f) {
      f.field("title", &RaceData::title).field("level", &RaceData::level).field("class_", &RaceData::class_);
      f.field("helmet", &RaceData::helmet).field("star", &RaceData::star).field("mapName", &RaceData::mapName);
      f.field("raceRule", &RaceData::raceRule).field("lapCount", &RaceData::lapCount);
      f.field("playerCount", &RaceData::playerCount).field("AIClass", &RaceData::AIClass);
      f.field("AILevel", &RaceData::AILevel);
    }
  };

  class CampaignData : public RaceData {
   public:
    int rewardExperience = 0;
    int reward1PositionCoin = 0, reward2PositionCoin = 0, reward3PositionCoin = 0;
    int rewardElsePositionCoin = 0;
    int rewardClearCoin = 0;
    engine::Ref<engine::Object> icon;

    template <class F>
    static void Declare(F& f) {
      RaceData::Declare(f);
      f.field("rewardExperience", &CampaignData::rewardExperience);
      f.field("reward1PositionCoin", &CampaignData::reward1PositionCoin);
      f.field("reward2PositionCoin", &CampaignData::reward2PositionCoin);
      f.field("reward3PositionCoin", &CampaignData::reward3PositionCoin);
      f.field("rewardElsePositionCoin", &CampaignData::rewardElsePositionCoin);
      f.field("rewardClearCoin", &CampaignData::rewardClearCoin).field("icon", &CampaignData::icon);
    }
  };

  class WorldRecordData : public RaceData {
   public:
    bool newProduct = false;
    std::string googlePlayGamesID, appleGameCenterID;
    // Made for it at initialisation.
    std::shared_ptr<LeaderboardHelper::Leaderboard> leaderboard;

    const std::string& gameServiceID() const { return googlePlayGamesID; }

    template <class F>
    static void Declare(F& f) {
      RaceData::Declare(f);
      f.field("newProduct", &WorldRecordData::newProduct);
      f.field("googlePlayGamesID", &WorldRecordData::googlePlayGamesID);
      f.field("appleGameCenterID", &WorldRecordData::appleGameCenterID);
    }
  };

  class PracticeData : public RaceData {
   public:
    bool newProduct = false;

    template <class F>
    static void Declare(F& f) {
      RaceData::Declare(f);
      f.field("newProduct", &PracticeData::newProduct);
    }
  };

  // One class of the campaign: three tiers of races and their summaries.
  class CampaignGroupData {
   public:
    std::string class_;
    std::vector<engine::Ref<engine::Object>> images;
    std::vector<CampaignData> amateurs, pros, championships;
    bool isEnable = false;
    int starCount = 0, completeCount = 0;
    bool isAmateurEnable = false;
    int amateurStarCount = 0, amateurCompleteCount = 0;
    bool isProEnable = false;
    int proStarCount = 0, proCompleteCount = 0;
    bool isChampionshipEnable = false;
    int championshipStarCount = 0, championshipCompleteCount = 0;

    // Every summary counter from the races' stars.
    void Research();
    // isEnable alone: any race open.
    bool ResearchOnlyEnable();
    // isEnable and the enable flag of each tier with an open race.
    bool ResearchEnable();

    template <class F>
    static void Declare(F& f) {
      f.field("class_", &CampaignGroupData::class_).field("images", &CampaignGroupData::images);
      f.field("amateurs", &CampaignGroupData::amateurs).field("pros", &CampaignGroupData::pros);
      f.field("championships", &CampaignGroupData::championships);
    }
  };

  // Best times of one race name, each list ascending and at most LAP_TIME_MAX_COUNT long.
  class LapTimeData {
   public:
    using LapTime = ResultBoard::LapTime;
    std::vector<LapTime> totalLapTimes;  // whole races
    std::vector<LapTime> bestLapTimes;   // single laps

    // Position of the inserted copy (0: a new best), or -1 when it is not among the best.
    int PutTotalTime(const LapTime& time) { return Put(totalLapTimes, time); }
    int PutBestTime(const LapTime& time) { return Put(bestLapTimes, time); }
    // "83.52 85.1&40.77 41.02": the part of a stored line after the name.
    std::string ToSaveString() const;
    // Both lists from that text; both empty when a number does not read.
    void ParseSaveString(const std::string& text);

   private:
    static int Put(std::vector<LapTime>& list, const LapTime& time);
  };

  // ----------------------------------------------------------- shop tables

  class CoinData {
   public:
    std::string name, preshotSpriteName;
    int preshotSpriteSize = 0;
    bool advertise = false;
    int oil = 0;
    int takeCoin = 0;

    template <class F>
    static void Declare(F& f) {
      f.field("name", &CoinData::name).field("preshotSpriteName", &CoinData::preshotSpriteName);
      f.field("preshotSpriteSize", &CoinData::preshotSpriteSize).field("advertise", &CoinData::advertise);
      f.field("oil", &CoinData::oil).field("takeCoin", &CoinData::takeCoin);
    }
  };

  class PlayHelmetData {
   public:
    std::string name, preshotSpriteName;
    int preshotSpriteSize = 0;
    bool advertise = false;
    int oil = 0;
    int takeHelmet = 0;

    template <class F>
    static void Declare(F& f) {
      f.field("name", &PlayHelmetData::name).field("preshotSpriteName", &PlayHelmetData::preshotSpriteName);
      f.field("preshotSpriteSize", &PlayHelmetData::preshotSpriteSize);
      f.field("advertise", &PlayHelmetData::advertise).field("oil", &PlayHelmetData::oil);
      f.field("takeHelmet", &PlayHelmetData::takeHelmet);
    }
  };

  // An oil pack; a limited one (maxTry other than -1) can be taken maxTry times.
  class OilData {
   public:
    static constexpr int MAX_TRY_LIMIT = 9;  // tries are saved as one digit
    std::string name;
    intMinMax level;  // levels it is offered at; a minimum of 0 offers it at every level
    engine::Color frameColor = engine::Color::white();
    bool specialBadge = false;
    std::string preshotSpriteName;
    int preshotSpriteSize = 0;
    std::string title, contents;
    bool advertise = false;
    int takeOil = 0;
    int maxTry = -1;  // -1: unlimited
    int try_ = 0;     // tries left
    std::string googleInappBillingItem, appleInappPurchaseItem;
    std::string IGAWorksAdbrixBuyName, IGAWorksAdbrixRetentionName;
    Platform platform = Platform::All;

    // The store product of the pack; none in this build.
    const void* inappPurchaseItem() const { return nullptr; }

    template <class F>
    static void Declare(F& f) {
      f.field("name", &OilData::name).field("level", &OilData::level).field("frameColor", &OilData::frameColor);
      f.field("specialBadge", &OilData::specialBadge).field("preshotSpriteName", &OilData::preshotSpriteName);
      f.field("preshotSpriteSize", &OilData::preshotSpriteSize).field("title", &OilData::title);
      f.field("contents", &OilData::contents).field("advertise", &OilData::advertise);
      f.field("takeOil", &OilData::takeOil).field("maxTry", &OilData::maxTry);
      f.field("googleInappBillingItem", &OilData::googleInappBillingItem);
      f.field("appleInappPurchaseItem", &OilData::appleInappPurchaseItem);
      f.field("IGAWorksAdbrixBuyName", &OilData::IGAWorksAdbrixBuyName);
      f.field("IGAWorksAdbrixRetentionName", &OilData::IGAWorksAdbrixRetentionName);
      f.field("platform", &OilData::platform);
    }
  };

  class UpgradePieceData {
   public:
    std::string name, preshotSpriteName;
    engine::Color preshotSpriteColor = engine::Color::white();
    std::string contents;
    intMinMax upgradePiece;
    bool advertise = false;
    int coin = 1;
    int oil = 1;

    template <class F>
    static void Declare(F& f) {
      f.field("name", &UpgradePieceData::name).field("preshotSpriteName", &UpgradePieceData::preshotSpriteName);
      f.field("preshotSpriteColor", &UpgradePieceData::preshotSpriteColor);
      f.field("contents", &UpgradePieceData::contents).field("upgradePiece", &UpgradePieceData::upgradePiece);
      f.field("advertise", &UpgradePieceData::advertise).field("coin", &UpgradePieceData::coin);
      f.field("oil", &UpgradePieceData::oil);
    }
  };

  // The store prices of one language.
  class InappPurchaseData {
   public:
    class ItemPrice {
     public:
      std::string item, price;
      template <class F>
      static void Declare(F& f) {
        f.field("item", &ItemPrice::item).field("price", &ItemPrice::price);
      }
    };
    std::string language;
    std::vector<ItemPrice> itemPrices;

    // The price text of the first row of that item, or null.
    const std::string* GetPrice(const std::string& item) const;

    template <class F>
    static void Declare(F& f) {
      f.field("language", &InappPurchaseData::language).field("itemPrices", &InappPurchaseData::itemPrices);
    }
  };

  // One language the game offers: its platform name, the text of the language
  // list, the speed unit it brings and its help address.
  struct LocalizeData {
    std::string language;
    std::string showText;
    GameSetting::SpeedUnit speedUnit = GameSetting::SpeedUnit::KPH;
    std::string helpMailURL;

    template <class F>
    static void Declare(F& f) {
      f.field("language", &LocalizeData::language).field("showText", &LocalizeData::showText);
      f.field("speedUnit", &LocalizeData::speedUnit).field("helpMailURL", &LocalizeData::helpMailURL);
    }
  };

  // ------------------------------------------------------- balance tables

  // The upgrade range of one class.
  class MotorbikeUpgradeSetupData {
   public:
    std::string class_;
    float beginSpeed = 0, endSpeed = 0, beginTorque = 0, endTorque = 0;
    float beginCurve = 0, endCurve = 0, beginBrake = 0, endBrake = 0;

    float diffSpeed() const { return endSpeed - beginSpeed; }
    float diffTorque() const { return endTorque - beginTorque; }
    float diffCurve() const { return endCurve - beginCurve; }
    float diffBrake() const { return endBrake - beginBrake; }

    template <class F>
    static void Declare(F& f) {
      f.field("class_", &MotorbikeUpgradeSetupData::class_);
      f.field("beginSpeed", &MotorbikeUpgradeSetupData::beginSpeed);
      f.field("endSpeed", &MotorbikeUpgradeSetupData::endSpeed);
      f.field("beginTorque", &MotorbikeUpgradeSetupData::beginTorque);
      f.field("endTorque", &MotorbikeUpgradeSetupData::endTorque);
      f.field("beginCurve", &MotorbikeUpgradeSetupData::beginCurve);
      f.field("endCurve", &MotorbikeUpgradeSetupData::endCurve);
      f.field("beginBrake", &MotorbikeUpgradeSetupData::beginBrake);
      f.field("endBrake", &MotorbikeUpgradeSetupData::endBrake);
    }
  };

  // A weaker motorbike races at a faster game time scale.
  class GameSpeedData {
   public:
    floatMinMax torqueRange;
    float maxTimeScale = 1;

    // 1 at or above torqueRange.max, rising to maxTimeScale at torqueRange.min;
    // never below 1, and 1 for an empty range.
    float GetTimeScale(float torque) const;

    template <class F>
    static void Declare(F& f) {
      f.field("torqueRange", &GameSpeedData::torqueRange).field("maxTimeScale", &GameSpeedData::maxTimeScale);
    }
  };

  // A computer rider's rubber band while ahead of or behind the player: the
  // offsets apply fully alongside the player and fade out at `distance`.
  class AIFollowData {
   public:
    float distance = 0;  // metres
    float offsetRatio = 0;
    float topSpeedOffset = 0, torqueOffset = 0, curveResistanceOffset = 0, brakeTorqueOffset = 0;

    template <class F>
    static void Declare(F& f) {
      f.field("distance", &AIFollowData::distance).field("offsetRatio", &AIFollowData::offsetRatio);
      f.field("topSpeedOffset", &AIFollowData::topSpeedOffset).field("torqueOffset", &AIFollowData::torqueOffset);
      f.field("curveResistanceOffset", &AIFollowData::curveResistanceOffset);
      f.field("brakeTorqueOffset", &AIFollowData::brakeTorqueOffset);
    }
  };

  // The computer riders' tuning on one map.
  class MapAIBalanceData {
   public:
    std::string mapName;
    float cornerTopSpeedOffset = 0, topSpeedOffset = 0, torqueOffset = 0;
    float curveResistanceOffset = 0, brakeTorqueOffset = 0;
    bool customAIFollowData = false;  // use the two follow settings below
    AIFollowData AIFollowFrontData, AIFollowBackwardData;

    template <class F>
    static void Declare(F& f) {
      f.field("mapName", &MapAIBalanceData::mapName);
      f.field("cornerTopSpeedOffset", &MapAIBalanceData::cornerTopSpeedOffset);
      f.field("topSpeedOffset", &MapAIBalanceData::topSpeedOffset);
      f.field("torqueOffset", &MapAIBalanceData::torqueOffset);
      f.field("curveResistanceOffset", &MapAIBalanceData::curveResistanceOffset);
      f.field("brakeTorqueOffset", &MapAIBalanceData::brakeTorqueOffset);
      f.field("customAIFollowData", &MapAIBalanceData::customAIFollowData);
      f.field("AIFollowFrontData", &MapAIBalanceData::AIFollowFrontData);
      f.field("AIFollowBackwardData", &MapAIBalanceData::AIFollowBackwardData);
    }
  };

  // The range a computer rider's upgrade values are drawn from, by start position.
  class MapAIPositionBalanceData {
   public:
    std::string name;
    floatMinMax upgrade;

    template <class F>
    static void Declare(F& f) {
      f.field("name", &MapAIPositionBalanceData::name).field("upgrade", &MapAIPositionBalanceData::upgrade);
    }
  };

  class PracticeRewardData {
   public:
    int experience = 0, coin = 0;
    intMinMax upgradePiece;
    int newRecordExperience = 0, newRecordCoin = 0;
    intMinMax newRecordUpgradePiece;

    template <class F>
    static void Declare(F& f) {
      f.field("experience", &PracticeRewardData::experience).field("coin", &PracticeRewardData::coin);
      f.field("upgradePiece", &PracticeRewardData::upgradePiece);
      f.field("newRecordExperience", &PracticeRewardData::newRecordExperience);
      f.field("newRecordCoin", &PracticeRewardData::newRecordCoin);
      f.field("newRecordUpgradePiece", &PracticeRewardData::newRecordUpgradePiece);
    }
  };

  class WorldRecordRewardData {
   public:
    std::string name;
    intMinMax rank;  // leaderboard ranks of the row
    int oil = 0;

    template <class F>
    static void Declare(F& f) {
      f.field("name", &WorldRecordRewardData::name).field("rank", &WorldRecordRewardData::rank);
      f.field("oil", &WorldRecordRewardData::oil);
    }
  };

  // The oil bag: 100 entries of 1 to 5 oil in a random arrangement.
  class CampaignETCRewardData {
   public:
    static constexpr int OIL_COUNT = 100;
    intMinMax oil{1, 5};
    std::array<int, OIL_COUNT> oils{};

    int randomOil() const;

    template <class F>
    static void Declare(F& f) {
      f.field("oil", &CampaignETCRewardData::oil);
    }
  };

  // An event: an achievement with a reward.
  class EventData {
   public:
    std::string name;
    int index = 0;
    EventCategory category = EventCategory::All;
    EventState state = EventState::None;
    std::string title;
    EventTitleFormat titleFormat = EventTitleFormat::None;
    EventCheck check = EventCheck::None;
    std::string class_;
    int value = 0;
    int rewardCoin = 0, rewardOil = 0;
    std::string googlePlayGamesID, appleGameCenterID;
    float complete = 0;  // progress 0..1; not saved

    const std::string& gameServiceID() const { return googlePlayGamesID; }
    // The translated title, with the class and the value in it when it asks for them.
    std::string localizeTitle() const;

    template <class F>
    static void Declare(F& f) {
      f.field("name", &EventData::name).field("index", &EventData::index).field("category", &EventData::category);
      f.field("title", &EventData::title).field("titleFormat", &EventData::titleFormat);
      f.field("check", &EventData::check).field("class_", &EventData::class_).field("value", &EventData::value);
      f.field("rewardCoin", &EventData::rewardCoin).field("rewardOil", &EventData::rewardOil);
      f.field("googlePlayGamesID", &EventData::googlePlayGamesID);
      f.field("appleGameCenterID", &EventData::appleGameCenterID);
    }
  };

  // ------------------------------------------------------ class-level values

  static inline const std::string ASSET_PATH = "Prefab/Manager/GameData";
  static inline const std::string PLAYER_PREFS_CATEGORY = "GameData";
  static constexpr int MAX_MILEAGE = 2000000000;
  static constexpr int LAP_TIME_MAX_COUNT = 10;
  static constexpr int PLAYER_MAX_COUNT = 10;
  static constexpr int GET_RANDOM_UPGRADE_PIECES_ONE_TIME_ADD_LIMIT = 10;

  static inline engine::Ref<GameData> instance;
  // `instance` once published, else the one of the application root's data
  // container; null when neither exists.
  static GameData* Current();
  static void AllocInstance(GameData* object) { instance = object; }

  // The signed-in user's id; setting it rebuilds the category prefix.
  static const std::string& ID() { return _ID; }
  static void set_ID(const std::string& value);
  // "[" + (ID + "." when ID is not empty) + "GameData] ": the guarded store's
  // category of every game-data key and saved item.
  static const std::string& playerPrefsCategory() { return _playerPrefsCategory; }

  std::string userName = "Guest";
  engine::Ref<engine::Object> userImage;
  // Kept in the file-backed store; made from the device's id on first read.
  const std::string& deviceUniqueID();

  // ------------------------------------------------------ authored content

  std::string version = "0.0.0";
  int versionCode = 0;
  std::string note;
  bool viewDefaultInspector = false, setupView = false;
  float baseSpeedPointDiv = 150, baseTorquePointDiv = 20, baseCurvePointDiv = 50, baseBrakePointDiv = 20;

  std::vector<engine::Ref<MotorbikeData>> motorbikeDatas;
  std::vector<engine::Ref<RiderData>> riderDatas;
  std::vector<engine::Ref<SuitData>> suitDatas;
  std::vector<engine::Ref<HelmetData>> helmetDatas;
  std::vector<engine::Ref<PerformanceData>> engineOilDatas;
  std::vector<engine::Ref<PerformanceData>> tireDatas;

  // Balances, in the order they are initialised, loaded and saved.
  intItemData level, experience;
  std::vector<int> levelExperienceDatas;  // entry n: experience to pass from level n to n + 1
  intItemData coin, oil;
  TimeItemData helmet;
  intItemData mileage;
  intItemData upgradeSpeedPiece, upgradeTorquePiece, upgradeCurvePiece, upgradeBrakePiece;
  TimeItemData worldRecord;
  bool removeAdvertise = false;
  TimeItemData oil_UpgradePieceAdvertise, helmetAdvertise, engineOilAdvertise, iOS_engineOilAdvertise;
  TimeItemData tireAdvertise, iOS_tireAdvertise, worldRecordAdvertise;

  int DEFAULT_MOTORBIKE_ID = 0, DEFAULT_ENGINE_OIL_ID = 0, DEFAULT_TIRE_ID = 0;
  int DEFAULT_RIDER_ID = 0, DEFAULT_SUIT_ID = 0, DEFAULT_HELMET_ID = 0;

  std::vector<CampaignGroupData> campaignGroupDatas;  // by class number
  std::vector<EventData> eventDatas;
  std::vector<CoinData> coinDatas;
  std::vector<OilData> oilDatas;
  std::vector<PlayHelmetData> playHelmetDatas;
  std::vector<UpgradePieceData> upgradePieceDatas, iOS_upgradePieceDatas;
  std::vector<InappPurchaseData> googleInappBillingDatas, appleInappPurchaseDatas;
  InappPurchaseData inappPurchaseData;
  std::vector<LocalizeData> localizeDatas;
  std::vector<std::string> countrys;
  std::vector<MotorbikeUpgradeSetupData> motorbikeUpgradeSetupDatas;
  GameSpeedData gameSpeedData;
  std::vector<MapAIBalanceData> mapAIBalanceDatas;
  std::vector<MapAIPositionBalanceData> mapAIPositionBalanceDatas;
  std::vector<PracticeData> practiceDatas;
  PracticeRewardData practiceRewardData;
  std::vector<WorldRecordData> worldRecordDatas;
  std::vector<WorldRecordRewardData> worldRecordRewardDatas;
  CampaignETCRewardData campaignETCRewardData;

  std::string androidMarketURL, iOSMarketURL, defaultHelpMailURL, defaultPrivacyPolicyURL, defaultFacebookURL;
  // The text font the language setting hands to the translation table.
  engine::Ref<engine::Object> defaultFont;
  GameSetting::SpeedUnit defaultSpeedUnit = GameSetting::SpeedUnit::KPH;

  template <class F>
  static void Declare(F& f) {
    f.field("version", &GameData::version).field("versionCode", &GameData::versionCode);
    f.field("note", &GameData::note).field("viewDefaultInspector", &GameData::viewDefaultInspector);
    f.field("setupView", &GameData::setupView).field("baseSpeedPointDiv", &GameData::baseSpeedPointDiv);
    f.field("baseTorquePointDiv", &GameData::baseTorquePointDiv);
    f.field("baseCurvePointDiv", &GameData::baseCurvePointDiv);
    f.field("baseBrakePointDiv", &GameData::baseBrakePointDiv);
    f.field("motorbikeDatas", &GameData::motorbikeDatas).field("riderDatas", &GameData::riderDatas);
    f.field("suitDatas", &GameData::suitDatas).field("helmetDatas", &GameData::helmetDatas);
    f.field("engineOilDatas", &GameData::engineOilDatas).field("tireDatas", &GameData::tireDatas);
    f.field("level", &GameData::level).field("experience", &GameData::experience);
    f.field("levelExperienceDatas", &GameData::levelExperienceDatas);
    f.field("coin", &GameData::coin).field("oil", &GameData::oil).field("helmet", &GameData::helmet);
    f.field("mileage", &GameData::mileage).field("upgradeSpeedPiece", &GameData::upgradeSpeedPiece);
    f.field("upgradeTorquePiece", &GameData::upgradeTorquePiece);
    f.field("upgradeCurvePiece", &GameData::upgradeCurvePiece);
    f.field("upgradeBrakePiece", &GameData::upgradeBrakePiece).field("worldRecord", &GameData::worldRecord);
    f.field("oil_UpgradePieceAdvertise", &GameData::oil_UpgradePieceAdvertise);
    f.field("helmetAdvertise", &GameData::helmetAdvertise);
    f.field("engineOilAdvertise", &GameData::engineOilAdvertise);
    f.field("iOS_engineOilAdvertise", &GameData::iOS_engineOilAdvertise);
    f.field("tireAdvertise", &GameData::tireAdvertise).field("iOS_tireAdvertise", &GameData::iOS_tireAdvertise);
    f.field("worldRecordAdvertise", &GameData::worldRecordAdvertise);
    f.field("DEFAULT_MOTORBIKE_ID", &GameData::DEFAULT_MOTORBIKE_ID);
    f.field("DEFAULT_ENGINE_OIL_ID", &GameData::DEFAULT_ENGINE_OIL_ID);
    f.field("DEFAULT_TIRE_ID", &GameData::DEFAULT_TIRE_ID).field("DEFAULT_RIDER_ID", &GameData::DEFAULT_RIDER_ID);
    f.field("DEFAULT_SUIT_ID", &GameData::DEFAULT_SUIT_ID).field("DEFAULT_HELMET_ID", &GameData::DEFAULT_HELMET_ID);
    f.field("campaignGroupDatas", &GameData::campaignGroupDatas).field("eventDatas", &GameData::eventDatas);
    f.field("coinDatas", &GameData::coinDatas).field("oilDatas", &GameData::oilDatas);
    f.field("playHelmetDatas", &GameData::playHelmetDatas).field("upgradePieceDatas", &GameData::upgradePieceDatas);
    f.field("iOS_upgradePieceDatas", &GameData::iOS_upgradePieceDatas);
    f.field("googleInappBillingDatas", &GameData::googleInappBillingDatas);
    f.field("appleInappPurchaseDatas", &GameData::appleInappPurchaseDatas);
    f.field("inappPurchaseData", &GameData::inappPurchaseData).field("localizeDatas", &GameData::localizeDatas);
    f.field("countrys", &GameData::countrys);
    f.field("motorbikeUpgradeSetupDatas", &GameData::motorbikeUpgradeSetupDatas);
    f.field("gameSpeedData", &GameData::gameSpeedData).field("mapAIBalanceDatas", &GameData::mapAIBalanceDatas);
    f.field("mapAIPositionBalanceDatas", &GameData::mapAIPositionBalanceDatas);
    f.field("practiceDatas", &GameData::practiceDatas).field("practiceRewardData", &GameData::practiceRewardData);
    f.field("worldRecordDatas", &GameData::worldRecordDatas);
    f.field("worldRecordRewardDatas", &GameData::worldRecordRewardDatas);
    f.field("campaignETCRewardData", &GameData::campaignETCRewardData);
    f.field("androidMarketURL", &GameData::androidMarketURL).field("iOSMarketURL", &GameData::iOSMarketURL);
    f.field("defaultHelpMailURL", &GameData::defaultHelpMailURL);
    f.field("defaultPrivacyPolicyURL", &GameData::defaultPrivacyPolicyURL);
    f.field("defaultFacebookURL", &GameData::defaultFacebookURL);
    f.field("defaultFont", &GameData::defaultFont).field("defaultSpeedUnit", &GameData::defaultSpeedUnit);
  }

  // Checks the authored tables once they are read (see GameData.cpp).
  void OnEnable() override;
  // Refuses balance-table numbers that would hang a draw, divide by zero or
  // throw the race off; each is logged with `source` and its member, its default used.
  void CheckBalanceTables(const std::string& source);

  // ---------------------------------------------------- owned and selected

  // Owned items that left the catalogue stay in the lists (index -1); a stored
  // list is read with at most this many more entries than the catalogue has.
  static constexpr int MAX_KEPT_MISSING_ITEMS = 32;
  std::vector<PurchaseMotorbike> purchaseMotorbikes;  // in the order bought
  std::vector<PurchaseRider> purchaseRiders;           // by catalogue position
  std::vector<PurchaseSuit> purchaseSuits;
  std::vector<PurchaseHelmet> purchaseHelmets;

  int selectPurchaseMotorbikeIndex() const { return _selectPurchaseMotorbikeIndex; }
  int selectPurchaseRiderIndex() const { return _selectPurchaseRiderIndex; }
  int selectPurchaseSuitIndex() const { return _selectPurchaseSuitIndex; }
  int selectPurchaseHelmetIndex() const { return _selectPurchaseHelmetIndex; }
  // Always rebuilds the live motorbike, also for the index already selected.
  void set_selectPurchaseMotorbikeIndex(int index);
  // An unchanged index does nothing.
  void set_selectPurchaseRiderIndex(int index);
  void set_selectPurchaseSuitIndex(int index);
  void set_selectPurchaseHelmetIndex(int index);
  // The selected entries, or null.
  PurchaseMotorbike* selectPurchaseMotorbike();
  const PurchaseRider* selectPurchaseRider() const;
  const PurchaseSuit* selectPurchaseSuit() const;
  const PurchaseHelmet* selectPurchaseHelmet() const;
  // Sets the selected motorbike entry alone: its index, without the live object.
  void SetPurchaseMotorbike(const PurchaseMotorbike* entry);
  // The index of the first owned motorbike with that ID (-1 when none), without the live object.
  void Set_selectPurchaseMotorbikeIndex(int ID);

  // The live objects of the selection, kept across scene loads.
  engine::Ref<MotorbikeController> selectMotorbike;
  engine::Ref<Rider> selectRider;
  engine::Ref<engine::GameObject> selectSuit;  // the suit's template object itself
  engine::Ref<engine::GameObject> selectHelmet;

  // --------------------------------------------------------- other progress

  std::vector<EventData*> showRewardEventDatas;
  int rewardEventCount = 0;
  int achieveEventCount = 0;
  // Reward kind ("coin", "oil", "helmet") to amount, promised and not yet paid.
  std::map<std::string, int> notifyRewardDatas;
  bool readNotifyReward = false;
  std::map<std::string, LapTimeData> lapTimeDatas;
  bool loaded() const { return _load; }

  // ------------------------------------------------------------- lookups

  // Any change record of the balances other than the mileage is not 0.
  bool isDifferent() const;
  int GetMotorbikeDataIndex(int ID) const { return IndexOf(motorbikeDatas, ID); }
  int GetRiderDataIndex(int ID) const { return IndexOf(riderDatas, ID); }
  int GetSuitDataIndex(int ID) const { return IndexOf(suitDatas, ID); }
  int GetHelmetDataIndex(int ID) const { return IndexOf(helmetDatas, ID); }
  int GetEngineOilDataIndex(int ID) const { return IndexOf(engineOilDatas, ID); }
  int GetTireDataIndex(int ID) const { return IndexOf(tireDatas, ID); }
  MotorbikeData* GetMotorbikeData(int ID) const { return At(motorbikeDatas, GetMotorbikeDataIndex(ID)); }
  PerformanceData* GetEngineOilData(int ID) const { return At(engineOilDatas, GetEngineOilDataIndex(ID)); }
  PerformanceData* GetTireData(int ID) const { return At(tireDatas, GetTireDataIndex(ID)); }
  static int GetEngineOilSubDataIndex(const MotorbikeData& motorbike, int ID);
  static int GetTireSubDataIndex(const MotorbikeData& motorbike, int ID);
  const MotorbikeUpgradeSetupData* GetMotorbikeUpgradeSetupData(const std::string& class_) const;
  const MapAIBalanceData* GetMapAIBalanceData(const std::string& mapName) const;
  // Positions beyond the table take its last row; null for an empty table.
  const MapAIPositionBalanceData* GetMapAIPositionBalanceData(int position) const;
  // One more than the highest ID of the table (-1 entries ignored), 0 for an empty one.
  int newMotorbikeID() const { return NewID(motorbikeDatas); }
  int newRiderID() const { return NewID(riderDatas); }
  int newSuitID() const { return NewID(suitDatas); }
  int newHelmetID() const { return NewID(platformHelmetDatas); }
  int newEngineOilID() const { return NewID(engineOilDatas); }
  int newTireID() const { return NewID(tireDatas); }
  bool isNewMotorbikeProduct() const { return AnyNew(motorbikeDatas); }
  bool isNewRiderProduct() const { return AnyNew(riderDatas); }
  bool isNewSuitProduct() const { return AnyNew(suitDatas); }
  bool isNewHelmetProduct() const { return AnyNew(platformHelmetDatas); }
  // Every campaign race in the order the stars are stored in: group by group,
  // the amateurs, then the pros, then the championships.
  template <class F>
  void ForEachCampaignRace(F&& fn) {
    for (CampaignGroupData& g : campaignGroupDatas)
      for (auto* tier : {&g.amateurs, &g.pros, &g.championships})
        for (CampaignData& race : *tier) fn(race);
  }
  template <class F>
  void ForEachCampaignRace(F&& fn) const {
    for (const CampaignGroupData& g : campaignGroupDatas)
      for (const auto* tier : {&g.amateurs, &g.pros, &g.championships})
        for (const CampaignData& race : *tier) fn(race);
  }
  // The highest group with a race that is not locked, -1 when none.
  int lastOpenCampaignGroupIndex();
  static int GetLastOpenCampaignIndex(const std::vector<CampaignData>& races);
  // The record of that name, created empty when missing.
  LapTimeData& GetLapTimeData(const std::string& name);
  // "Campaign - ", "WorldRecord - " or "Practice - " + the map's name.
  LapTimeData& GetLapTimeData(RaceType raceType, const std::string& mapName);

  // Class letters: C 0, B 1, A 2, S 3, SS 4; anything else counts as C.
  static int ClassToInt(const std::string& class_);
  static std::string IntToClass(int n);
  static int ClassCompareTo(const std::string& a, const std::string& b);

  // Localisation and links.
  std::string systemLanguage() const;
  const LocalizeData* SetLocalize(const std::string& language);
  const LocalizeData* localizeData() const;
  GameSetting::SpeedUnit speedUnit() const;
  const std::string& helpMailURL() const;
  const std::string& marketURL() const { return androidMarketURL; }
  const std::string& privacyPolicyURL() const { return defaultPrivacyPolicyURL; }
  const std::string& facebookURL() const { return defaultFacebookURL; }
  std::string version_versionCode() const;
  // The country of the platform's language, "World" for the others.
  std::string systemCountry() const;
  static std::string CountryOfLanguage(const std::string& language);
  // The store prices of this build: none.
  const void* removeAdvertiseInappPurchaseItem() const { return nullptr; }
  const std::vector<InappPurchaseData>* inappPurchaseDatas() const { return nullptr; }
  const InappPurchaseData* SetInappPurchase(const std::string&) const { return nullptr; }
  std::string removeAdvertiseInappPurchasePrice() const;

  // Shop lists, rebuilt on demand.
  std::vector<const CoinData*> showCoinDatas;
  std::vector<OilData*> showOilDatas;
  std::vector<engine::Ref<HelmetData>> platformHelmetDatas;
  void BuildShowCoinDatas();
  void BuildShowOilDatas();
  void BuildPlatformHelmetDatas();
  // One try of a limited pack (not of an advert pack).
  static void TakeOil(OilData& pack);
  float GetTimeScale(float torque) const { return gameSpeedData.GetTimeScale(torque); }

  // ------------------------------------------------------- load and save

  // Fresh-game defaults; with destroy the live rider and helmet go too.
  void Initialize(bool destroy);
  // Defaults, then everything stored.
  void Load();
  // Everything in one save transaction; nothing before Load.
  void Save();
  void SaveRemoveAdvertise();
  void SavePurchaseMotorbikes();
  void SaveSelectPurchaseMotorbikeIndex();
  void SavePurchaseRiders();
  void SaveSelectPurchaseRiderIndex();
  void SavePurchaseSuits();
  void SaveSelectPurchaseSuitIndex();
  void SavePurchaseHelmets();
  void SaveSelectPurchaseHelmetIndex();
  void SaveNotifyReward();
  void SaveOil();
  void SaveEvent();
  void SaveCampaign();
  void SaveLapTime();
  // Saves when asked, hides the live objects and reloads the start scene.
  void Restart(bool initializeSkip, bool logout, bool saveAll);
  // A fresh game: the game's own stored keys are deleted.
  void ResetFactory();

  // ------------------------------------------------------------ equipment

  MotorbikeController* CreateMotorbike(int ID, int tireID);
  MotorbikeController* CreateMotorbike(int ID);
  engine::GameObject* CreateTire(int ID) const;
  engine::GameObject* CreateSuit(int ID) const;
  engine::GameObject* CreateEngineOil(int ID) const;
  engine::GameObject* CreateHelmet(int ID) const;
  Rider* CreateRider(int ID) const;
  Rider* CreateRider(int riderID, int suitID, int helmetID) const;
  static void SetTireToMotorbike(MotorbikeController* motorbike, engine::GameObject* tire);
  static void SetSuitToRider(Rider* rider, engine::GameObject* suit);
  static void SetHelmetToRider(Rider* rider, engine::GameObject* helmet);
  MotorbikeController* CreateRandomMotorbike(const std::string& class_ = "");
  Rider* CreateRandomRiderSuitHelmet() const;
  PerformanceData* GetBestEngineOil(const std::string& class_) const { return Best(engineOilDatas, class_); }
  PerformanceData* GetBestTire(const std::string& class_) const { return Best(tireDatas, class_); }
  Rider* CreateRandomRider() const;
  engine::GameObject* CreateRandomSuit() const;
  engine::GameObject* CreateRandomHelmet() const;
  engine::GameObject* CreateRandomTire(const MotorbikeData& motorbike) const;
  engine::GameObject* CreateRandomEngineOil(const std::string& class_) const;
  // Each returns the position of the last owned entry of that ID and saves the
  // list with the selection in one save transaction, so a purchase that pays
  // inside an outer transaction reaches the file with its item.
  int AddPurchaseMotorbike(int ID, int engineOilID, int tireID);
  int AddPurchaseRider(int ID);
  int AddPurchaseSuit(int ID);
  int AddPurchaseHelmet(int ID);
  bool ContainsPurchaseMotorbike(int ID) const;
  bool ContainsPurchaseRider(int ID) const { return Contains(purchaseRiders, ID); }
  bool ContainsPurchaseSuit(int ID) const { return Contains(purchaseSuits, ID); }
  bool ContainsPurchaseHelmet(int ID) const { return Contains(purchaseHelmets, ID); }
  // The selected motorbike's level += n, kept within 0 .. its upgrade levels; saved.
  void AddUpgradeSpeedLevel(int n) { AddUpgradeLevel(&PurchaseMotorbike::upgradeSpeedLevel, n); }
  void AddUpgradeTorqueLevel(int n) { AddUpgradeLevel(&PurchaseMotorbike::upgradeTorqueLevel, n); }
  void AddUpgradeCurveLevel(int n) { AddUpgradeLevel(&PurchaseMotorbike::upgradeCurveLevel, n); }
  void AddUpgradeBrakeLevel(int n) { AddUpgradeLevel(&PurchaseMotorbike::upgradeBrakeLevel, n); }

  // ------------------------------------------------------------- progress

  // Experience, then as many levels as it passes, in one save transaction.
  void AddExperience(int value);
  // The total and the selected bike's counters, each at most the ceiling
  // (raised by the race's provisional charge when `penalty` is set).
  void AddMileage(int value, bool penalty);
  void ResetDifferent();
  void ResearchCampaign();
  void ResearchEvent();
  void SetRewardEvent(const std::string& name);
  // True when a comes first: Reward, then None, then Achieve; then more
  // progress; then the smaller index.
  static bool SortEventDatas(const EventData& a, const EventData& b);
  bool isHaveNotifyReward() const { return !notifyRewardDatas.empty(); }
  // Pays the first pending reward; false (and it is dropped) when it cannot be paid.
  bool ProcessNotifyReward(std::string& picture, int& amount);
  void UnlockCampaign();
  void ResetWorldRecord();
  // Adds `count` pieces over the four kinds (speed, torque, curve, brake) in draws of at most 10.
  static void GetRandomUpgradePieces(int count, std::array<int, 4>& pieces);
  // Three 5s, seven 4s, twenty 3s, thirty 2s and forty 1s in a random arrangement.
  void RefillOilBag();

 private:
  template <class T>
  static int IndexOf(const std::vector<engine::Ref<T>>& table, int ID) {
    for (size_t i = 0; i < table.size(); ++i)
      if (table[i] && table[i]->ID == ID) return static_cast<int>(i);
    return -1;
  }
  template <class T>
  static T* At(const std::vector<engine::Ref<T>>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<size_t>(index)].get() : nullptr;
  }
  template <class T>
  static int NewID(const std::vector<engine::Ref<T>>& table) {
    int id = -1;
    for (const auto& e : table)
      if (e && e->ID != -1 && e->ID > id) id = e->ID;
    return id + 1;
  }
  template <class T>
  static bool AnyNew(const std::vector<engine::Ref<T>>& table) {
    for (const auto& e : table)
      if (e && e->newProduct) return true;
    return false;
  }
  template <class T>
  static bool Contains(const std::vector<T>& list, int ID) {
    for (const auto& e : list)
      if (e.ID == ID) return true;
    return false;
  }
  static PerformanceData* Best(const std::vector<engine::Ref<PerformanceData>>& table, const std::string& class_);
  void AddUpgradeLevel(int PurchaseMotorbike::*level, int n);
  // Appends, sorts by catalogue position and moves `selected` with its entry;
  // the position of the last entry of that ID.
  template <class T>
  int AddPurchaseItem(std::vector<T>& list, int ID, int dataIndex, int& selected, void (GameData::*saveList)(),
                      void (GameData::*saveIndex)());
  const LocalizeData* FindLocalize(const std::string& language) const;
  // The draw of the class walk: every motorbike (or oil) of the class lowers n by one.
  template <class T>
  static T* ClassWalk(const std::vector<engine::Ref<T>>& table, const std::string& class_);
  void DeactivateLiveObjects();
  void ReloadStartScene();

  static inline std::string _ID;
  static inline std::string _playerPrefsCategory = "[GameData] ";
  std::string _deviceUniqueID;
  int _selectPurchaseMotorbikeIndex = -1;
  int _selectPurchaseRiderIndex = -1;
  int _selectPurchaseSuitIndex = -1;
  int _selectPurchaseHelmetIndex = -1;
  int _localizeDataIndex = -1;
  bool _load = false;
  StringBuilderTool::Builder _sb;  // the lap-time text
};
