// The race menu: three tabs to start a race of each kind. Campaign lists the
// classes with their three tiers and, for an open tier, its races two to a
// row; world record shows one card per world-record race with its board;
// practice one card per practice race with its nine best times. The lobby
// keeps it hidden in the screen pool; it opens with UI::Show<UI_Race>.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "core/TimeCount.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/ShopInside.h"
#include "race/LeaderboardHelper.h"
#include "ui/UIScrollViewHelper.h"
#include "ui/UI_BasicMonitor.h"

class UI_Race_UILinker;
class UI_Race_CampaignGroupUILinker;
class UI_Race_WorldRecordRecordUILinker;

class UI_Race : public UI_BasicMonitor {
 public:
  static inline const engine::Color TITLE_FRAME_COLOR{48 / 255.0f, 143 / 255.0f, 203 / 255.0f, 1};
  static inline const engine::Color DISABLE_COLOR{1, 1, 1, 140 / 255.0f};
  static inline const std::array<std::string, 2> CAMPAIGN_SUB_ROOT_FRAMES{"Race - Deep Round Rectangle1",
                                                                          "Race - Deep Round Rectangle2"};
  static inline const std::string MAP_TITLE_IMAGE = "Race - Map Title Image - ";
  static constexpr float WORLD_RECORD_MAX_WIDTH = 400;
  static constexpr float WORLD_RECORD_SELECT_USER_STEP_Y = -22.4f;

  static inline engine::Ref<UI_Race> instance;
  // The selected tab: 0 campaign, 1 world record, 2 practice; -1 asks the
  // next start for the campaign tab with no group open.
  static inline int showInsideIndex = 0;
  // The public-profile reminder may still be shown.
  static inline bool setWorldRecordPublicProfileMessage = true;
  // The campaign group whose tiers are open (its place in the game data's
  // groups, -1 none) and the open tier by name.
  static inline int _campaignGroupIndex = -1;
  static inline std::string _campaignType;

  // ---- authored
  UI::ToggleController UI_bottoms;
  engine::Ref<engine::GameObject> UI_eventButtonHighlight;
  engine::Ref<engine::UILabel> UI_worldRecordBottomLabel;
  std::vector<engine::Ref<engine::GameObject>> UI_insides;
  ShopInside UI_campaignRoot, UI_campaignSubRoot;
  engine::Ref<UIScrollViewHelper> UI_worldRecord, UI_practice;
  std::vector<engine::Ref<engine::UISprite>> UI_worldRecordGameServiceLeaderboardIcons;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_bottoms", &UI_Race::UI_bottoms).field("UI_eventButtonHighlight", &UI_Race::UI_eventButtonHighlight);
    f.field("UI_worldRecordBottomLabel", &UI_Race::UI_worldRecordBottomLabel);
    f.field("UI_insides", &UI_Race::UI_insides);
    f.field("UI_campaignRoot", &UI_Race::UI_campaignRoot).field("UI_campaignSubRoot", &UI_Race::UI_campaignSubRoot);
    f.field("UI_worldRecord", &UI_Race::UI_worldRecord).field("UI_practice", &UI_Race::UI_practice);
    f.field("UI_worldRecordGameServiceLeaderboardIcons", &UI_Race::UI_worldRecordGameServiceLeaderboardIcons);
    f.method("UI_OnCampaignClick", &UI_Race::UI_OnCampaignClick);
    f.method("UI_OnWorldRecordClick", &UI_Race::UI_OnWorldRecordClick);
    f.method("UI_OnPracticeClick", &UI_Race::UI_OnPracticeClick);
    f.method("UI_OnCampaignTypeClick", &UI_Race::CampaignTypeClick);
    f.method("UI_OnCampaignStartClick", &UI_Race::CampaignStartClick);
    f.method("UI_OnWorldRecordUpdateClick", &UI_Race::WorldRecordUpdateClick);
    f.method("UI_OnWorldRecordGameServiceLeaderboardClick", &UI_Race::UI_OnWorldRecordGameServiceLeaderboardClick);
    f.method("UI_OnWorldRecordStartClick", &UI_Race::WorldRecordStartClick);
    f.method("UI_OnPracticeStartClick", &UI_Race::PracticeStartClick);
    f.method("UI_OnEventClick", &UI_Race::UI_OnEventClick).method("UI_OnHelpClick", &UI_Race::UI_OnHelpClick);
    f.method("OnQuit", &UI_Race::OnQuit);
  }

  // The open group of the current game data, or null.
  static GameData::CampaignGroupData* campaignGroupData();

  // Fills one world-record board panel (also used by the race result screen).
  static void SetWorldRecord(LeaderboardHelper::Leaderboard* leaderboard, bool updateOption,
                             engine::GameObject* updateButton, engine::GameObject* progressBar,
                             engine::UILabel* titleLabel, const std::string& title, engine::UILabel* contents,
                             engine::UILabel* highlightContents, engine::GameObject* worldRecordRecords,
                             const std::vector<engine::Ref<UI_Race_WorldRecordRecordUILinker>>& worldRecordRecordUILinkers,
                             float maxWidth, engine::Transform* selectUser, float selectUserStepY);

  void ShowInside(int index);
  void ShowCampaignSub();
  void UpdateTryRefresh(bool ignoreUpdate);
  void RefreshWorldRecord(bool ignoreRefresh);
  static void SetButtonColor(engine::UIButton* uiButton, engine::UISprite* uiSprite, const engine::Color& color);
  // Spends the race's helmets (and for a world record a try) in one save and
  // starts the race; false, with nothing spent, when it cannot start.
  bool StartRace(GameData::RaceType raceType, GameData::RaceData& raceData, const std::function<void()>& onStart,
                 bool worldRecordGameServiceLoginConfirm);

  void UI_OnCampaignClick() { ShowInside(0); }
  void UI_OnWorldRecordClick() { ShowInside(1); }
  void UI_OnPracticeClick() { ShowInside(2); }
  void UI_OnCampaignTypeClick(engine::GameObject* tierButton, engine::GameObject* groupRow);
  void UI_OnCampaignStartClick(int mapIndex, int roadIndex);
  void UI_OnWorldRecordUpdateClick(engine::GameObject* card);
  void UI_OnWorldRecordGameServiceLeaderboardClick();
  void UI_OnWorldRecordStartClick(engine::GameObject* card);
  void UI_OnPracticeStartClick(engine::GameObject* card);
  void UI_OnEventClick();
  void UI_OnHelpClick();
  void OnBack() override;
  void OnQuit();

  // The tries label: "WORLD RECORD" translated, with " (n)" under a daily limit.
  static std::string WorldRecordLabel(int dayTry);
  // Rows for n races two to a row; the last race of an odd count sits alone.
  static int PairRows(int n) { return n > 0 ? (n + 1) / 2 : 0; }
  // A practice column: nine lines "k. time", stored times first.
  static std::string PracticeColumn(const std::vector<ResultBoard::LapTime>& times);

  // The races of the open tier, looked up in the current game data (null when none is open).
  std::vector<GameData::CampaignData>* campaignDatas() const;
  int shownTry() const { return _try; }

  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  void OnActivate() override;

 private:
  void CampaignTypeClick();
  void CampaignStartClick();
  void WorldRecordUpdateClick();
  void WorldRecordStartClick();
  void PracticeStartClick();
  // The card under the clicked button.
  static UI_Race_UILinker* CardOf(engine::GameObject* go);

  void FillGroupRow(UIScrollViewHelperUILinker* linker);
  void FillTierRow(UIScrollViewHelperUILinker* linker);
  void FillTierCard(UI_Race_UILinker* card, int i);
  void FillWorldRecordRow(UIScrollViewHelperUILinker* linker);
  void FillWorldRecordCard(UI_Race_UILinker* card, int i);
  void FillPracticeRow(UIScrollViewHelperUILinker* linker);
  void FillPracticeCard(UI_Race_UILinker* card, int i);
  void RefreshCampaignLists();
  void RefreshRaceLists();

  // The tier whose races are listed, by name: the list itself is looked up each
  // time, so a game data that changed its tables leaves nothing dangling.
  std::string _campaignDatasType;
  bool _ignoreRefreshWorldRecord = false;
  TimeCount _refreshWorldRecordTimeCount{1, false};
  int _try = -1;
  TimeCount _updateTryRefreshTimeCount{0.5f, false};
  bool _started = false;
};
