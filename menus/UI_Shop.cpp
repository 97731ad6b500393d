/*
 * Runs the garage, where a player looks through the motorbikes, buys them with coins or watched
 * videos, and upgrades the ones owned. Start builds the bike on the stand, one card for each
 * catalogue bike and the button wiring; arrows and cards then lead to MotoBikeSelect, which swaps
 * the bike and refreshes the screen. Two ideas of the current bike run side by side: _motorbikeID
 * is the one on show, while the selected purchase in GameData is the owned one that upgrades apply
 * to. They differ while an unowned bike is on show. CheckRaceStatus has to run before
 * ContentsRefresh on a change, since it moves that selection.
 */
#include "menus/UI_Shop.h"

#include <algorithm>

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/GameEnvironment.h"
#include "app/ItemDisplayName.h"
#include "app/MotorbikeData.h"
#include "app/PlayerPrefsTool.h"
#include "core/AudioController.h"
#include "core/AudioObject.h"
#include "core/stringTool.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "menus/AutoTouchRotationZoom.h"
#include "menus/ItemElement.h"
#include "menus/LobbyCameraEffect.h"
#include "menus/UI_Lobby.h"
#include "menus/UpgradeElement.h"
#include "menus/UpgradeProcess.h"
#include "race/GamePlaying.h"
#include "race/SelectMapBox.h"
#include "riding/MotorbikeController.h"
#include "riding/RiderController.h"
#include "services/AdmobAds.h"
#include "services/IGAWorksHelper.h"
#include "ui/MoneyEffectController.h"
#include "ui/PopupBase.h"
#include "ui/ShowTool.h"

REGISTER_COMPONENT(UI_Shop);

namespace {
// The comma expression registers the hook during static initialisation and yields true for the
// constant. The hook clears Instance, so an engine reset leaves no pointer to a shop that is gone.
const bool g_resetInstalled = (engine::AddResetHook([] { UI_Shop::Instance = nullptr; }), true);

void Retention(const std::string& name) {
  if (IGAWorksHelper* r = IGAWorksHelper::instance()) r->AdbrixRetention(name);
}
// A back-navigation interstitial through the ad-break popup, then the second
// network's at once; nothing waits for either.
void InterstitialBack(const std::string& placement) {
  AdmobAds* ads = GameController::Ads();
  if (!ads) return;
  // The callback looks the ad service up again instead of keeping the pointer, as the service may
  // have gone by the time the popup is done.
  ads->ShowInterstitialBack(false, placement, [] {
    if (AdmobAds* again = GameController::Ads()) again->ShowInterstitialAd(true, nullptr, "", "");
  }, nullptr, "", true);
}
void FlyUp(const std::string& message) {
  GameController* root = GameController::Instance();
  MoneyEffectController* effects = root ? root->moneyEffectController.get() : nullptr;
  if (!effects) return;
  // The text rises from the finger while one is down and from the mouse pointer otherwise, so it
  // works with both kinds of input.
  engine::Vector2 at = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
  effects->SpawnEffectText_FlyUp(engine::Vector3(at.x, at.y, 0), message, engine::Color::white(), true, false, nullptr);
}
}  // namespace

// C has no test of its own: an unknown or empty class gets the C colour too.
engine::Color UI_Shop::GetMotorbikeClassColor(const std::string& class_) {
  if (class_ == "B") return MOTORBIKE_B_CLASS_COLOR;
  if (class_ == "A") return MOTORBIKE_A_CLASS_COLOR;
  if (class_ == "S") return MOTORBIKE_S_CLASS_COLOR;
  if (class_ == "SS") return MOTORBIKE_SS_CLASS_COLOR;
  return MOTORBIKE_C_CLASS_COLOR;
}

// The division rounds down, so a price of two and a half times COINS_PER_VIDEO needs 2 videos. A
// price below one such step still needs 1, and a free bike needs 0.
int UI_Shop::VideosNeeded(int coin) { return coin > 0 ? std::max(1, coin / COINS_PER_VIDEO) : 0; }

// Searches from the end, so the highest road without stars wins: {3, 0, 0} gives 2. With stars on
// each road, as in {3, 2}, it gives the last one, 1, and an empty list gives 0.
int UI_Shop::CurrentRoad(const std::vector<int>& stars) {
  for (int i = static_cast<int>(stars.size()) - 1; i >= 0; --i)
    if (stars[static_cast<size_t>(i)] == 0) return i;
  return std::max(static_cast<int>(stars.size()) - 1, 0);
}

// Uses the ID as an index into the catalogue, so a bike's ID has to equal its place there. Returns
// null when the ID is out of range or the data is not loaded.
MotorbikeData* UI_Shop::Entry(int id) const {
  GameData* data = GameData::instance.get();
  if (!data || id < 0 || id >= static_cast<int>(data->motorbikeDatas.size())) return nullptr;
  return data->motorbikeDatas[static_cast<size_t>(id)].get();
}

// Does not remove the bike already on the stand; a caller that swaps bikes destroys the old one
// first, as MotoBikeSelect does. The rider is posed again because the pose depends on the new
// bike.
void UI_Shop::ShowMotorbike(MotorbikeData* entry, int tireID) {
  GameData* data = GameData::instance.get();
  if (!data || !entry) return;
  _motorbike = data->CreateMotorbike(entry->ID, tireID);
  if (!_motorbike) return;
  UI_Lobby::ShowOnStand(_motorbike.get(), motorbikeStand.get());
  if (_rider)
    if (auto* rider = _rider->GetComponent<RiderController>())
      rider->InitializeShow(_motorbike.get(), RiderController::ShowType::IdleOnly);
}

void UI_Shop::RefreshCounters() {
  GameData* data = GameData::instance.get();
  if (!data) return;
  ShowTool::SetText(MoneyText.get(), std::to_string(data->coin.value()));
}

void UI_Shop::Start() {
  UI_BasicMonitor::Start();
  Instance = this;
  InterstitialBack("garage");
  if (popUpAnimShop) popUpAnimShop->Show();
  GameData* data = GameData::instance.get();
  if (GameEnvironment* env = GameEnvironment::Current()) env->set_light(light.get());
  if (!audioID.empty())
    if (AudioController* audio = AudioController::instance()) _BGM = audio->Play(audioID, nullptr);
  if (!data) return;
  // The lobby's own bike and rider are hidden while the shop shows its copies. OnDestroy makes
  // them visible again.
  if (data->selectMotorbike) data->selectMotorbike->gameObject()->SetActive(false);
  if (data->selectRider) data->selectRider->SetActive(false);
  GameData::PurchaseMotorbike* selected = data->selectPurchaseMotorbike();
  // With nothing selected the shop falls back to bike 0, and to rider, suit and helmet 0 below.
  _motorbikeID = selected ? selected->ID : 0;
  const GameData::PurchaseRider* rider = data->selectPurchaseRider();
  const GameData::PurchaseSuit* suit = data->selectPurchaseSuit();
  const GameData::PurchaseHelmet* helmet = data->selectPurchaseHelmet();
  _rider = data->CreateRider(rider ? rider->ID : 0, suit ? suit->ID : 0, helmet ? helmet->ID : 0);
  MotorbikeData* entry = Entry(_motorbikeID);
  // Shows the tyres the player fitted on an owned bike and the default ones otherwise. The -1 is
  // passed only without an entry, and then ShowMotorbike returns before using it.
  ShowMotorbike(entry, selected ? selected->tireID : (entry ? entry->defaultTireID : -1));
  StartInsides();
  // The template is switched off and each copy switched on, so the template itself never shows as
  // an extra card.
  if (itemElementPrefab) itemElementPrefab->SetActive(false);
  for (const engine::Ref<MotorbikeData>& bike : data->motorbikeDatas) {
    if (!itemElementPrefab || !contentParent) break;
    engine::GameObject* card = engine::Instantiate(itemElementPrefab.get(), contentParent.get());
    if (!card) continue;
    card->SetActive(true);
    // The cards stand in a row along the content, which is as long as the row.
    auto* rect = card->GetComponent<engine::RectTransform>();
    auto* row = contentParent->GetComponent<engine::RectTransform>();
    if (rect && row) {
      // The cards placed so far give the next position. With cards 200 wide and a gap of 20, the
      // third card's centre is at 100 + 2 x 220 = 540 and the content becomes 3 x 220 - 20 = 640
      // long, with no gap after the last card.
      const float step = rect->sizeDelta.x + CARD_GAP;
      rect->set_anchoredPosition(engine::Vector2(rect->sizeDelta.x / 2 + step * static_cast<float>(loadedElement.size()), 0));
      row->sizeDelta.x = step * static_cast<float>(loadedElement.size() + 1) - CARD_GAP;
    }
    // Cards are added in catalogue order. The arrows rely on this, as indexMotoChange is used both
    // as a catalogue index and as a place in loadedElement.
    if (auto* element = card->GetComponent<ItemElement>()) {
      element->Init(bike.get());
      loadedElement.emplace_back(element);
    }
  }
  // Pairs each button with its handler. A button left unset in the scene is null and is skipped by
  // the loop, so a layout may leave some out.
  struct Wire {
    engine::Button* button;
    void (UI_Shop::*action)();
  } wires[] = {{BuyBtnMoney.get(), &UI_Shop::UI_OnMotorbikeBuyClick}, {BuyBtnAds.get(), &UI_Shop::OnclickBtnBuyRewardAdd},
               {FreeCashBtn.get(), &UI_Shop::GetFreeCash},          {btnPlus.get(), &UI_Shop::OnclickPlus},
               {RaceBtn.get(), &UI_Shop::UI_OnRaceClick},           {quitBtn.get(), &UI_Shop::OnQuit},
               {homeBtn.get(), &UI_Shop::OnQuit},                   {BikerTabBtn.get(), &UI_Shop::ShowCommingSoon},
               {HelmetTabBtn.get(), &UI_Shop::ShowCommingSoon},     {LockBtn.get(), &UI_Shop::ShowUnlockAt},
               {btnUpgradeAll.get(), &UI_Shop::UI_OnUpgradeClickAll}};
  for (const Wire& w : wires)
    if (w.button) w.button->onClick.AddListener(this, w.action);
  struct RowWire {
    UpgradeElement* row;
    void (UI_Shop::*action)();
  } rowWires[] = {{upgradeSpeed.get(), &UI_Shop::UI_OnUpgradeSpeedClick},
                  {upgradeAccele.get(), &UI_Shop::UI_OnUpgradeTorqueClick},
                  {upgradeHanding.get(), &UI_Shop::UI_OnUpgradeCurveClick},
                  {upgradeBrake.get(), &UI_Shop::UI_OnUpgradeBrakeClick}};
  // The click handlers hold this reference and not a bare pointer, so a click that arrives after
  // the shop is destroyed does nothing.
  engine::Ref<UI_Shop> self(this);
  for (const RowWire& w : rowWires)
    if (w.row && w.row->upgradeBtn)
      w.row->upgradeBtn->onClick.Add([self, action = w.action] {
        if (UI_Shop* shop = self.get()) (shop->*action)();
      });
  // Has to come before ContentsRefresh, which reads the selected purchase that this call sets.
  CheckRaceStatus(entry, true);
  ContentsRefresh(entry);
  StarRateRefresh(entry);
  RefreshCounters();
  // The shop shows the motorbike alone.
  if (_rider) _rider->transform()->set_localScale(engine::Vector3(0, 0, 0));
  // The arrows start from the bike on show, again taking its ID as its place in the catalogue.
  indexMotoChange = _motorbikeID;
  CheckChangeMoto();
}

void UI_Shop::OnDestroy() {
  GameData* data = GameData::instance.get();
  if (!data) return;
  if (data->selectMotorbike) data->selectMotorbike->gameObject()->SetActive(true);
  if (data->selectRider) data->selectRider->SetActive(true);
}

// Choosing the bike already on show rebuilds nothing and only scrolls its card into view.
void UI_Shop::MotoBikeSelect(MotorbikeData* entry) {
  if (!entry) return;
  if (entry->ID != _motorbikeID) {
    // Destroyed before ShowMotorbike overwrites the reference; otherwise the old bike would stay
    // on the stand with nothing left to remove it by.
    if (_motorbike) engine::Destroy(_motorbike->gameObject());
    _motorbike = nullptr;
    _motorbikeID = entry->ID;
    ShowMotorbike(entry, entry->defaultTireID);
    CheckRaceStatus(entry, true);
    RefreshAllButton(entry->ID);
    ContentsRefresh(entry);
    StarRateRefresh(entry);
  }
  const int cards = static_cast<int>(loadedElement.size());
  // Clamped so a bike without a card still gives a valid place. The scroll position is that place
  // over the last one: card 2 of 5 (counting from 0) gives 2 / 4 = 0.5, and the last card gives 1.
  indexPosMoto = std::clamp(entry->ID, 0, std::max(cards - 1, 0));
  // One card has nowhere to scroll to.
  StartCoroutine(ScrollToPosition(cards > 1 ? static_cast<float>(indexPosMoto) / static_cast<float>(cards - 1) : 0.0f));
}

// Moves a share of the remaining way each frame, ten times the frame time: 20 percent at 0.02 s.
// The clamp keeps a slow frame of 0.1 s or more from overshooting.
engine::Routine UI_Shop::ScrollToPosition(float target) {
  scrollTarget = target;
  if (!scrollRectMotoItemPos) co_return;
  float current = scrollRectMotoItemPos->horizontalNormalizedPosition();
  // The easing comes ever closer without quite arriving, so the loop stops within 0.001 and the
  // last line sets the exact target.
  while (std::fabs(current - target) > 0.001f) {
    current += (target - current) * engine::Mathf::Clamp01(engine::Time::deltaTime() * 10);
    scrollRectMotoItemPos->set_horizontalNormalizedPosition(current);
    co_await engine::NextFrame();
  }
  scrollRectMotoItemPos->set_horizontalNormalizedPosition(target);
}

void UI_Shop::OnclickChangeMoto(int step) {
  GameData* data = GameData::instance.get();
  const int count = data ? static_cast<int>(data->motorbikeDatas.size()) : 0;
  indexMotoChange += step;
  if (indexMotoChange <= 0) indexMotoChange = 0;
  // At either end the index stays put. With an empty catalogue this gives -1, which the range
  // check below turns away.
  if (indexMotoChange >= count) indexMotoChange = count - 1;
  CheckChangeMoto();
  if (indexMotoChange >= 0 && indexMotoChange < static_cast<int>(loadedElement.size()) &&
      loadedElement[static_cast<size_t>(indexMotoChange)])
    MotoBikeSelect(loadedElement[static_cast<size_t>(indexMotoChange)]->data.get());
}

// Switches off the arrow that has nowhere to go: the left one on the first bike, the right one on
// the last.
void UI_Shop::CheckChangeMoto() {
  GameData* data = GameData::instance.get();
  const int last = data ? static_cast<int>(data->motorbikeDatas.size()) - 1 : 0;
  if (btnChangeLeft) btnChangeLeft->interactable = indexMotoChange > 0;
  if (btnChangeRight) btnChangeRight->interactable = indexMotoChange < last;
}

// Sets the buttons by whether the bike is owned. With isSave an owned bike also becomes the
// selected purchase and is saved; the buy handler passes false because it has saved the selection
// already.
void UI_Shop::CheckRaceStatus(MotorbikeData* entry, bool isSave) {
  GameData* data = GameData::instance.get();
  if (!data || !entry) return;
  int owned = -1;
  for (size_t i = 0; i < data->purchaseMotorbikes.size(); ++i)
    if (data->purchaseMotorbikes[i].ID == entry->ID) owned = static_cast<int>(i);
  ShowTool::SetText(MotoBikeNameText2.get(), ItemDisplayName(*entry));
  if (MotoBikeNameText2) MotoBikeNameText2->color = GetMotorbikeClassColor(entry->class_);
  if (owned < 0) {
    ShowTool::SetText(ItemPriceTxt.get(), std::to_string(entry->coin));
    // Shows videos watched against videos needed, such as 1 / 3.
    ShowTool::SetText(txtItemIndexReward.get(),
                      std::to_string(entry->indexReward()) + " / " + std::to_string(VideosNeeded(entry->coin)));
    ShowTool::Show(RaceBtn.get(), true);
    ShowTool::Show(BuyBtnMoney.get(), true);
    ShowTool::Show(BuyBtnAds.get(), true);
    ShowTool::Show(LockBtn.get(), false);
    ShowTool::Show(btnUpgradeAll.get(), false);
    ShowTool::Show(FreeCashBtn.get(), false);
    // Returns before the selection is touched, so looking at a bike that is not owned leaves the
    // player's selected one as it was.
    return;
  }
  ShowTool::Show(RaceBtn.get(), true);
  ShowTool::Show(FreeCashBtn.get(), true);
  ShowTool::Show(BuyBtnMoney.get(), false);
  ShowTool::Show(BuyBtnAds.get(), false);
  ShowTool::Show(LockBtn.get(), false);
  if (!isSave) return;
  data->set_selectPurchaseMotorbikeIndex(owned);
  data->SaveSelectPurchaseMotorbikeIndex();
  if (data->selectMotorbike) data->selectMotorbike->gameObject()->SetActive(false);
}

void UI_Shop::RefreshAllButton(int id) {
  for (const engine::Ref<ItemElement>& card : loadedElement)
    if (card) card->CheckStatus(static_cast<float>(id));
}

void UI_Shop::StarRateRefresh(const MotorbikeData* entry) {
  // All stars go dark first; otherwise a bike rated lower than the last would keep the extra ones
  // lit.
  for (engine::Ref<engine::GameObject>& star : starsRate)
    if (star) star->SetActive(false);
  if (!entry) return;
  // The smaller of the two counts guards the array: a rating of 7 with 5 star objects lights 5.
  for (int i = 0; i < std::min<int>(entry->starRate, static_cast<int>(starsRate.size())); ++i)
    if (starsRate[static_cast<size_t>(i)]) starsRate[static_cast<size_t>(i)]->SetActive(true);
}

void UI_Shop::UI_OnMotorbikeBuyClick() {
  GameData* data = GameData::instance.get();
  MotorbikeData* entry = Entry(_motorbikeID);
  if (!data || !entry) return;
  const int needed = VideosNeeded(entry->coin);
  // The video count is read from the card the arrows point at. When the index has no card, the
  // bike on show takes its place.
  MotorbikeData* card = indexMotoChange >= 0 && indexMotoChange < static_cast<int>(loadedElement.size()) &&
                                loadedElement[static_cast<size_t>(indexMotoChange)]
                            ? loadedElement[static_cast<size_t>(indexMotoChange)]->data.get()
                            : entry;
  const bool owned = std::any_of(data->purchaseMotorbikes.begin(), data->purchaseMotorbikes.end(),
                                 [entry](const GameData::PurchaseMotorbike& b) { return b.ID == entry->ID; });
  // A full count of videos pays for the bike whatever the coins are, and then no coins are taken.
  const bool byVideos = card && card->indexReward() >= needed;
  if (owned) {
    // Its buy buttons are hidden; a second buy would add it twice.
  } else if (data->coin.value() < entry->coin && !byVideos) {
    ShowTool::Show(popUpNotice.get(), true);
  } else {
    PlayerPrefsTool::Save([&] {
      Retention("use_coin_buy_motorbike");
      if (!byVideos) data->coin.set_value(data->coin.value() - entry->coin);
      entry->set_isBuySucces(true);
      // Builds the event name from level and class: a class SS bike bought at level 7 gives
      // lv7_buy_bike_ss.
      Retention("lv" + std::to_string(data->level.value()) + "_buy_bike_" + stringTool::ToLower(entry->class_));
      data->AddPurchaseMotorbike(entry->ID, entry->defaultEngineOilID, entry->defaultTireID);
      // The drawer's row of the bike shows it owned, not for sale.
      if (!UI_insides.empty())
        if (UIScrollViewHelper* rows = UI_insides[0].uiScrollViewHelper.get()) rows->Refresh();
      // Follows AddPurchaseMotorbike because it selects the last purchase, which is the bike just
      // added. Both the list and the selection are then saved, as the index means nothing without
      // its list.
      data->set_selectPurchaseMotorbikeIndex(static_cast<int>(data->purchaseMotorbikes.size()) - 1);
      data->SavePurchaseMotorbikes();
      data->SaveSelectPurchaseMotorbikeIndex();
      return true;
    });
    if (AudioController* audio = AudioController::instance()) audio->Play(PURCHASE_AUDIO_ID, nullptr);
  }
  if (data->selectMotorbike) data->selectMotorbike->gameObject()->SetActive(false);
  // The refresh runs on each path through the branches above, so the screen also matches the data
  // after a refused purchase.
  ContentsRefresh(entry);
  RefreshCounters();
  CheckRaceStatus(entry, false);
  RefreshAllButton(entry->ID);
}

// The reward is a plain function pointer and can capture nothing, so it gets the shop as its
// argument. The reference is checked when the video ends, and a shop closed meanwhile gives no
// reward.
void UI_Shop::RewardedVideo(void (*reward)(UI_Shop*)) {
  if (UI_Lobby::ShowNoInternetWhenOffline()) {
    ShowTool::Show(noInternet.get(), true);
    return;
  }
  AdmobAds* ads = GameController::Ads();
  if (!ads) return;
  engine::Ref<UI_Shop> self(this);
  ads->ShowVideoReward(
      [self, reward] {
        if (UI_Shop* shop = self.get()) reward(shop);
      },
      nullptr, nullptr, " ");
}

void UI_Shop::OnclickBtnBuyRewardAdd() {
  RewardedVideo([](UI_Shop* shop) {
    // Reads the bike when the reward arrives, not when the button was pressed, so the video counts
    // for the bike on show at that moment.
    const int at = shop->indexMotoChange;
    if (at < 0 || at >= static_cast<int>(shop->loadedElement.size()) || !shop->loadedElement[static_cast<size_t>(at)])
      return;
    MotorbikeData* card = shop->loadedElement[static_cast<size_t>(at)]->data.get();
    MotorbikeData* entry = shop->Entry(shop->_motorbikeID);
    if (!card || !entry) return;
    card->set_indexReward(card->indexReward() + 1);
    const int needed = VideosNeeded(entry->coin);
    ShowTool::SetText(shop->txtItemIndexReward.get(),
                      std::to_string(card->indexReward()) + " / " + std::to_string(needed));
    // The video that completes the count buys the bike without another press: with 3 needed, going
    // from 2 to 3 ends in the purchase.
    if (card->indexReward() >= needed) shop->UI_OnMotorbikeBuyReward();
  });
}

void UI_Shop::GetFreeCash() {
  RewardedVideo([](UI_Shop* shop) {
    GameData* data = GameData::instance.get();
    if (!data) return;
    data->coin.set_value(data->coin.value() + FREE_CASH_COINS);
    shop->RefreshCoins();
  });
}

// A new coin total can also change whether all upgrades are affordable, so the glow is checked
// along with the text.
void UI_Shop::RefreshCoins() {
  RefreshCounters();
  ShowGlow();
}

void UI_Shop::OnclickPlus() { ShowTool::Show(popUpNotice.get(), true); }

void UI_Shop::UI_OnRaceClick() {
  GameData* data = GameData::instance.get();
  if (!data) return;
  if (GameController* root = GameController::Instance()) {
    const int map = root->idMap;
    std::vector<int> stars;
    // A map number outside the list leaves the stars empty, and CurrentRoad then gives road 0.
    if (map >= 0 && map < static_cast<int>(data->campaignGroupDatas.size()))
      for (const GameData::CampaignData& road : data->campaignGroupDatas[static_cast<size_t>(map)].amateurs)
        stars.push_back(road.star);
    root->idRoad = CurrentRoad(stars);
  }
  SelectMapBox::Setup(std::to_string(data->level.value()), std::to_string(data->coin.value()),
                      UI_Lobby::StarTotalText(data->campaignGroupDatas), data->campaignGroupDatas);
}

void UI_Shop::OnQuit() {
  InterstitialBack("BackGarage");
  engine::SceneManager::LoadSceneAsync("Lobby");
}

// Back works in two stages: with a panel open it closes the panel and stays in the shop, and with
// none open (_inside is -1) it leaves for the lobby.
void UI_Shop::OnBack() {
  UI_BasicMonitor::OnBack();
  if (_inside == -1) return OnQuit();
  for (Inside& panel : UI_insides) panel.set_show(false);
  if (ridersNote) ridersNote->SetActive(false);
  _inside = -1;
  if (!UI_bottoms.empty() && UI_bottoms[0].uiToggle) UI_bottoms[0].uiToggle->set_value(true);
  if (LobbyCameraEffect* camera = LobbyCameraEffect::instance.get(); camera && camera->autoTouchRotationZoom)
    camera->autoTouchRotationZoom->touchZoomRatio = 0;
}

void UI_Shop::ShowCommingSoon() { FlyUp("COMMING SOON!"); }

void UI_Shop::ShowUnlockAt() { FlyUp("UNLOCK AT " + std::to_string(curDataLevel) + " !"); }

void UI_Shop::UI_OnCampaignStartClick(int mapIndex, int roadIndex) {
  SelectMapBox::StartCampaignRoad(mapIndex, roadIndex);
}

bool UI_Shop::StartRace(GameData::RaceType raceType, GameData::RaceData& raceData,
                        const std::function<void()>& onStart) {
  // The one start the lobby and the road choice use: helmets, tries and the request in one save.
  return SelectMapBox::StartRace(raceType, raceData, onStart);
}

// Finds the purchase of the bike on show, or null when it is not owned. The pointer leads into the
// purchase list itself, so it should be used before anything is added to that list.
GameData::PurchaseMotorbike* UI_Shop::OwnedOnShow() const {
  GameData* data = GameData::instance.get();
  if (!data) return nullptr;
  for (GameData::PurchaseMotorbike& bike : data->purchaseMotorbikes)
    if (bike.ID == _motorbikeID) return &bike;
  return nullptr;
}

void UI_Shop::ShowGlow() {
  GameData* data = GameData::instance.get();
  // Compares the coins with the sum that ContentsRefresh builds, so it is right only after that
  // sum is up to date.
  if (skeletonEffect && data) skeletonEffect->SetActive(valueAllCoinUp <= static_cast<float>(data->coin.value()));
}

void UI_Shop::ContentsRefresh(MotorbikeData* entry) {
  GameData* data = GameData::instance.get();
  if (!data || !entry) return;
  ShowTool::SetText(LevelText.get(), "LEVEL " + engine::NumberFormat::N0(data->level.value()));
  ShowTool::SetText(MoneyText.get(), std::to_string(data->coin.value()));
  ShowTool::SetText(MotoBikeNameText2.get(), ItemDisplayName(*entry));
  const GameData::PurchaseMotorbike* owned = nullptr;
  for (const GameData::PurchaseMotorbike& bike : data->purchaseMotorbikes)
    if (bike.ID == entry->ID) owned = &bike;
  // Makes the owned bike the selected one before the rows are drawn, because UpdateRefresh takes
  // its prices and upgrade curve from the selection.
  if (owned) data->SetPurchaseMotorbike(owned);
  // Each row adds its next price to this sum, so it starts from zero; otherwise each refresh would
  // add to the last total.
  valueAllCoinUp = 0;
  UpdateRefresh(upgradeSpeed.get(), entry->speed, entry->upgradeSpeed, owned ? owned->upgradeSpeedLevel : -1);
  UpdateRefresh(upgradeAccele.get(), entry->torque, entry->upgradeTorque, owned ? owned->upgradeTorqueLevel : -1);
  // The catalogue's curve is in tenths of the handling the bars and the drawer show.
  UpdateRefresh(upgradeHanding.get(), entry->curve / SHOW_CURVE_DIV, entry->upgradeCurve / SHOW_CURVE_DIV,
                owned ? owned->upgradeCurveLevel : -1);
  ShowGlow();
}

// A level is also the index of the next price: with 5 entries, levels 0 to 4 can be sold and 5 is
// the maximum. A level of -1 means the bike is not owned, so the row shows the plain base value
// and offers nothing.
void UI_Shop::UpdateRefresh(UpgradeElement* row, float baseValue, float upgradeValue, int upgradeLevel) {
  GameData* data = GameData::instance.get();
  GameData::PurchaseMotorbike* selected = data ? data->selectPurchaseMotorbike() : nullptr;
  if (!row || !selected || !selected->data) return;
  const MotorbikeData& bike = *selected->data;
  const int entries = static_cast<int>(bike.upgradeRequireds.size());
  // The row's button shows while it has a level to sell.
  if (row->upgradeBtn) {
    const bool sells = upgradeLevel >= 0 && upgradeLevel < entries;
    ShowTool::Show(row->upgradeBtn.get(), sells);
  }
  if (upgradeLevel < 0) {
    row->UpgradeMax(baseValue, true);
    ShowTool::Show(btnUpgradeAll.get(), false);
    ShowTool::Show(btnUpgradeMaxAll.get(), false);
    return;
  }
  // Base value plus what the levels bought so far have added. The row gets this number and the one
  // a further level would give.
  const float value = baseValue + bike.GetUpgradeValue(upgradeValue, static_cast<float>(upgradeLevel), true);
  if (upgradeLevel < entries) {
    const int coin = bike.upgradeRequireds[static_cast<size_t>(upgradeLevel)].coin;
    row->UpgradeProcces(value, value + upgradeValue, upgradeValue, engine::NumberFormat::N0(coin));
    ShowTool::Show(btnUpgradeAll.get(), true);
    ShowTool::Show(btnUpgradeMaxAll.get(), false);
    valueAllCoinUp += static_cast<float>(coin);
    // Converted to a whole number first, as to_string on a float would print 450.000000. Rows
    // costing 100, 150 and 200 make the 450.
    ShowTool::SetText(txtPriceUpgradeAll.get(), std::to_string(static_cast<long long>(valueAllCoinUp)));
  } else {
    row->UpgradeMax(value, false);
    ShowTool::Show(btnUpgradeAll.get(), false);
    ShowTool::Show(btnUpgradeMaxAll.get(), true);
  }
}

void UI_Shop::UpgradeOf(int kind, bool checkMax) {
  GameData* data = GameData::instance.get();
  // A bike on show that is not owned sells no upgrade: the selected owned one would pay for it.
  if (!data || !OwnedOnShow()) return;
  GameData::PurchaseMotorbike* bike = data->selectPurchaseMotorbike();
  if (!bike) return;
  // The kind is the index here and has to lie from 0 to 3. The last kind has no row to update, so
  // its entry is null.
  UpgradeElement* rows[] = {upgradeSpeed.get(), upgradeAccele.get(), upgradeHanding.get(), nullptr};
  if (UpgradeProcess::RunKind(kind, *bike, rows[kind], txtNotEnoughCash.get(), txtTween) ==
      UpgradeProcess::Result::Upgraded)
    ContentsRefresh(bike->data.get());
  if (checkMax) CheckUpgradeMax();
}

void UI_Shop::UI_OnUpgradeClickAll() {
  GameData* data = GameData::instance.get();
  GameData::PurchaseMotorbike* owned = OwnedOnShow();
  GameData::PurchaseMotorbike* selected = data ? data->selectPurchaseMotorbike() : nullptr;
  if (!data || !owned || !selected || !selected->data) return;
  // Checked once before the three upgrades, because the refresh after an upgrade rebuilds the sum
  // from the next level's prices. The upgrades run only while none is at its maximum.
  if (static_cast<float>(data->coin.value()) < valueAllCoinUp) {
    ShowTool::Show(popUpNotice.get(), true);
  } else if (UpgradeProcess::NoneMaxed(*owned)) {
    UI_OnUpgradeSpeedClick();
    UI_OnUpgradeTorqueClick();
    UI_OnUpgradeCurveClick();
  }
  ShowGlow();
}

// Moves on to the next bike once the selected one has nothing left to upgrade. On the last bike
// the index is held at the end, so the same bike stays on show.
void UI_Shop::CheckUpgradeMax() {
  GameData* data = GameData::instance.get();
  GameData::PurchaseMotorbike* bike = data ? data->selectPurchaseMotorbike() : nullptr;
  if (bike && bike->data && UpgradeProcess::FullyUpgraded(*bike)) OnclickChangeMoto(1);
}
