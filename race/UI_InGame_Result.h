// The race result screen, opened by the HUD when the player's last lap is
// counted. It settles the race into the game data in one save transaction
// (campaign stars, unlocks and experience; practice best times, experience,
// coins and pieces; world-record oil) together with the race's mileage,
// hands the player's bike to a computer rider so it rides on behind the
// screens, fades to the finish camera and music, cycles the race cameras,
// builds its reward and record pages and then opens the finish popup.
// Published in `instance` while it lives.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITweener.h"
#include "race/LeaderboardHelper.h"
#include "race/RewardBoard.h"
#include "race/UI_Race_WorldRecordRecordUILinker.h"
#include "ui/UI_BasicMonitor.h"

class AudioObject;
class UIRootResult;
class UI_Curtain;

class UI_InGame_Result : public UI_BasicMonitor {
 public:
  static constexpr float CURTAIN_VISIBLE_TIME = 0.2f;
  static constexpr float CURTAIN_REMOVE_TIME = 0.2f;
  static inline const std::string AUDIO_ID = "Loading";
  static constexpr float AUDIO_FADE_IN_TIME = 0.3f;
  static constexpr float AUDIO_FADE_OUT_TIME = 0.3f;
  static inline const std::string SHOW_AUDIO_ID = "efx_ui_buy_get_10";
  static constexpr float SHOW_REWARD_RECORD_DELAY = 1;
  static constexpr int ADVERTISE_REWARD_OIL = 5;
  // Experience of a campaign race: places 1 to 3, then the rest.
  static constexpr int CAMPAIGN_WIN_EXPERIENCE = 10, CAMPAIGN_EXPERIENCE = 5;
  // Rows of the practice record page (of the ten stored times).
  static constexpr int PRACTICE_ROWS = 9;
  // The world-record board of the record page.
  static constexpr float WORLD_RECORD_MAX_WIDTH = 500;
  static constexpr float WORLD_RECORD_SELECT_USER_STEP_Y = -40.7f;

  // The reward page.
  struct Reward {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::UILabel> title, contents, position, specialcontents;
    engine::Ref<engine::UITweener> titleTweenColor, contentsTweenColor;
    std::vector<engine::Ref<engine::UITweener>> stars;
    engine::Ref<engine::GameObject> positionRoot, basicRoot, specialRoot, upgradePieceRoot;
    RewardBoard board;
    template <class F>
    static void Declare(F& f) {
      f.field("root", &Reward::root).field("title", &Reward::title).field("contents", &Reward::contents);
      f.field("position", &Reward::position).field("specialcontents", &Reward::specialcontents);
      f.field("titleTweenColor", &Reward::titleTweenColor).field("contentsTweenColor", &Reward::contentsTweenColor);
      f.field("stars", &Reward::stars).field("positionRoot", &Reward::positionRoot);
      f.field("basicRoot", &Reward::basicRoot).field("specialRoot", &Reward::specialRoot);
      f.field("upgradePieceRoot", &Reward::upgradePieceRoot).field("board", &Reward::board);
    }
  };
  // The record page: a campaign race's lap times, a practice road's stored
  // best times, or the world-record board.
  struct Record {
    engine::Ref<engine::GameObject> root, campaignRoot, worldRecordRoot, practiceRoot;
    engine::Ref<engine::UILabel> title, campaignLeft, campaignRight, worldRecordContents, worldRecordHighlightContents;
    engine::Ref<engine::GameObject> worldRecordRecords;
    std::vector<engine::Ref<UI_Race_WorldRecordRecordUILinker>> worldRecordRecordUILinkers;
    engine::Ref<engine::Transform> worldRecordSelectUser;
    engine::Ref<engine::UILabel> practiceTotalLapTime, practiceBestLapTime;
    template <class F>
    static void Declare(F& f) {
      f.field("root", &Record::root).field("campaignRoot", &Record::campaignRoot);
      f.field("worldRecordRoot", &Record::worldRecordRoot).field("practiceRoot", &Record::practiceRoot);
      f.field("title", &Record::title).field("campaignLeft", &Record::campaignLeft);
      f.field("campaignRight", &Record::campaignRight).field("worldRecordContents", &Record::worldRecordContents);
      f.field("worldRecordHighlightContents", &Record::worldRecordHighlightContents);
      f.field("worldRecordRecords", &Record::worldRecordRecords);
      f.field("worldRecordRecordUILinkers", &Record::worldRecordRecordUILinkers);
      f.field("worldRecordSelectUser", &Record::worldRecordSelectUser);
      f.field("practiceTotalLapTime", &Record::practiceTotalLapTime);
      f.field("practiceBestLapTime", &Record::practiceBestLapTime);
    }
  };

  static UI_InGame_Result* instance() { return instance_.get(); }
  static UI_InGame_Result* Show(AudioObject* bgm);

  engine::Ref<engine::GameObject> UI_message, UI_rewardRecord, UI_bottomRCA, UI_bottomRC;
  engine::Ref<engine::UILabel> UI_messageContents, UI_page;
  Reward UI_reward;
  Record UI_record;
  engine::Ref<engine::Transform> UI_temp;
  engine::Ref<UIRootResult> uiRootResult;

  engine::Ref<AudioObject> _BGM;
  bool _closeEnable = false;
  GameData::WorldRecordData* _worldRecordData = nullptr;
  std::shared_ptr<LeaderboardHelper::Leaderboard> _worldRecordLeaderboard;
  bool _worldRecordLeaderboardReportScore = false;
  GameData::LapTimeData* _practiceLapTimeData = nullptr;
  int _practiceTotalTimeRank = -1, _practiceBestTimeRank = -1;
  int _newCampaignStar = 0;
  int _coinDifferent = 0, _specialCoinDifferent = 0;
  bool _titleContentsBlink = false;
  // The settlement has answered (the world record waits for its report).
  bool _rewardComplete = false;
  std::string _waitingMessage;
  bool _hasWaitingMessage = false;
  // The settlement ran and committed.
  bool settled = false;
  // The routine has reached its pages and opened the finish popup.
  bool pagesShown = false;
  // Camera changes of the camera routine, for the curious.
  int cameraChanges = 0;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_message", &UI_InGame_Result::UI_message).field("UI_rewardRecord", &UI_InGame_Result::UI_rewardRecord);
    f.field("UI_bottomRCA", &UI_InGame_Result::UI_bottomRCA).field("UI_bottomRC", &UI_InGame_Result::UI_bottomRC);
    f.field("UI_messageContents", &UI_InGame_Result::UI_messageContents).field("UI_page", &UI_InGame_Result::UI_page);
    f.field("UI_reward", &UI_InGame_Result::UI_reward).field("UI_record", &UI_InGame_Result::UI_record);
    f.field("UI_temp", &UI_InGame_Result::UI_temp).field("uiRootResult", &UI_InGame_Result::uiRootResult);
    f.method("UI_OnPageClick", &UI_InGame_Result::UI_OnPageClick);
    f.method("UI_OnMotorbikeEngineOilRepairClick", &UI_InGame_Result::UI_OnMotorbikeEngineOilRepairClick);
    f.method("UI_OnMotorbikeTireRepairClick", &UI_InGame_Result::UI_OnMotorbikeTireRepairClick);
    f.method("UI_OnMotorbikeStatusClick", &UI_InGame_Result::UI_OnMotorbikeStatusClick);
    f.method("UI_OnRestartClick", &UI_InGame_Result::UI_OnRestartClick);
    f.method("UI_OnAdvertiseClick", &UI_InGame_Result::UI_OnAdvertiseClick);
  }

  void UI_OnPageClick();
  void UI_OnMotorbikeEngineOilRepairClick();
  void UI_OnMotorbikeTireRepairClick();
  void UI_OnMotorbikeStatusClick();
  void UI_OnRestartClick();
  void UI_OnAdvertiseClick();
  void OnBack() override;
  void Process_WorldRecordLeaderboardReportScore(const std::function<void(bool)>& onResult);

  // The three settlements, each one save transaction with the race's mileage.
  void SettleCampaign(GameData::CampaignData& race, int place);
  void SettlePractice(const std::string& mapName, const ResultBoard& board);
  // Waits for the score report only while signed in to the game service.
  void SettleWorldRecord(GameData::WorldRecordData& race);
  // The report's answer: the oil of an improved rank, the public-profile
  // request of an unranked player; the reward then counts as complete.
  void OnWorldRecordReport(bool success);
  // The place text of the pages and the popups.
  static std::string PlaceText(int place);
  // The experience a campaign place earns.
  static int CampaignExperience(int place) { return place >= 1 && place <= 3 ? CAMPAIGN_WIN_EXPERIENCE : CAMPAIGN_EXPERIENCE; }

  // Builds both pages and starts their count-ups.
  void ShowRewardRecord();
  void SetMileage(int metres) { UI_reward.board.SetMileage(metres); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Routine Process();
  engine::Routine CameraProcess(engine::Ref<UI_Curtain> curtain);
  void Settle();
  void FillCampaignPage();
  void FillPracticePage();
  void FillWorldRecordPage();
  bool rewardShowing() const;
  static inline engine::Ref<UI_InGame_Result> instance_;
};
