// The help screen of what each race kind pays: campaign experience and coins
// by finishing place and for a first clear (for a chosen class and tier),
// world-record oil by rank range, and the practice rewards. Its place text
// is also what the race result writes.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "race/UI_RaceRewardExplain_UILinker.h"
#include "ui/UI_BasicMonitor.h"

class UI_RaceRewardExplain : public UI_BasicMonitor {
 public:
  static constexpr int CAMPAIGN_VALUE_COUNT = 7;  // of which 0 to 5 are used

  float CAMPAIGN_HEIGHT = 28, CAMPAIGN_SECTION_HEIGHT = 40;
  float WORLD_RECORD_HEIGHT = 40, WORLD_RECORD_SECTION_HEIGHT = 70;
  float PRACTICE_HEIGHT = 40, PRACTICE_SECTION_HEIGHT = 70;
  UI::ToggleController UI_campaignClasss, UI_campaignTypes;
  engine::Ref<UI_RaceRewardExplain_UILinker> UI_campaignItem, UI_worldRecordItem, UI_practiceItem;
  // The campaign value labels, refilled when the class or the tier changes.
  static inline std::vector<engine::Ref<engine::UILabel>> _campaignValues;

  template <class F>
  static void Declare(F& f) {
    using S = UI_RaceRewardExplain;
    UI_BasicMonitor::Declare(f);
    f.field("CAMPAIGN_HEIGHT", &S::CAMPAIGN_HEIGHT).field("CAMPAIGN_SECTION_HEIGHT", &S::CAMPAIGN_SECTION_HEIGHT);
    f.field("WORLD_RECORD_HEIGHT", &S::WORLD_RECORD_HEIGHT);
    f.field("WORLD_RECORD_SECTION_HEIGHT", &S::WORLD_RECORD_SECTION_HEIGHT);
    f.field("PRACTICE_HEIGHT", &S::PRACTICE_HEIGHT).field("PRACTICE_SECTION_HEIGHT", &S::PRACTICE_SECTION_HEIGHT);
    f.field("UI_campaignClasss", &S::UI_campaignClasss).field("UI_campaignTypes", &S::UI_campaignTypes);
    f.field("UI_campaignItem", &S::UI_campaignItem).field("UI_worldRecordItem", &S::UI_worldRecordItem);
    f.field("UI_practiceItem", &S::UI_practiceItem);
    f.method("UI_OnCampaignTypeClick", &S::UI_OnCampaignTypeClick);
  }

  // "1st", "2nd" and "3rd" translated; any other place followed by the
  // translation of "Position_th" (0 and negative places too).
  static std::string LapPositionToString(int lapPosition);
  // The title of a world-record rank range: "[↑1st]", "[↑4th~10th]", "[↑11th~]".
  static std::string RankRangeTitle(int min, int max);

  void UI_OnCampaignTypeClick() { CampaignContentsRefresh(); }
  void CampaignContentsRefresh();
  void OnBack() override;
  void Start() override;

 private:
  UI_RaceRewardExplain_UILinker* TitleRow(UI_RaceRewardExplain_UILinker* item, float y, const std::string& text);
  // A value row: "EXP" as its caption when icon is null, else that icon shown.
  UI_RaceRewardExplain_UILinker* ValueRow(UI_RaceRewardExplain_UILinker* item, float y,
                                          engine::Ref<engine::GameObject> UI_RaceRewardExplain_UILinker::*icon,
                                          const std::string& text);
  void BuildCampaign();
  void BuildWorldRecord();
  void BuildPractice();
};
