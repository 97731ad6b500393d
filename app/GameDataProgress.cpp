// The game data's operations on the player's progress: experience and
// mileage, campaign summaries, events, notification rewards, the random split
// of upgrade pieces, the oil bag and the best-time lists.
#include <algorithm>
#include <climits>

#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"
#include "engine/math/Random.h"
#include "race/InGameManager.h"
#include "services/IGAWorksHelper.h"

namespace {

// Callers add in long long, so the sum cannot overflow before it is cut. 2147483000 + 5000 with a
// ceiling of INT_MAX gives INT_MAX instead of a negative number. The ceiling itself must fit an
// int, or the cast would not hold.
int Capped(long long v, long long ceiling) {
  return static_cast<int>(std::clamp(v, static_cast<long long>(INT_MIN), ceiling));
}

// a / b in single precision; nothing to reach counts as no progress.
float Share(int a, int b) { return b == 0 ? 0.0f : static_cast<float>(a) / static_cast<float>(b); }

}  // namespace

// ------------------------------------------------------------- experience

void GameData::AddExperience(int value) {
  // Experience and level change inside one Save, so they reach the store in a single flush.
  PlayerPrefsTool::Save([&] {
    experience.set_value(Capped(static_cast<long long>(experience.value()) + value, INT_MAX));
    // Entry L is the total experience needed to leave level L, and experience is not spent on the
    // way. With {0, 100, 250, 500}, level 1 and 290 points pass 100 and 250 and stop at level 3.
    // The level can climb to the table's size but does not go down here.
    int L = level.value();
    while (L >= 0 && L < static_cast<int>(levelExperienceDatas.size()) &&
           experience.value() >= levelExperienceDatas[static_cast<size_t>(L)])
      ++L;
    level.set_value(L);
    if (IGAWorksHelper* retention = IGAWorksHelper::instance()) retention->AdbrixRetention("level_" + std::to_string(L));
    return true;
  });
}

// The race manager charges a provisional distance with `penalty` when a race
// starts and books the rest without it at the end; value may be negative.
void GameData::AddMileage(int value, bool penalty) {
  PlayerPrefsTool::Save([&] {
    // The penalty raises the ceiling by its own size, so a charge made close to MAX_MILEAGE is
    // counted in full. Were it cut, taking the same distance back later would leave the counter
    // too low.
    long long ceiling = static_cast<long long>(MAX_MILEAGE) + (penalty ? InGameManager::PENALTY_MILEAGE : 0);
    mileage.set_value(Capped(static_cast<long long>(mileage.value()) + value, ceiling));
    // Without a selected bike only the player's total moves. The bike's three counters are capped
    // separately, since each can stand at a different distance.
    if (PurchaseMotorbike* bike = selectPurchaseMotorbike()) {
      bike->mileageAfterTireChange = Capped(static_cast<long long>(bike->mileageAfterTireChange) + value, ceiling);
      bike->mileage = Capped(static_cast<long long>(bike->mileage) + value, ceiling);
      bike->mileageAfterEngineOilChange =
          Capped(static_cast<long long>(bike->mileageAfterEngineOilChange) + value, ceiling);
    }
    // Has to follow the counter changes and stay inside the Save, so that the total and the bike's
    // wear are stored together.
    SavePurchaseMotorbikes();
    return true;
  });
}

// Clears only the records of change; the values stay. The helmet is a TimeItemData and so cannot
// join the list of intItemData pointers.
void GameData::ResetDifferent() {
  for (intItemData* item : {&level, &experience, &coin, &oil, &mileage, &upgradeSpeedPiece, &upgradeTorquePiece,
                            &upgradeCurvePiece, &upgradeBrakePiece})
    item->different = 0;
  helmet.different = 0;
}

// --------------------------------------------------------------- campaign

void GameData::CampaignGroupData::Research() {
  // The loop below only adds and sets, so everything starts from zero; otherwise a second run
  // would double the counts.
  isEnable = false;
  starCount = completeCount = 0;
  isAmateurEnable = isProEnable = isChampionshipEnable = false;
  amateurStarCount = amateurCompleteCount = proStarCount = proCompleteCount = 0;
  championshipStarCount = championshipCompleteCount = 0;
  // Ties a list of races to the flag and counters it feeds, so that one loop serves all three
  // tiers.
  struct Tier {
    const std::vector<CampaignData>* races;
    bool* enable;
    int* stars;
    int* completes;
  };
  for (const Tier& tier : {Tier{&amateurs, &isAmateurEnable, &amateurStarCount, &amateurCompleteCount},
                           Tier{&pros, &isProEnable, &proStarCount, &proCompleteCount},
                           Tier{&championships, &isChampionshipEnable, &championshipStarCount,
                                &championshipCompleteCount}})
    for (const CampaignData& race : *tier.races) {
      // -1 marks a closed race and must be skipped, or it would take a star off the sums. 0 is
      // open but not cleared: stars of 3, 1 and 0 give an enabled tier with 4 stars and 2
      // completed races.
      if (race.star == -1) continue;
      isEnable = *tier.enable = true;
      starCount += race.star;
      *tier.stars += race.star;
      if (race.star > 0) {
        ++completeCount;
        ++*tier.completes;
      }
    }
}

// Stops at the first open race and touches only isEnable; the tier flags and counts keep their
// values.
bool GameData::CampaignGroupData::ResearchOnlyEnable() {
  isEnable = false;
  for (const auto* tier : {&amateurs, &pros, &championships})
    for (const CampaignData& race : *tier)
      if (race.star != -1) return isEnable = true;
  return false;
}

// Sets the flag of each tier that has an open race but does not clear the others, so a tier flag
// that was already true stays true. Research is the one that resets them.
bool GameData::CampaignGroupData::ResearchEnable() {
  isEnable = false;
  for (auto [races, enable] : {std::pair{&amateurs, &isAmateurEnable}, std::pair{&pros, &isProEnable},
                               std::pair{&championships, &isChampionshipEnable}})
    for (const CampaignData& race : *races)
      if (race.star != -1) {
        isEnable = *enable = true;
        // Leaves only this tier's loop; the remaining tiers still need their own flags.
        break;
      }
  return isEnable;
}

void GameData::ResearchCampaign() {
  for (CampaignGroupData& group : campaignGroupDatas) group.Research();
}

void GameData::UnlockCampaign() {
  // Each race becomes open with no stars, whatever it held before. The group summaries keep their
  // old numbers until ResearchCampaign runs.
  ForEachCampaignRace([](CampaignData& race) { race.star = 0; });
}

// ----------------------------------------------------------------- events

void GameData::ResearchEvent() {
  // Both counts are rebuilt on each call. The campaign checks read the group summaries, so
  // ResearchCampaign has to run before this for them to be current.
  rewardEventCount = achieveEventCount = 0;
  bool changed = false;
  for (EventData& event : eventDatas) {
    if (event.state == EventState::None) {
      int g = ClassToInt(event.class_);
      // A class beyond the end of the group list gives no group, and its campaign checks then
      // stand at 0.
      const CampaignGroupData* group =
          g < static_cast<int>(campaignGroupDatas.size()) ? &campaignGroupDatas[static_cast<size_t>(g)] : nullptr;
      switch (event.check) {
        case EventCheck::CampaignStar:
          event.complete = group ? Share(group->starCount, event.value) : 0;
          break;
        case EventCheck::CampaignAmateurClear:
          // The clear checks measure against the number of races in the tier and ignore
          // event.value. An empty tier gives 0 through Share, so it does not count as cleared.
          event.complete = group ? Share(group->amateurCompleteCount, static_cast<int>(group->amateurs.size())) : 0;
          break;
        case EventCheck::CampaignProClear:
          event.complete = group ? Share(group->proCompleteCount, static_cast<int>(group->pros.size())) : 0;
          break;
        case EventCheck::CampaignChampionshipClear:
          event.complete =
              group ? Share(group->championshipCompleteCount, static_cast<int>(group->championships.size())) : 0;
          break;
        case EventCheck::Mileage:
          event.complete = Share(mileage.value(), event.value);
          break;
        case EventCheck::Level:
          event.complete = level.value() >= event.value ? 1.0f : 0.0f;
          break;
        // Such an event keeps the progress it has; SetRewardEvent can grant it by name.
        case EventCheck::None:
          break;
      }
      if (event.complete >= 1) {
        event.complete = 0;
        event.state = EventState::Reward;
        // The address points into eventDatas, so it holds only as long as that vector is not
        // refilled or reallocated.
        showRewardEventDatas.push_back(&event);
        changed = true;
      }
    }
    // Counted after the switch above, so an event that has just been reached is included in the
    // same pass. A claimed event counts as achieved only.
    if (event.state == EventState::Reward) ++rewardEventCount;
    if (event.state != EventState::None) ++achieveEventCount;
  }
  if (changed) SaveEvent();
}

void GameData::SetRewardEvent(const std::string& name) {
  for (EventData& event : eventDatas) {
    if (event.name != name) continue;
    // An event already waiting or claimed is left alone, so a repeated call cannot grant it twice
    // or raise the counts again.
    if (event.state != EventState::None) return;
    event.complete = 0;
    event.state = EventState::Reward;
    showRewardEventDatas.push_back(&event);
    ++rewardEventCount;
    ++achieveEventCount;
    SaveEvent();
    return;
  }
}

bool GameData::SortEventDatas(const EventData& a, const EventData& b) {
  // Claimed events have the highest state number but belong at the end, so they are moved below
  // None. Higher keys come first: waiting rewards, then open events, then claimed ones. Ties go to
  // greater progress, then to the lower index.
  auto key = [](EventState s) { return s == EventState::Achieve ? -1 : static_cast<int>(s); };
  if (key(a.state) != key(b.state)) return key(a.state) > key(b.state);
  if (a.complete != b.complete) return a.complete > b.complete;
  return a.index < b.index;
}

// --------------------------------------------------------- notifications

bool GameData::ProcessNotifyReward(std::string& picture, int& amount) {
  picture.clear();
  amount = 0;
  if (notifyRewardDatas.empty()) return false;
  // An entry that cannot be paid is dropped too, even one without a kind, so
  // it never holds back the rewards queued behind it.
  auto first = notifyRewardDatas.begin();
  // Copied because the erase below destroys the entry.
  const std::string kind = first->first;
  amount = first->second;
  notifyRewardDatas.erase(first);
  if (kind.empty()) {
    amount = 0;
    return false;
  }
  // After a refusal amount may still hold the entry's number, so callers must go by the return
  // value.
  if (amount <= 0) return false;
  intItemData* item = kind == "coin" ? &coin : (kind == "oil" ? &oil : nullptr);
  if (!item && kind != "helmet") return false;
  picture = kind == "coin" ? "(Coin) 5000" : (kind == "oil" ? "(Oil) 10" : "(Play Helmet) 5");
  // The payment and the shortened list are saved together; stored apart, a stop between them could
  // pay the reward twice or lose it.
  PlayerPrefsTool::Save([&] {
    if (item)
      item->set_value(Capped(static_cast<long long>(item->value()) + amount, INT_MAX));
    else
      helmet.set_value(Capped(static_cast<long long>(helmet.value()) + amount, INT_MAX));
    SaveNotifyReward();
    return true;
  });
  return true;
}

void GameData::ResetWorldRecord() {
  PlayerPrefsTool::Save([this] {
    worldRecord.set_dayTry(worldRecord.dayMaxTry);
    worldRecordAdvertise.set_value(worldRecordAdvertise.max);
    return true;
  });
}

// ---------------------------------------------------------- random parts

void GameData::GetRandomUpgradePieces(int count, std::array<int, 4>& pieces) {
  while (count > 0) {
    // The upper bound is exclusive, so count + 1 lets a draw take all that is left; INT_MAX is
    // passed as it is because adding 1 would overflow. A draw of 0 just goes round again.
    int a = engine::Random::Range(0, count == INT_MAX ? count : count + 1);
    a = std::min(a, GET_RANDOM_UPGRADE_PIECES_ONE_TIME_ADD_LIMIT);
    pieces[static_cast<size_t>(engine::Random::Range(0, 4))] += a;
    count -= a;
  }
}

void GameData::RefillOilBag() {
  auto& oils = campaignETCRewardData.oils;
  // 0 marks a free slot for the search below, which works because each value put in is at least 1.
  oils.fill(0);
  for (int t = 0; t < CampaignETCRewardData::OIL_COUNT; ++t) {
    // By position this gives three 5s, seven 4s, twenty 3s, thirty 2s and 1s for the rest. Only
    // the order is random, not the mix.
    int value = t < 3 ? 5 : (t < 10 ? 4 : (t < 30 ? 3 : (t < 60 ? 2 : 1)));
    // Starts at a random slot and walks on, wrapping at the end, to the next free one. A free slot
    // is certain, since fewer than OIL_COUNT are filled at this point.
    size_t i = static_cast<size_t>(engine::Random::Range(0, CampaignETCRewardData::OIL_COUNT));
    while (oils[i] != 0) i = (i + 1) % oils.size();
    oils[i] = value;
  }
}

// ------------------------------------------------------------ best times

int GameData::LapTimeData::Put(std::vector<LapTime>& list, const LapTime& time) {
  // Needs the list sorted by time. The new time goes behind equal ones, so the earlier record
  // keeps the better place: 64 put into 60 to 69 lands at index 5.
  size_t p = 0;
  while (p < list.size() && list[p].time() <= time.time()) ++p;
  // Slower than a full list: nothing is inserted.
  if (p >= static_cast<size_t>(LAP_TIME_MAX_COUNT)) return -1;
  // Taken before the insert, which makes the list one longer; the erase then drops the slowest
  // entry.
  bool full = list.size() >= static_cast<size_t>(LAP_TIME_MAX_COUNT);
  LapTime copy;
  copy.Copy(time);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(p), copy);
  if (full) list.erase(list.begin() + LAP_TIME_MAX_COUNT, list.end());
  return static_cast<int>(p);
}
