/*
 * Lays out the rows of the reward help screen from one template item per tab and fills them from
 * the game data. Start builds all three lists first, then preselects a class and tier and writes
 * the campaign values. World-record and practice texts are written once, while the campaign labels
 * are kept in a static list so that a toggle click can refill them without new rows. BuildCampaign
 * must therefore run before CampaignContentsRefresh has anything to write to.
 */
#include "race/UI_RaceRewardExplain.h"

#include "app/GameData.h"
#include "core/Localization.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberFormat.h"

REGISTER_COMPONENT(UI_RaceRewardExplain);

namespace {
// The label list is static and outlives the screen, so an engine reset has to drop its references.
// The comma expression registers the hook during static initialisation and yields true for the
// constant.
const bool g_resetInstalled = (engine::AddResetHook([] { UI_RaceRewardExplain::_campaignValues.clear(); }), true);

std::string N0(int v) { return engine::NumberFormat::N0(v); }
}  // namespace

std::string UI_RaceRewardExplain::LapPositionToString(int lapPosition) {
  switch (lapPosition) {
    case 1: return Localization::Get("1st");
    case 2: return Localization::Get("2nd");
    case 3: return Localization::Get("3rd");
    default: return std::to_string(lapPosition) + Localization::Get("Position_th");
  }
}

std::string UI_RaceRewardExplain::RankRangeTitle(int min, int max) {
  std::string out = "[\xE2\x86\x91" + LapPositionToString(min);
  if (min != max) {
    out += "~";
    // A max of -1 marks a range with no last place, so the "~" is left open. Equal bounds skip
    // this block and name one place only.
    if (max != -1) out += LapPositionToString(max);
  }
  return out + "]";
}

UI_RaceRewardExplain_UILinker* UI_RaceRewardExplain::TitleRow(UI_RaceRewardExplain_UILinker* item, float y,
                                                              const std::string& text) {
  UI_RaceRewardExplain_UILinker* row = item ? item->New(y) : nullptr;
  if (row && row->title) {
    row->title->gameObject()->SetActive(true);
    row->title->set_text(text);
  }
  return row;
}

// The icon is a pointer to member, so one function can show the coin, oil or upgrade box object of
// whichever row New returns.
UI_RaceRewardExplain_UILinker* UI_RaceRewardExplain::ValueRow(
    UI_RaceRewardExplain_UILinker* item, float y, engine::Ref<engine::GameObject> UI_RaceRewardExplain_UILinker::*icon,
    const std::string& text) {
  UI_RaceRewardExplain_UILinker* row = item ? item->New(y) : nullptr;
  if (!row) return nullptr;
  if (row->value) {
    row->value->gameObject()->SetActive(true);
    row->value->set_text(text);
  }
  if (!icon) {
    if (row->title) {
      row->title->gameObject()->SetActive(true);
      row->title->set_text("EXP");
    }
  } else if (engine::GameObject* shown = (row->*icon).get()) {
    shown->SetActive(true);
  }
  return row;
}

void UI_RaceRewardExplain::Start() {
  UI_BasicMonitor::Start();
  BuildCampaign();
  BuildWorldRecord();
  BuildPractice();
  GameData* data = GameData::instance.get();
  if (data && !data->campaignGroupDatas.empty()) {
    UI_campaignClasss.set_value(data->lastOpenCampaignGroupIndex());
    // The value is read back from the toggle and range-checked before it is used as an index.
    const int chosen = UI_campaignClasss.value();
    if (chosen >= 0 && chosen < static_cast<int>(data->campaignGroupDatas.size())) {
      GameData::CampaignGroupData& group = data->campaignGroupDatas[static_cast<size_t>(chosen)];
      group.ResearchEnable();
      // Picks the highest enabled tier, with the numbering CampaignContentsRefresh expects: 2
      // championship, 1 pro, 0 amateur.
      UI_campaignTypes.set_value(group.isChampionshipEnable ? 2 : group.isProEnable ? 1 : 0);
    }
  }
  CampaignContentsRefresh();
}

void UI_RaceRewardExplain::BuildCampaign() {
  // Discards labels of an earlier opening and leaves each slot null until its row exists, so the
  // refresh can skip rows that were not made.
  _campaignValues.assign(CAMPAIGN_VALUE_COUNT, nullptr);
  UI_RaceRewardExplain_UILinker* item = UI_campaignItem.get();
  if (!item) return;
  const float H = CAMPAIGN_HEIGHT, S = CAMPAIGN_SECTION_HEIGHT;
  TitleRow(item, 0, "[" + Localization::Get("Finished") + "]");
  if (auto* row = ValueRow(item, -H, nullptr, "")) _campaignValues[0] = row->value;
  // Each section takes H + S. With the defaults 28 and 40, the place titles sit at -68, -136, -204
  // and -272, each value 28 lower, and the clear title lands at -340.
  float y = -H - S;
  for (int p = 1; p <= 4; ++p) {
    // The fourth section stands for fourth place and everything after it, hence the "~".
    TitleRow(item, y, "[" + LapPositionToString(p) + (p == 4 ? "~]" : "]"));
    if (auto* row = ValueRow(item, y - H, &UI_RaceRewardExplain_UILinker::coinIcon, ""))
      _campaignValues[static_cast<size_t>(p)] = row->value;
    y -= H + S;
  }
  TitleRow(item, y, "[+" + Localization::Get("Clear") + "]");
  if (auto* row = ValueRow(item, y - H, &UI_RaceRewardExplain_UILinker::coinIcon, "")) _campaignValues[5] = row->value;
}

void UI_RaceRewardExplain::BuildWorldRecord() {
  GameData* data = GameData::instance.get();
  UI_RaceRewardExplain_UILinker* item = UI_worldRecordItem.get();
  if (!data || !item) return;
  float y = 0;
  for (const GameData::WorldRecordRewardData& reward : data->worldRecordRewardDatas) {
    TitleRow(item, y, RankRangeTitle(reward.rank.min, reward.rank.max));
    y -= WORLD_RECORD_HEIGHT;
    ValueRow(item, y, &UI_RaceRewardExplain_UILinker::oilIcon, N0(reward.oil));
    y -= WORLD_RECORD_SECTION_HEIGHT;
  }
}

void UI_RaceRewardExplain::BuildPractice() {
  GameData* data = GameData::instance.get();
  UI_RaceRewardExplain_UILinker* item = UI_practiceItem.get();
  if (!data || !item) return;
  const GameData::PracticeRewardData& r = data->practiceRewardData;
  const float H = PRACTICE_HEIGHT, S = PRACTICE_SECTION_HEIGHT;
  TitleRow(item, 0, "[" + Localization::Get("Finished") + "]");
  ValueRow(item, -H, nullptr, N0(r.experience));
  ValueRow(item, -2 * H, &UI_RaceRewardExplain_UILinker::coinIcon, N0(r.coin));
  ValueRow(item, -3 * H, &UI_RaceRewardExplain_UILinker::upgradeBoxIcon, N0(r.upgradePiece.min));
  // With the defaults 40 and 70 the second block starts at -190, which is 70 below the last value
  // row at -120.
  const float top = -(3 * H + S);
  TitleRow(item, top, "[" + Localization::Get("New Record") + "]");
  ValueRow(item, top - H, nullptr, N0(r.newRecordExperience));
  ValueRow(item, top - 2 * H, &UI_RaceRewardExplain_UILinker::coinIcon, N0(r.newRecordCoin));
  ValueRow(item, top - 3 * H, &UI_RaceRewardExplain_UILinker::upgradeBoxIcon,
           N0(r.newRecordUpgradePiece.min) + "~" + N0(r.newRecordUpgradePiece.max));
}

void UI_RaceRewardExplain::CampaignContentsRefresh() {
  GameData* data = GameData::instance.get();
  if (!data) return;
  const int chosen = UI_campaignClasss.value();
  if (chosen < 0 || chosen >= static_cast<int>(data->campaignGroupDatas.size())) return;
  GameData::CampaignGroupData& group = data->campaignGroupDatas[static_cast<size_t>(chosen)];
  const int tier = UI_campaignTypes.value();
  // Any tier value other than 1 or 2 falls back to the amateur races.
  const std::vector<GameData::CampaignData>& races = tier == 1 ? group.pros : tier == 2 ? group.championships
                                                                                         : group.amateurs;
  // A tier without races leaves the values empty.
  const GameData::CampaignData* first = races.empty() ? nullptr : &races.front();
  // The first race speaks for the whole tier. The order must match the slots set in BuildCampaign:
  // experience, places one to three, other places, first clear.
  const int values[6] = {first ? first->rewardExperience : 0,     first ? first->reward1PositionCoin : 0,
                         first ? first->reward2PositionCoin : 0,  first ? first->reward3PositionCoin : 0,
                         first ? first->rewardElsePositionCoin : 0, first ? first->rewardClearCoin : 0};
  // The size check makes this a no-op while the label list is empty.
  for (size_t i = 0; i < 6 && i < _campaignValues.size(); ++i)
    if (engine::UILabel* label = _campaignValues[i].get()) label->set_text(first ? N0(values[i]) : std::string());
}

void UI_RaceRewardExplain::OnBack() {
  UI_BasicMonitor::OnBack();
  Close();
}
