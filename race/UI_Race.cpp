/*
 * Runs the race menu: campaign groups that open into the races of one tier, world-record boards
 * and practice tracks. The Fill methods write rows and cards from the game data by index; clicks
 * go the other way, from the pressed button up to its card, then by the stored index to the race
 * and StartRace. The open page, group and tier are static, so they outlive the screen and the next
 * one can open where the last was left. World-record cards share one flag, which decides whether a
 * refresh repaints them in full or only where a board has changed.
 */
#include "race/UI_Race.h"

#include <cmath>

#include "app/GameSetting.h"
#include "core/Localization.h"
#include "core/SingleTool.h"
#include "core/TextKey.h"
#include "core/stringTool.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "menus/LobbyMonitor.h"
#include "menus/UI_Event.h"
#include "menus/UI_SelectCountry.h"
#include "menus/UI_Shop.h"
#include "race/GamePlaying.h"
#include "race/GameServiceHelper.h"
#include "race/SelectMapBox.h"
#include "race/UI_RaceRewardExplain.h"
#include "race/UI_Race_CampaignGroupUILinker.h"
#include "race/UI_Race_UILinker.h"
#include "race/UI_Race_WorldRecordRecordUILinker.h"
#include "race/UI_SetWorldRecordPublicProfileMessage.h"
#include "services/IGAWorksHelper.h"
#include "ui/ShowTool.h"
#include "ui/UITweenColor.h"
#include "ui/UI_Top.h"

using namespace engine;

REGISTER_COMPONENT(UI_Race);

namespace {

// A new run (a test, a restart of the engine) opens the menu afresh.
const bool g_resetInstalled = (AddResetHook([] {
                                 // Static members survive the screen object, so each is put back
                                 // by hand. A new static that remembers something about the menu
                                 // needs its own line here.
                                 UI_Race::instance = nullptr;
                                 UI_Race::showInsideIndex = 0;
                                 UI_Race::setWorldRecordPublicProfileMessage = true;
                                 UI_Race::_campaignGroupIndex = -1;
                                 UI_Race::_campaignType.clear();
                               }),
                               true);

void Bar(UISlider* slider, float value) {
  if (slider) slider->set_value(value);
}

// "a/b" of stars and the completion percent, for a part of the campaign of n
// races; a part without races reads as empty rather than dividing by zero.
void FillProgress(UISlider* starSlider, UILabel* starValue, UISlider* completeSlider, UILabel* completeValue,
                  int stars, int complete, int n) {
  // Three stars is the most a race can give. With 4 races, 9 stars and 2 races complete, the texts
  // are "9/12" and "50%" and the bars stand at 0.75 and 0.5.
  const int most = 3 * n;
  Bar(starSlider, most > 0 ? static_cast<float>(stars) / most : 0);
  ShowTool::SetText(starValue, std::to_string(stars) + "/" + std::to_string(most));
  const float ratio = n > 0 ? static_cast<float>(complete) / n : 0;
  Bar(completeSlider, ratio);
  ShowTool::SetText(completeValue, SingleTool::ToStringN_(ratio * 100) + "%");
}

GameData* Data() { return GameData::instance.get(); }

// The names compared here are also the object names of the tier buttons, because a click stores
// the button's name as the tier. Any other name, the empty one included, gives null. The pointer
// leads into the group, not to a copy.
std::vector<GameData::CampaignData>* TierList(GameData::CampaignGroupData& group, const std::string& type) {
  if (type == "AMATEUR") return &group.amateurs;
  if (type == "PRO") return &group.pros;
  if (type == "CHAMPIONSHIP") return &group.championships;
  return nullptr;
}

}  // namespace

// Null when no group is open (index -1) or the index lies beyond the groups. The pointer leads
// into the list itself, so it must not be kept across a change of the list's size.
GameData::CampaignGroupData* UI_Race::campaignGroupData() {
  GameData* data = Data();
  if (!data || _campaignGroupIndex < 0 || _campaignGroupIndex >= static_cast<int>(data->campaignGroupDatas.size()))
    return nullptr;
  return &data->campaignGroupDatas[static_cast<size_t>(_campaignGroupIndex)];
}

std::vector<GameData::CampaignData>* UI_Race::campaignDatas() const {
  // The tier comes from _campaignDatasType, which ShowCampaignSub sets only to a known tier name.
  // _campaignType can hold whatever name the clicked button has.
  GameData::CampaignGroupData* group = campaignGroupData();
  return group ? TierList(*group, _campaignDatasType) : nullptr;
}

std::string UI_Race::WorldRecordLabel(int dayTry) {
  const std::string label = Localization::Get("WORLD RECORD");
  // A count of -1 leaves the label bare; a count of 3 adds " (3)".
  return dayTry == -1 ? label : label + " (" + std::to_string(dayTry) + ")";
}

std::string UI_Race::PracticeColumn(const std::vector<ResultBoard::LapTime>& times) {
  std::string out;
  for (int k = 0; k < 9; ++k) {
    if (k > 0) out += "\n";
    out += std::to_string(k + 1) + ". ";
    out += k < static_cast<int>(times.size()) ? times[static_cast<size_t>(k)].sTime : std::string("__:__.___");
  }
  return out;
}

void UI_Race::Awake() {
  UI_BasicMonitor::Awake();
  // The callbacks run on later clicks, so they hold a reference and test it instead of using the
  // bare pointer.
  Ref<UI_Race> self(this);
  UI_Top::Show(
      "RACE", TITLE_FRAME_COLOR,
      [self] {
        // This one goes back a single step, so from an open tier list it returns to the groups.
        if (self) self->OnBack();
      },
      [self] {
        // This one closes the menu even from an open tier list.
        if (self) self->OnQuit();
      },
      this, true);
}

void UI_Race::OnActivate() {
  UI_BasicMonitor::OnActivate();
  // Before Start the lists have no rows or fill methods yet. Start does the first fill itself, so
  // an early activation has nothing to refresh.
  if (!_started) return;
  RefreshCampaignLists();
  RefreshRaceLists();
  UpdateTryRefresh(true);
}

void UI_Race::RefreshCampaignLists() {
  for (ShopInside* inside : {&UI_campaignRoot, &UI_campaignSubRoot})
    if (inside->uiScrollViewHelper) inside->uiScrollViewHelper->Refresh();
}

void UI_Race::RefreshRaceLists() {
  // Set before the refresh, so that the world-record cards are rewritten in full and not only
  // where a board has changed. Practice cards have no such filter.
  _ignoreRefreshWorldRecord = true;
  if (UI_worldRecord) UI_worldRecord->Refresh();
  if (UI_practice) UI_practice->Refresh();
}

void UI_Race::Start() {
  UI_BasicMonitor::Start();
  instance = this;
  _started = true;
  GameData* data = Data();
  UI_campaignRoot.Initialize(true);
  UI_campaignSubRoot.Initialize(false);
  Ref<UI_Race> self(this);
  // Turns a fill method into a row callback that does nothing once the screen is gone, so the
  // lists may hold it without keeping a bare pointer to the screen.
  auto bind = [self](void (UI_Race::*fill)(UIScrollViewHelperUILinker*)) {
    return [self, fill](UIScrollViewHelperUILinker* row) {
      if (UI_Race* screen = self.get()) (screen->*fill)(row);
    };
  };
  if (UIScrollViewHelper* groups = UI_campaignRoot.uiScrollViewHelper.get()) {
    // The list is given a position two groups before the last open one, never below 0: a last open
    // group of 5 gives 3, while 0, 1 and 2 give 0.
    const int last = data ? data->lastOpenCampaignGroupIndex() : 0;
    groups->Initialize(data ? static_cast<int>(data->campaignGroupDatas.size()) : 0, bind(&UI_Race::FillGroupRow),
                       last > 1 ? last - 2 : 0);
  }
  // No rows yet, since no tier is chosen. ShowCampaignSub initializes this list again with the
  // real number of rows and the real fill method.
  if (UIScrollViewHelper* tiers = UI_campaignSubRoot.uiScrollViewHelper.get())
    tiers->Initialize(0, [](UIScrollViewHelperUILinker*) {}, 0);
  for (const Ref<UISprite>& icon : UI_worldRecordGameServiceLeaderboardIcons)
    if (icon) icon->set_spriteName(GameServiceHelper::image_leaderboard);
  // Has to be true before the list below gets its fill method, or new cards would miss their map
  // picture, level and badge, which are written only in a full repaint.
  _ignoreRefreshWorldRecord = true;
  if (UI_worldRecord)
    UI_worldRecord->Initialize(data ? PairRows(static_cast<int>(data->worldRecordDatas.size())) : 0,
                               bind(&UI_Race::FillWorldRecordRow), 0);
  if (UI_practice)
    UI_practice->Initialize(data ? PairRows(static_cast<int>(data->practiceDatas.size())) : 0,
                            bind(&UI_Race::FillPracticeRow), 0);
  // A page index of -1 stands for the campaign page with the open group forgotten. With any other
  // value the group stays as the last screen left it.
  if (showInsideIndex == -1) {
    _campaignGroupIndex = -1;
    showInsideIndex = 0;
  }
  ShowInside(showInsideIndex);
  UI_bottoms.set_value(showInsideIndex);
  // Reopens the tier list when a group is still remembered. OnBack forgets the group on leaving
  // that list and OnQuit does not, so a menu quit from inside a tier comes back to it.
  if (showInsideIndex == 0 && campaignGroupData()) {
    ShowCampaignSub();
    UI_campaignRoot.EndUpdate();
    UI_campaignSubRoot.EndUpdate();
  }
  if (GameSetting* setting = GameSetting::Current()) setting->IsTutorial(GameSetting::Tutorial::Race);
  if (LobbyMonitor* monitor = LobbyMonitor::existing(); monitor && !monitor->classCampaignEnabled.empty())
    monitor->classCampaignEnabled.clear();
  UpdateTryRefresh(true);
}

void UI_Race::Update() {
  UI_BasicMonitor::Update();
  GameData* data = Data();
  if (data && UI_eventButtonHighlight) ShowTool::Show(UI_eventButtonHighlight.get(), data->rewardEventCount > 0);
  UI_campaignRoot.Update();
  UI_campaignSubRoot.Update();
  if (_refreshWorldRecordTimeCount.Update(Time::deltaTime())) {
    // The timed refresh is the light one: a card is repainted only if its board reports a change
    // or the card has been given another race.
    _ignoreRefreshWorldRecord = false;
    if (UI_worldRecord) UI_worldRecord->Refresh();
  }
  UpdateTryRefresh(false);
}

void UI_Race::UpdateTryRefresh(bool ignoreUpdate) {
  GameData* data = Data();
  if (!data) return;
  // A forced call skips the timer without advancing it, and also skips the comparison below. A
  // timed call goes on only when the timer fires.
  if (!ignoreUpdate && !_updateTryRefreshTimeCount.Update(Time::deltaTime())) return;
  // The count is brought up to date before it is compared, so a new allowance shows here without
  // reopening the menu. The label is rewritten only when the number differs, as when 3 becomes 2.
  data->worldRecord.UpdateDayTry();
  if (!ignoreUpdate && data->worldRecord.dayTry() == _try) return;
  _try = data->worldRecord.dayTry();
  ShowTool::SetText(UI_worldRecordBottomLabel.get(), WorldRecordLabel(_try));
}

void UI_Race::RefreshWorldRecord(bool ignoreRefresh) {
  // True repaints the world-record cards in full; false leaves cards alone whose race and board
  // are unchanged. The value stays in force for later fills until something sets it again.
  _ignoreRefreshWorldRecord = ignoreRefresh;
  if (UI_worldRecord) UI_worldRecord->Refresh();
}

void UI_Race::ShowInside(int index) {
  showInsideIndex = index;
  // Exactly the page with this index is shown, and an index outside the list hides them all. The
  // index is stored first, as the next menu opens on it.
  for (size_t i = 0; i < UI_insides.size(); ++i) ShowTool::Show(UI_insides[i].get(), static_cast<int>(i) == index);
  // Only the world-record page asks the player anything, so the other pages are done here.
  if (index != 1) return;
  GameSetting* setting = GameSetting::Current();
  if (setting && setting->country.empty()) UI_SelectCountry::Show(nullptr);
  if (setWorldRecordPublicProfileMessage && GameServiceHelper::isAuthenticated() &&
      !UI_SetWorldRecordPublicProfileMessage::IsSilencedToday(0)) {
    // Cleared before the message is shown, so later visits to the page do not repeat it until the
    // reset hook sets it again. A visit while signed out or silenced leaves it set, and a later
    // visit can still show the message.
    setWorldRecordPublicProfileMessage = false;
    UI_SetWorldRecordPublicProfileMessage::Show(0);
  }
}

// ------------------------------------------------------------------ campaign

void UI_Race::CampaignTypeClick() {
  // The pressed button names the tier, and the nearest parent with a group linker is the row.
  // Whichever is missing is passed on as null, which the method called here turns away.
  GameObject* tier = UIButton::current ? UIButton::current->gameObject() : nullptr;
  GameObject* row = nullptr;
  for (Transform* t = tier ? tier->transform() : nullptr; t && !row; t = t->parent())
    if (t->GetComponent<UI_Race_CampaignGroupUILinker>()) row = t->gameObject();
  UI_OnCampaignTypeClick(tier, row);
}

void UI_Race::UI_OnCampaignTypeClick(GameObject* tierButton, GameObject* groupRow) {
  auto* row = groupRow ? groupRow->GetComponent<UI_Race_CampaignGroupUILinker>() : nullptr;
  // groupData is set by FillGroupRow, so a row that has never been filled is ignored.
  if (!tierButton || !row || !row->groupData) return;
  _campaignGroupIndex = row->itemIndex;
  // The object name of the button is the tier key, so renaming a button in the scene breaks the
  // lookup in TierList.
  _campaignType = tierButton->name();
  ShowCampaignSub();
}

void UI_Race::ShowCampaignSub() {
  GameData::CampaignGroupData* group = campaignGroupData();
  if (!group) return;
  // An unknown tier name leaves the list on the last known tier. If there has been none, the races
  // are null and the method returns before it switches the view.
  if (TierList(*group, _campaignType)) _campaignDatasType = _campaignType;
  std::vector<GameData::CampaignData>* races = campaignDatas();
  if (!races) return;
  const int n = static_cast<int>(races->size());
  const int k = GameData::GetLastOpenCampaignIndex(*races);
  if (UIScrollViewHelper* tiers = UI_campaignSubRoot.uiScrollViewHelper.get()) {
    Ref<UI_Race> self(this);
    // Two races share a row, rounded up: 5 races give 3 rows and 4 give 2. The starting position
    // is two rows before the one with the last open race: index 7 gives 3 - 2 = 1, and indexes up
    // to 3 give 0.
    tiers->Initialize(static_cast<int>(n * 0.5 + 0.5), [self](UIScrollViewHelperUILinker* row) {
      if (UI_Race* screen = self.get()) screen->FillTierRow(row);
    }, k > 3 ? k / 2 - 2 : 0);
  }
  UI_campaignRoot.set_show(false);
  UI_campaignSubRoot.set_show(true);
}

void UI_Race::FillGroupRow(UIScrollViewHelperUILinker* linker) {
  auto* row = dynamic_cast<UI_Race_CampaignGroupUILinker*>(linker);
  GameData* data = Data();
  if (!row || !data || row->itemIndex < 0 || row->itemIndex >= static_cast<int>(data->campaignGroupDatas.size())) return;
  GameData::CampaignGroupData& group = data->campaignGroupDatas[static_cast<size_t>(row->itemIndex)];
  // Points into the game data; UI_OnCampaignTypeClick takes it as the sign that the row is filled.
  row->groupData = &group;
  // Picture 0 is for an enabled group and picture 1 for a disabled one. A group without that
  // picture keeps the texture the row already has.
  const size_t picture = group.isEnable ? 0 : 1;
  if (row->root && picture < group.images.size())
    if (auto* sprite = dynamic_cast<Sprite*>(group.images[picture].get())) {
      // Texture and rectangle go together, since a sprite may cover only a part of its texture.
      row->root->set_mainTexture(sprite->texture());
      row->root->set_uvRect(sprite->uvRect());
    }
  ShowTool::SetText(row->title.get(), stringTool::Format(Localization::Get("{0} CLASS CAMPAIGN"), {group.class_}));
  // This array and the three below share one order, amateur, pro, championship, which must also be
  // the order of row->tier(t). A tier moved in one of them would show another tier's numbers.
  const int tierCounts[3] = {static_cast<int>(group.amateurs.size()), static_cast<int>(group.pros.size()),
                             static_cast<int>(group.championships.size())};
  FillProgress(row->starSlider.get(), row->starValue.get(), row->completeSlider.get(), row->completeValue.get(),
               group.starCount, group.completeCount, tierCounts[0] + tierCounts[1] + tierCounts[2]);
  const bool open[3] = {group.isAmateurEnable, group.isProEnable, group.isChampionshipEnable};
  const int stars[3] = {group.amateurStarCount, group.proStarCount, group.championshipStarCount};
  const int complete[3] = {group.amateurCompleteCount, group.proCompleteCount, group.championshipCompleteCount};
  for (int t = 0; t < 3; ++t) {
    UI_Race_CampaignGroupUILinker::Tier tier = row->tier(t);
    // A closed tier is greyed and its button disabled, but its progress is still written.
    if (tier.root) tier.root->set_color(open[t] ? Color::white() : DISABLE_COLOR);
    if (tier.button) tier.button->set_isEnabled(open[t]);
    FillProgress(tier.starSlider, tier.starValue, tier.completeSlider, tier.completeValue, stars[t], complete[t],
                 tierCounts[t]);
  }
}

void UI_Race::FillTierRow(UIScrollViewHelperUILinker* linker) {
  auto* row = dynamic_cast<UI_Race_UILinker*>(linker);
  if (!row) return;
  // Row 3 carries races 6 and 7. With an odd number of races the second index of the last row lies
  // past the end, and FillTierCard hides that card.
  FillTierCard(row->_1.get(), 2 * row->itemIndex);
  FillTierCard(row->_2.get(), 2 * row->itemIndex + 1);
}

void UI_Race::FillTierCard(UI_Race_UILinker* card, int i) {
  GameData::CampaignGroupData* group = campaignGroupData();
  if (!card) return;
  std::vector<GameData::CampaignData>* races = campaignDatas();
  if (!group || !races || i >= static_cast<int>(races->size())) {
    ShowTool::Show(card, false);
    return;
  }
  // A card hidden by an earlier fill has to be shown again, because the same card object can be
  // given another race.
  ShowTool::Show(card, true);
  GameData::CampaignData& race = (*races)[static_cast<size_t>(i)];
  card->data = &race;
  // The index of the race, not of the row. The start methods read it back from the card to find
  // the race again.
  card->itemIndex = i;
  const Color classColor = UI_Shop::GetMotorbikeClassColor(group->class_);
  if (card->classGuide) card->classGuide->set_color(classColor);
  if (card->class_) card->class_->set_color(classColor);
  ShowTool::SetText(card->class_.get(), race.class_);
  ShowTool::SetText(card->title.get(), Localization::Get(_campaignType));
  ShowTool::SetText(card->contents.get(), race.mapName);
  // A star count of -1 marks a locked race, while 0 is an open race without stars. With 2, the
  // first two star images are shown.
  const bool locked = race.star == -1;
  if (card->frameImage) card->frameImage->set_spriteName(CAMPAIGN_SUB_ROOT_FRAMES[locked ? 1 : 0]);
  for (size_t k = 0; k < card->stars.size(); ++k)
    ShowTool::Show(card->stars[k].get(), !locked && static_cast<int>(k) < race.star);
}

// -------------------------------------------------------------- world record

void UI_Race::FillWorldRecordRow(UIScrollViewHelperUILinker* linker) {
  auto* row = dynamic_cast<UI_Race_UILinker*>(linker);
  if (!row) return;
  FillWorldRecordCard(row->_1.get(), 2 * row->itemIndex);
  FillWorldRecordCard(row->_2.get(), 2 * row->itemIndex + 1);
}

void UI_Race::FillWorldRecordCard(UI_Race_UILinker* card, int i) {
  GameData* data = Data();
  if (!card || !data) return;
  if (i >= static_cast<int>(data->worldRecordDatas.size())) {
    ShowTool::Show(card, false);  // the right card of an odd last row
    return;
  }
  ShowTool::Show(card, true);
  GameData::WorldRecordData& race = data->worldRecordDatas[static_cast<size_t>(i)];
  // A card that held another race must lose its old texts, so the full repaint is switched on. The
  // flag belongs to the whole screen, so cards filled after this one are repainted too.
  if (card->data && card->data != &race) _ignoreRefreshWorldRecord = true;
  card->itemIndex = i;
  // The map picture, level and badge depend on the race and not on its scores, so a light refresh
  // skips them.
  if (_ignoreRefreshWorldRecord) {
    card->data = &race;
    if (card->mapTitleImage) card->mapTitleImage->set_spriteName(MAP_TITLE_IMAGE + race.mapName);
    ShowTool::SetText(card->level.get(), "LV " + std::to_string(race.level));
    ShowTool::Show(card->newBadge.get(), race.newProduct);
  }
  LeaderboardHelper::Leaderboard* board = race.leaderboard.get();
  // A light refresh ends here for a board without a change, which spares writing and measuring its
  // rows again.
  if (!_ignoreRefreshWorldRecord && !(board && board->isChange())) return;
  SetWorldRecord(board, true, card->updateButton.get(), card->progressBar.get(), card->title.get(), race.mapName,
                 card->contents.get(), card->highlightContents.get(), card->worldRecordRecords.get(),
                 card->worldRecordRecordUILinkers, WORLD_RECORD_MAX_WIDTH, card->selectUser.get(),
                 WORLD_RECORD_SELECT_USER_STEP_Y);
  // Too low a level greys the card but does not disable its button, as SetButtonColor changes
  // colours only.
  SetButtonColor(card->frameButton.get(), card->frameImage.get(),
                 data->level.value() < race.level ? DISABLE_COLOR : Color::white());
}

// Shows either one message or the record rows. Being signed out comes first; then a connected
// board with nothing to show gives the highlighted text, and a board that is not connected gives
// one text while loading and another when not. Only a connected board with records reaches the
// rows. Without a board the widgets stay as they are.
void UI_Race::SetWorldRecord(LeaderboardHelper::Leaderboard* leaderboard, bool updateOption, GameObject* updateButton,
                             GameObject* progressBar, UILabel* titleLabel, const std::string& title, UILabel* contents,
                             UILabel* highlightContents, GameObject* worldRecordRecords,
                             const std::vector<Ref<UI_Race_WorldRecordRecordUILinker>>& worldRecordRecordUILinkers,
                             float maxWidth, Transform* selectUser, float selectUserStepY) {
  if (!leaderboard) return;
  const bool loading = leaderboard->isLoadScores(), connected = leaderboard->isConnect();
  // With this option off, the update button and the progress display are left untouched.
  if (updateOption) {
    ShowTool::Show(updateButton, !loading);
    ShowTool::Show(progressBar, loading);
  }
  ShowTool::SetText(titleLabel, title + " [FFAE00](" + std::to_string(leaderboard->playerCount) + ")");
  bool hasMessage = false, hasHighlight = false;
  std::string message, highlight;
  if (!GameServiceHelper::isAuthenticated()) {
    hasMessage = true;
    message = GameServiceHelper::text_login2;
  } else if (connected) {
    if (leaderboard->isEmptyShow) {
      hasHighlight = true;
      highlight = TextKey("The world record was restarted.\nChallenge the best record!");
    }
  } else {
    hasMessage = true;
    message = loading ? GameServiceHelper::text_leaderboard2 : GameServiceHelper::text_leaderboard1;
  }
  if (hasMessage || hasHighlight) {
    ShowTool::Show(contents, hasMessage);
    if (hasMessage) ShowTool::SetText(contents, Localization::Get(message));
    ShowTool::Show(highlightContents, hasHighlight);
    if (hasHighlight) ShowTool::SetText(highlightContents, Localization::Get(highlight));
    // The rows are hidden along with the message, or old records would stay visible beneath it.
    ShowTool::Show(worldRecordRecords, false);
    return;
  }
  ShowTool::Show(contents, false);
  ShowTool::Show(highlightContents, false);
  ShowTool::Show(worldRecordRecords, true);
  // The smallest of the three sizes, so that one index is valid both for the row widgets and for
  // the scores.
  const size_t rows = std::min({static_cast<size_t>(LeaderboardHelper::TOTAL_VIEW_RANK_COUNT),
                                worldRecordRecordUILinkers.size(), leaderboard->showDatas.size()});
  size_t widest = 0;
  float widestWidth = 0;
  // The first pass writes the rows and finds the widest. Of two equally wide rows the earlier one
  // is kept, as only a greater width replaces it.
  for (size_t i = 0; i < rows; ++i) {
    UI_Race_WorldRecordRecordUILinker* row = worldRecordRecordUILinkers[i].get();
    if (!row) continue;
    const float width = row->Set(leaderboard->showDatas[i], maxWidth);
    if (width > widestWidth) {
      widestWidth = width;
      widest = i;
    }
  }
  // The rows are aligned in a second pass because the widest is known only after all of them have
  // been measured. It is the reference and is not aligned to itself.
  for (size_t i = 0; i < rows; ++i)
    if (i != widest && worldRecordRecordUILinkers[i])
      worldRecordRecordUILinkers[i]->AlignBy(worldRecordRecordUILinkers[widest].get());
  if (!selectUser) return;
  // An index of -1 means the player is in none of the rows, so the marker is hidden. Otherwise
  // only its height changes: row 0 puts it at 0, row 3 at three steps.
  if (leaderboard->showSelectUserIndex != -1) {
    ShowTool::Show(selectUser->gameObject(), true);
    Vector3 p = selectUser->localPosition();
    p.y = static_cast<float>(leaderboard->showSelectUserIndex) * selectUserStepY;
    selectUser->set_localPosition(p);
  } else {
    ShowTool::Show(selectUser->gameObject(), false);
  }
}

// ------------------------------------------------------------------ practice

void UI_Race::FillPracticeRow(UIScrollViewHelperUILinker* linker) {
  auto* row = dynamic_cast<UI_Race_UILinker*>(linker);
  if (!row) return;
  // The same pairing as in the other lists: row 2 carries tracks 4 and 5.
  FillPracticeCard(row->_1.get(), 2 * row->itemIndex);
  FillPracticeCard(row->_2.get(), 2 * row->itemIndex + 1);
}

void UI_Race::FillPracticeCard(UI_Race_UILinker* card, int i) {
  GameData* data = Data();
  if (!card || !data) return;
  if (i >= static_cast<int>(data->practiceDatas.size())) {
    ShowTool::Show(card, false);
    return;
  }
  ShowTool::Show(card, true);
  GameData::PracticeData& race = data->practiceDatas[static_cast<size_t>(i)];
  // The times are kept by race type and map name, so practice times stay apart from those of other
  // race types on the same map.
  GameData::LapTimeData& times = data->GetLapTimeData(GameData::RaceType::Practice, race.mapName);
  card->data = &race;
  card->itemIndex = i;
  if (card->mapTitleImage) card->mapTitleImage->set_spriteName(MAP_TITLE_IMAGE + race.mapName);
  ShowTool::SetText(card->level.get(), "LV " + std::to_string(race.level));
  ShowTool::SetText(card->title.get(), race.mapName);
  ShowTool::Show(card->newBadge.get(), race.newProduct);
  // Both columns have nine numbered lines, so their lines stay level even when one list is
  // shorter.
  ShowTool::SetText(card->totalLapTime.get(), PracticeColumn(times.totalLapTimes));
  ShowTool::SetText(card->bestLapTime.get(), PracticeColumn(times.bestLapTimes));
  SetButtonColor(card->frameButton.get(), card->frameImage.get(),
                 data->level.value() < race.level ? DISABLE_COLOR : Color::white());
}

void UI_Race::SetButtonColor(UIButton* uiButton, UISprite* uiSprite, const Color& color) {
  if (uiSprite)
    if (auto* tween = uiSprite->GetComponent<UITweenColor>()) tween->set_enabled(false);
  if (uiButton) {
    // The duration is zero while the colour is set, so the card changes at once instead of fading,
    // and is then given back for the button's normal use. Hover and pressed keep their own hue and
    // take over only the alpha.
    const float duration = uiButton->duration;
    uiButton->duration = 0;
    uiButton->set_defaultColor(color);
    uiButton->hover.a = color.a;
    uiButton->pressed.a = color.a;
    if (uiSprite) uiSprite->set_color(color);
    uiButton->duration = duration;
  } else if (uiSprite) {
    uiSprite->set_color(color);
  }
}

// ------------------------------------------------------------ starting races

UI_Race_UILinker* UI_Race::CardOf(GameObject* go) {
  // Rows and cards carry the same component type, so the search passes over a row and goes on
  // upwards. Null when no card is found.
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    auto* card = t->GetComponent<UI_Race_UILinker>();
    // A card has no cards of its own; a row has two.
    if (card && !card->_1 && !card->_2) return card;
  }
  return nullptr;
}

void UI_Race::CampaignStartClick() {
  UI_Race_UILinker* card = CardOf(UIButton::current ? UIButton::current->gameObject() : nullptr);
  // The card knows only its place in the tier, so the group comes from the one now open.
  if (card) UI_OnCampaignStartClick(_campaignGroupIndex, card->itemIndex);
}

void UI_Race::UI_OnCampaignStartClick(int mapIndex, int roadIndex) {
  GameData* data = Data();
  GamePlaying* request = GamePlaying::instance();
  if (!data || !request || mapIndex < 0 || mapIndex >= static_cast<int>(data->campaignGroupDatas.size())) return;
  GameData::CampaignGroupData& group = data->campaignGroupDatas[static_cast<size_t>(mapIndex)];
  // The race of the tier the card belongs to (the amateur races when no tier is open).
  if (mapIndex != _campaignGroupIndex || !TierList(group, _campaignType)) _campaignType = "AMATEUR";
  // The check above leaves a known tier name in _campaignType, so the lookup cannot give null
  // here.
  std::vector<GameData::CampaignData>& races = *TierList(group, _campaignType);
  if (roadIndex < 0 || roadIndex >= static_cast<int>(races.size())) return;
  GameData::CampaignData& race = races[static_cast<size_t>(roadIndex)];
  // As the road choice does: the queue holds the next race only (the last race queues itself).
  GameData::CampaignData& next = roadIndex + 1 < static_cast<int>(races.size()) ? races[static_cast<size_t>(roadIndex + 1)]
                                                                                : race;
  const std::string class_ = stringTool::ToLower(race.class_);
  // The name is built from class, tier and index, counted from 0: class "A", tier PRO and index 4
  // give "campaign_a_pro_4".
  const std::string tierPart = _campaignType == "AMATEUR" ? "_ama_" : _campaignType == "PRO" ? "_pro_" : "_champ_";
  // Queue and name are saved because both must be in place before StartRace is called, and the
  // race may still not start.
  std::vector<GameData::RaceData*> queued = request->nextRaceDatas;
  const std::string retentionBefore = request->adbrixRetentionName;
  // The queue holds a pointer into the tier's list, not a copy, so that list must not change size
  // while the race is queued.
  request->nextRaceDatas.assign(1, &next);
  request->adbrixRetentionName = "campaign_" + class_ + tierPart + std::to_string(roadIndex);
  // The class name is copied into the callback, which may then run after this method has returned.
  const bool started = StartRace(GameData::RaceType::Campaign, race, [class_] {
    if (IGAWorksHelper* r = IGAWorksHelper::instance()) r->AdbrixRetention("use_helmet_campaign_" + class_);
  }, false);
  // A race that did not start puts the earlier queue and name back, so the request is as it was
  // before the click.
  if (!started) {
    request->nextRaceDatas = std::move(queued);
    request->adbrixRetentionName = retentionBefore;
  }
}

void UI_Race::WorldRecordStartClick() {
  UI_Race_UILinker* card = CardOf(UIButton::current ? UIButton::current->gameObject() : nullptr);
  UI_OnWorldRecordStartClick(card ? card->gameObject() : nullptr);
}

void UI_Race::UI_OnWorldRecordStartClick(GameObject* cardObject) {
  auto* card = cardObject ? cardObject->GetComponent<UI_Race_UILinker>() : nullptr;
  GameData* data = Data();
  GamePlaying* request = GamePlaying::instance();
  if (!card || !data || !request || card->itemIndex < 0 ||
      card->itemIndex >= static_cast<int>(data->worldRecordDatas.size()))
    return;
  GameData::WorldRecordData& race = data->worldRecordDatas[static_cast<size_t>(card->itemIndex)];
  // No try left today: the race does not start and nothing is spent.
  data->worldRecord.UpdateDayTry();
  if (!data->worldRecord.isDayTry()) return;
  LeaderboardHelper::Leaderboard* board = race.leaderboard.get();
  const bool signedIn = GameServiceHelper::isAuthenticated();
  // A signed-in player needs a connected board before racing; a signed-out one may race without
  // it.
  if (signedIn && !(board && board->isConnect())) return;
  // Done before the race starts, so keepUserData is set from the player's entry as it stood before
  // this race.
  if (board) board->keepUserData.Copy(&board->userData);
  // A campaign start may have left its name here, and it does not belong to this race.
  request->adbrixRetentionName.clear();
  StartRace(GameData::RaceType::WorldRecord, race, [] {
    if (IGAWorksHelper* r = IGAWorksHelper::instance()) r->AdbrixRetention("use_helmet_worldrecord");
  }, false);
}

void UI_Race::PracticeStartClick() {
  UI_Race_UILinker* card = CardOf(UIButton::current ? UIButton::current->gameObject() : nullptr);
  UI_OnPracticeStartClick(card ? card->gameObject() : nullptr);
}

void UI_Race::UI_OnPracticeStartClick(GameObject* cardObject) {
  auto* card = cardObject ? cardObject->GetComponent<UI_Race_UILinker>() : nullptr;
  GameData* data = Data();
  GamePlaying* request = GamePlaying::instance();
  // The index comes from the card's last fill and is checked against the present list. An unfilled
  // or outdated card then starts nothing.
  if (!card || !data || !request || card->itemIndex < 0 ||
      card->itemIndex >= static_cast<int>(data->practiceDatas.size()))
    return;
  request->adbrixRetentionName.clear();
  StartRace(GameData::RaceType::Practice, data->practiceDatas[static_cast<size_t>(card->itemIndex)], [] {
    if (IGAWorksHelper* r = IGAWorksHelper::instance()) r->AdbrixRetention("use_helmet_practice");
  }, false);
}

// The result tells whether the race started. The campaign start needs it to undo its changes to
// the request; the other two starts ignore it.
bool UI_Race::StartRace(GameData::RaceType raceType, GameData::RaceData& raceData,
                        const std::function<void()>& onStart, bool) {
  return SelectMapBox::StartRace(raceType, raceData, onStart);
}

// -------------------------------------------------------------------- others

void UI_Race::WorldRecordUpdateClick() {
  UI_Race_UILinker* card = CardOf(UIButton::current ? UIButton::current->gameObject() : nullptr);
  UI_OnWorldRecordUpdateClick(card ? card->gameObject() : nullptr);
}

void UI_Race::UI_OnWorldRecordUpdateClick(GameObject* cardObject) {
  auto* card = cardObject ? cardObject->GetComponent<UI_Race_UILinker>() : nullptr;
  GameData* data = Data();
  // Signed out, a click neither starts a load nor refreshes the list.
  if (!card || !data || !GameServiceHelper::isAuthenticated() || card->itemIndex < 0 ||
      card->itemIndex >= static_cast<int>(data->worldRecordDatas.size()))
    return;
  // No callback is given, so nothing here waits for the scores. The timed refresh in Update picks
  // them up once the board reports a change.
  if (auto& board = data->worldRecordDatas[static_cast<size_t>(card->itemIndex)].leaderboard) board->LoadScores(nullptr);
  _ignoreRefreshWorldRecord = false;
  if (UI_worldRecord) UI_worldRecord->Refresh();
}

void UI_Race::UI_OnWorldRecordGameServiceLeaderboardClick() {
  // Signed out, the click does nothing.
  if (GameServiceHelper::isAuthenticated()) GameServiceHelper::ShowLeaderboardUI();
}

void UI_Race::UI_OnEventClick() { UI_Event::Show(false); }

void UI_Race::UI_OnHelpClick() { UI::Show<UI_RaceRewardExplain>(); }

void UI_Race::OnBack() {
  UI_BasicMonitor::OnBack();
  // With the tier list open, back only returns to the groups and the menu stays. In every other
  // case it closes the menu.
  if (UI_campaignSubRoot.visible() && UI_campaignSubRoot.show()) {
    UI_campaignRoot.set_show(true);
    UI_campaignSubRoot.set_show(false);
    // The index is static, so without this the next menu would open in the tier list the player
    // has just left.
    _campaignGroupIndex = -1;
    return;
  }
  Close();
}

void UI_Race::OnQuit() {
  // Calls the base class and not this class's own OnBack, which would stop at the groups when a
  // tier list is open.
  UI_BasicMonitor::OnBack();
  Close();
}
