/*
 * Runs the road choice popup from its opening to the start of a race. Setup makes or reuses the
 * one live popup, writes its texts and shows it, and showing starts a coroutine that fills the
 * road cards from the game data, marks one road and scrolls to it. A card's play button goes back
 * through the popup to StartCampaignRoad, which queues the following road and lets StartRace spend
 * the helmets and hand the race to GamePlaying. The popup has to be active before its roads load,
 * as LoadRoadByIdMap starts nothing on a hidden one.
 */
#include "race/SelectMapBox.h"

#include <algorithm>
#include <cmath>

#include "app/GameController.h"
#include "app/PlayerPrefsTool.h"
#include "core/SceneObjectTool.h"
#include "core/stringTool.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "menus/UI_Lobby.h"
#include "race/GamePlaying.h"
#include "services/AdmobAds.h"
#include "services/IGAWorksHelper.h"
#include "ui/ShowTool.h"

REGISTER_COMPONENT(RoadElement);
REGISTER_COMPONENT(MapElement);
REGISTER_COMPONENT(SelectMapBox);

// ------------------------------------------------------------------ road card

void RoadElement::LoadRoadData(const std::string&, engine::Object* icon, int starIndex, bool lockStt, int mapId,
                               int roadId) {
  // The name passed in is not read: the label is the card's own authored text.
  if (nameText) nameText->text = indexNameText;
  // An icon that is null or not a Sprite clears the picture, since the cast then gives null.
  if (iconRoad) iconRoad->sprite = dynamic_cast<engine::Sprite*>(icon);
  CheckStar(starIndex);
  CheckLock(lockStt);
  if (playBtn) {
    // One click starts one race, however often the roads are loaded.
    playBtn->onClick.RemoveAllListeners();
    playBtn->onClick.AddListener(this, &RoadElement::OnClick_PlayBtn);
  }
  // These ids are what OnClick_PlayBtn sends later, so they must match the row the card shows.
  idRoad = roadId;
  idMap = mapId;
  ShowTool::Show(gameObject(), true);
}

// Shows the first `ind` stars: 2 lights stars 0 and 1, while 0 and the locked value -1 light none.
void RoadElement::CheckStar(int ind) {
  for (size_t i = 0; i < stars.size(); ++i) ShowTool::Show(stars[i].get(), static_cast<int>(i) < ind);
}

// The play button and the white image are the inverse of the lock images, so a locked card offers
// nothing to click.
void RoadElement::CheckLock(bool lockStatus) {
  ShowTool::Show(lockObj.get(), lockStatus);
  ShowTool::Show(imgLock.get(), lockStatus);
  ShowTool::Show(imgBlue.get(), lockStatus);
  if (playBtn) ShowTool::Show(playBtn->gameObject(), !lockStatus);
  ShowTool::Show(imgWhite.get(), !lockStatus);
  // Hidden for both states; ShowRoad lights it afterwards on the one highlighted card.
  ShowTool::Show(imgGreen.get(), false);
}

void RoadElement::OnClick_PlayBtn() {
  if (GameController* root = GameController::Instance()) {
    root->idMap = idMap;
    root->idRoad = idRoad;
  }
  if (SelectMapBox* box = SelectMapBox::instance()) box->UI_OnCampaignStartClick(idMap, idRoad);
}

// ------------------------------------------------------------------ map card

void MapElement::Init(int Id, const std::string& name, engine::Object* icon, const std::string& mapProcess,
                      bool lockStatus) {
  id = Id;
  if (mapName) mapName->text = name;
  if (iconMap) iconMap->sprite = dynamic_cast<engine::Sprite*>(icon);
  if (mapProcessText) mapProcessText->text = mapProcess;
  // The flag has the opposite sense of RoadElement::CheckLock: true hides the lock and the "soon"
  // text.
  ShowTool::Show(lockObj.get(), !lockStatus);
  ShowTool::Show(txtSoon.get(), !lockStatus);
  // Call Init once per card, because each call adds a listener without removing the earlier one.
  if (PlayBtn) PlayBtn->onClick.AddListener(this, &MapElement::OnClick_SelectMap);
}

void MapElement::OnClick_SelectMap() {
  if (SelectMapBox* box = SelectMapBox::instance()) box->LoadRoadByIdMap(id);
}

// ------------------------------------------------------------------ the popup

SelectMapBox* SelectMapBox::Setup(const std::string& levelStr, const std::string& moneyStr,
                                  const std::string& totalProcessStr, const std::vector<GameData::CampaignGroupData>&) {
  // The popup is made only when no live one is left; a later opening in the same scene reuses it.
  // Callers must expect null when the template gives no SelectMapBox.
  if (!instance_) {
    engine::Debug::Log("Instance Box");
    auto* box = SceneObjectTool::InstantiateResources<SelectMapBox>(StringHelpler::PathPrefabs::SELECT_MAP_BOX);
    if (!box) {
      engine::Debug::LogError("SelectMapBox: the template \"" + StringHelpler::PathPrefabs::SELECT_MAP_BOX +
                              "\" holds no road choice");
      return nullptr;
    }
    instance_ = box;
    box->LoadRoadByIdMap(0);
  }
  // Every opening shows the balances of its own moment.
  instance_->UpdateData(levelStr, moneyStr, totalProcessStr);
  instance_->Show();
  return instance_.get();
}

void SelectMapBox::UpdateData(const std::string& levelStr, const std::string& moneyStr,
                              const std::string& totalProcessStr) {
  if (levelText) levelText->text = "LEVEL " + levelStr;
  if (moneyText) moneyText->text = moneyStr;
  if (totalProcessText) totalProcessText->text = totalProcessStr;
}

void SelectMapBox::Awake() {
  if (backBtn) backBtn->onClick.AddListener(this, &SelectMapBox::OnClick_BackBtn);
}

// Tied to the active state, so every way of hiding the popup also withdraws the medium rectangle.
void SelectMapBox::OnEnable() { AdmobAds::SetScreenMRec(true); }

void SelectMapBox::OnDisable() { AdmobAds::SetScreenMRec(false); }

void SelectMapBox::OnDestroy() {
  // Only the registered popup clears the pointer; another copy being destroyed leaves it alone.
  if (instance_.get() == this) instance_ = nullptr;
}

// Shrinks the map cards to nothing and makes them transparent, the state from which IE_ShowMap
// tweens them in.
void SelectMapBox::ResetMap() {
  for (const engine::Ref<MapElement>& map : mapElements) {
    if (!map) continue;
    map->transform()->set_localScale(engine::Vector3(0, 0, 0));
    if (map->canvasGroup) map->canvasGroup->alpha = 0;
  }
}

void SelectMapBox::Show() {
  ResetMap();
  // Must come before LoadRoadByIdMap, which returns early while the object is inactive.
  ShowTool::Show(gameObject(), true);
  LoadRoadByIdMap(0);
  AdmobAds::ShowInterstitialPair(true, "race", nullptr);
}

void SelectMapBox::Hide() { ShowTool::Show(gameObject(), false); }

void SelectMapBox::LoadRoadByIdMap(int id) {
  // The previous fill may still be in its short wait; stopping it keeps it from highlighting a
  // card of the old map.
  if (showRoadCorou.valid()) StopCoroutine(showRoadCorou);
  if (!gameObject()->activeInHierarchy()) return;
  showRoadCorou = StartCoroutine(ShowRoad(id));
}

engine::Routine SelectMapBox::ShowRoad(int id) {
  // Cards start at zero scale and alpha so that the tweens below have something to bring in.
  for (const engine::Ref<RoadElement>& card : roadElements) {
    if (!card) continue;
    card->transform()->set_localScale(engine::Vector3(0, 0, 0));
    if (card->canvasGroup) card->canvasGroup->alpha = 0;
  }
  ShowTool::Show(selectMapGroup.get(), false);
  ShowTool::Show(selectRoadGroupFix.get(), true);
  curMap = id;
  // All cards are hidden first, and LoadRoadData shows the used ones again. With three roads and
  // five cards, the last two stay hidden.
  for (const engine::Ref<RoadElement>& card : roadElements)
    if (card) ShowTool::Show(card->gameObject(), false);
  GameData* data = GameData::instance.get();
  // Without game data or with an id out of range the cards stay hidden and nothing scrolls.
  if (!data || id < 0 || id >= static_cast<int>(data->campaignGroupDatas.size())) co_return;
  std::vector<GameData::CampaignData>& roads = data->campaignGroupDatas[static_cast<size_t>(id)].amateurs;
  int shown = std::min(static_cast<int>(roads.size()), static_cast<int>(roadElements.size()));
  int current = -1;
  for (int i = 0; i < shown; ++i) {
    RoadElement* card = roadElements[static_cast<size_t>(i)].get();
    if (!card) continue;
    GameData::CampaignData& road = roads[static_cast<size_t>(i)];
    card->LoadRoadData(road.title, road.icon.get(), road.star, road.star < 0, curMap, i);
    engine::DOScale(card->transform(), 1.0f, 0.05f)->SetEase(engine::Ease::InQuad);
    if (card->canvasGroup) engine::DOFade(card->canvasGroup.get(), 1.0f, 0.05f)->SetEase(engine::Ease::InQuad);
    // Zero stars means open but not yet won. The last such road among the shown cards wins.
    if (road.star == 0) current = i;
  }
  // With no such road the last one is taken. Seven roads on five cards, the open one being the
  // seventh, give 6 here, which the clamp turns into 4.
  if (current < 0) current = static_cast<int>(roads.size()) - 1;
  // A map of more roads than cards highlights a card that is there.
  currentRoadIndex = std::clamp(current, 0, std::max(shown - 1, 0));
  co_await engine::Seconds(0.02);
  if (shown > 0 && roadElements[static_cast<size_t>(currentRoadIndex)])
    ShowTool::Show(roadElements[static_cast<size_t>(currentRoadIndex)]->imgGreen.get(), true);
  int count = static_cast<int>(roads.size());
  // The divisor counts the map's roads, not the cards. Card 2 of five roads gives 1.15 - 2/4 =
  // 0.65; fewer than two roads give 0, which also avoids dividing by zero.
  float target = count < 2 ? 0.0f : 1.15f - static_cast<float>(currentRoadIndex) / static_cast<float>(count - 1);
  StartCoroutine(ScrollRoad(target));
}

// Eases the list toward the target by a share of the remaining gap each frame. The target is
// stored first, so it is known even without a scroll rect.
engine::Routine SelectMapBox::ScrollRoad(float target) {
  scrollTarget = target;
  if (!scrollRectRoad) co_return;
  float position = scrollRectRoad->verticalNormalizedPosition();
  co_await engine::Seconds(0.1);
  while (std::fabs(position - target) > 0.001f) {
    // At 60 frames a second and speed 10 the step is a sixth of the gap. The clamp keeps a long
    // frame from overshooting.
    position += (target - position) * engine::Mathf::Clamp01(engine::Time::deltaTime() * scrollSpeed);
    scrollRectRoad->set_verticalNormalizedPosition(position);
    co_await engine::NextFrame();
  }
  // The loop stops within 0.001 of the target, so the exact value is set here.
  scrollRectRoad->set_verticalNormalizedPosition(target);
}

engine::Routine SelectMapBox::IE_ShowMap() {
  for (const engine::Ref<MapElement>& map : mapElements) {
    if (!map) continue;
    engine::DOScale(map->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::InQuad);
    if (map->canvasGroup) engine::DOFade(map->canvasGroup.get(), 1.0f, 0.2f)->SetEase(engine::Ease::InQuad);
    co_await engine::Seconds(0.15);
  }
  if (selectMapScroll) selectMapScroll->horizontal = true;
}

void SelectMapBox::UI_OnCampaignStartClick(int mapIndex, int roadIndex) { StartCampaignRoad(mapIndex, roadIndex); }

void SelectMapBox::StartCampaignRoad(int mapIndex, int roadIndex) {
  GameData* data = GameData::instance.get();
  GamePlaying* request = GamePlaying::instance();
  // Both indices are checked before use, so a bad one returns with the request untouched.
  if (!data || !request || mapIndex < 0 || mapIndex >= static_cast<int>(data->campaignGroupDatas.size())) return;
  std::vector<GameData::CampaignData>& roads = data->campaignGroupDatas[static_cast<size_t>(mapIndex)].amateurs;
  if (roadIndex < 0 || roadIndex >= static_cast<int>(roads.size())) return;
  GameData::CampaignData& road = roads[static_cast<size_t>(roadIndex)];
  // The last road of a map queues itself.
  GameData::CampaignData& next = roadIndex + 1 < static_cast<int>(roads.size())
                                     ? roads[static_cast<size_t>(roadIndex + 1)]
                                     : road;
  std::string class_ = stringTool::ToLower(road.class_);
  // A class that lowers to "c" and road index 1 give "campaign_c_ama_1".
  std::string retention = "campaign_" + class_ + "_ama_" + std::to_string(roadIndex);
  // Copies of the old values, taken before the request is changed, for the case that StartRace
  // refuses.
  std::vector<GameData::RaceData*> queued = request->nextRaceDatas;
  std::string retentionBefore = request->adbrixRetentionName;
  // The request keeps a pointer into the game data's own list, so that list must not be resized
  // while the road is queued.
  request->nextRaceDatas.assign(1, &next);
  request->adbrixRetentionName = retention;
  bool started = StartRace(GameData::RaceType::Campaign, road, [class_] {
    if (IGAWorksHelper* r = IGAWorksHelper::instance()) r->AdbrixRetention("use_helmet_campaign_" + class_);
  });
  if (!started) {
    // A refused row leaves the request as it was.
    request->nextRaceDatas = std::move(queued);
    request->adbrixRetentionName = retentionBefore;
  }
}

bool SelectMapBox::StartRace(GameData::RaceType raceType, GameData::RaceData& raceData,
                             const std::function<void()>& onStart) {
  GameData* data = GameData::instance.get();
  GamePlaying* request = GamePlaying::instance();
  if (!data || !request) return false;
  // The race request would load nothing for such a row: refuse it before the helmets go.
  if (raceData.mapName.empty() || !engine::SceneManager::SceneExists("InGame - " + raceData.mapName)) {
    engine::Debug::LogError("SelectMapBox: the race \"" + raceData.title + "\" has no race scene \"InGame - " +
                            raceData.mapName + "\"; nothing is spent");
    return false;
  }
  // All value changes sit inside one Save call, so the daily try and the helmets are stored
  // together.
  PlayerPrefsTool::Save([&] {
    if (raceType == GameData::RaceType::WorldRecord) {
      data->worldRecord.set_value(0);
      data->worldRecord.set_dayTry(data->worldRecord.dayTry() - 1);
      data->worldRecord.UpdateDayTry();
    }
    data->helmet.set_value(data->helmet.value() - raceData.helmet);
    data->helmet.UpdateCharge();
    return true;
  });
  engine::Debug::Log("raceData = " + raceData.mapName + "    " + raceData.title + "    " + raceData.class_);
  // The order counts: the race is set first, then the caller's hook runs, and only then does
  // loading start.
  request->SetRace(raceType, raceData);
  if (onStart) onStart();
  request->StartRace(0, nullptr);
  return true;
}

void SelectMapBox::OnClick_BackBtn() {
  ShowTool::Show(selectRoadGroup.get(), false);
  ShowTool::Show(selectRoadGroupFix.get(), false);
  // Outside the lobby the scene change takes the popup away, so no advert is asked for and Hide is
  // not needed.
  if (engine::SceneManager::GetActiveScene().name != "Lobby") {
    engine::SceneManager::LoadScene("Lobby");
    return;
  }
  // The callback runs later, when the popup may be gone, so it goes through a Ref and checks it.
  engine::Ref<SelectMapBox> self(this);
  AdmobAds::ShowInterstitialPair(true, "Lobby", [self] {
    if (SelectMapBox* box = self.get()) box->Hide();
  });
}
