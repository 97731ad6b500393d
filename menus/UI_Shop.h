// The shop screen of scene "Shop": one motorbike on the showroom stand and a
// carousel of cards, one per motorbike of the catalogue. A motorbike not
// owned is bought with coins or unlocked with rewarded videos; an owned one
// becomes the selected motorbike. Also the class colours and the stat bar
// scales that other screens read.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/math/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/core/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UISprite.h"
#include "menus/ShopInside.h"
#include "ui/UI_BasicMonitor.h"

class AudioObject;
class ItemElement;
class MotorbikeData;
class MotorbikeController;
class PopupBase;
class UpgradeElement;
class SceneObjectData;
class UI_Shop_MotorbikeUILinker;
class UI_Shop_UILinker;
class UIScrollViewHelperUILinker;

class UI_Shop : public UI_BasicMonitor {
 public:
  static constexpr int BOTTOM_SIZE = 5;
  static constexpr int INSIDE_SIZE = 3;
  // Seconds in which a sliding menu panel covers its distance (the panels
  // move by clamped linear interpolation with the factor step / this).
  static constexpr float UI_FADE_POSITION_TIME = 0.06f;
  static inline const engine::Color MOTORBIKE_C_CLASS_COLOR{178 / 255.0f, 223 / 255.0f, 1, 1};
  static inline const engine::Color MOTORBIKE_B_CLASS_COLOR{1, 160 / 255.0f, 0, 1};
  static inline const engine::Color MOTORBIKE_A_CLASS_COLOR{178 / 255.0f, 1, 0, 1};
  static inline const engine::Color MOTORBIKE_S_CLASS_COLOR{0, 1, 1, 1};
  static inline const engine::Color MOTORBIKE_SS_CLASS_COLOR{1, 216 / 255.0f, 0, 1};
  static constexpr float IMAGE_HEIGHT = 100;
  static constexpr float MAX_SPEED = 435.22223f, MAX_TORQUE = 77.66667f, MAX_CURVE = 87.666664f,
                         MAX_BRAKE = 77.888885f;
  // Factor between a curve value as the shop shows it and the motorbike's
  // curve resistance.
  static inline float SHOW_CURVE_DIV = 10;
  static inline const std::string PURCHASE_AUDIO_ID = "efx_ui_buy_get_11";
  static constexpr int FREE_CASH_COINS = 100;
  // Coins of price that one rewarded video stands for.
  static constexpr int COINS_PER_VIDEO = 200;
  // Space between two cards of the carousel.
  static constexpr float CARD_GAP = 24;
  // The live shop screen; it keeps pointing at a shop that is gone, so users test it.
  static inline engine::Ref<UI_Shop> Instance;

  static engine::Color GetMotorbikeClassColor(const std::string& class_);
  static void SetMotorbikePerformanceSlider(engine::Component*) {}
  // A list row's picture: the sprite at its atlas size, then held by height at IMAGE_HEIGHT.
  static void SetListPicture(engine::UISprite* image, const std::string& sprite);
  // Rewarded videos that unlock a motorbike of this price: none for a free
  // one, otherwise one per 200 coins and at least one.
  static int VideosNeeded(int coin);

  // ---- authored
  engine::Ref<engine::Light> light;
  std::string audioID;
  engine::Ref<engine::Transform> motorbikeStand;
  std::vector<engine::Ref<engine::GameObject>> starsRate;
  engine::Ref<engine::GameObject> itemElementPrefab;
  engine::Ref<engine::Transform> contentParent;
  engine::Ref<engine::ScrollRect> scrollRectMotoItemPos;
  engine::Ref<engine::Button> btnChangeLeft, btnChangeRight;
  engine::Ref<engine::Button> RaceBtn, BuyBtnMoney, BuyBtnAds, LockBtn, FreeCashBtn, BikerTabBtn, HelmetTabBtn;
  engine::Ref<engine::Button> quitBtn, homeBtn, btnPlus, btnUpgradeAll;
  engine::Ref<engine::Text> ItemPriceTxt, txtItemIndexReward, MoneyText, LevelText, MotoBikeNameText2;
  engine::Ref<engine::GameObject> skeletonEffect;
  engine::Ref<PopupBase> popUpAnimShop;
  engine::Ref<engine::GameObject> popUpNotice, noInternet;
  // The sliding panels (0 motorbikes, 1 suits, 2 helmets); while one is open the back key closes it.
  using Inside = ShopInside;
  using Bottom = ShopBottom;
  using CameraEffect = ShopCameraEffect;
  std::vector<Inside> UI_insides;
  int curDataLevel = 0;
  // The upgrade rows of speed, torque, curve and brake, and the upgrade-all buttons.
  engine::Ref<UpgradeElement> upgradeSpeed, upgradeAccele, upgradeHanding, upgradeBrake;
  engine::Ref<engine::Button> btnUpgradeMaxAll;
  engine::Ref<engine::Text> txtPriceUpgradeAll, txtNotEnoughCash;
  engine::TweenRef txtTween;
  // The next coin prices of the rows refreshed since the last contents refresh.
  float valueAllCoinUp = 0;

  // ---- state
  int _motorbikeID = -1;
  engine::Ref<MotorbikeController> _motorbike;
  engine::Ref<engine::GameObject> _rider;
  engine::Ref<AudioObject> _BGM;
  std::vector<engine::Ref<ItemElement>> loadedElement;
  int indexMotoChange = 0;
  int indexPosMoto = 0;
  int _inside = -1;
  // The scroll position the last selection's routine heads for.
  float scrollTarget = 0;

  void MotoBikeSelect(MotorbikeData* data);
  void OnclickChangeMoto(int step);
  void CheckChangeMoto();
  void CheckRaceStatus(MotorbikeData* data, bool isSave);
  void RefreshAllButton(int id);
  void StarRateRefresh(const MotorbikeData* data);
  void UI_OnMotorbikeBuyClick();
  void OnclickBtnBuyRewardAdd();
  void UI_OnMotorbikeBuyReward() { UI_OnMotorbikeBuyClick(); }

  // ---- the sliding item lists
  std::vector<Bottom> UI_bottoms;
  std::vector<CameraEffect> cameraEffects;
  // Which of a motorbike row's three bikes it shows: always the first.
  std::vector<int> _motorbikePages;
  // Opens panel index (-1: none; RIDERS_INSIDE: the riders note) and hides the others.
  void ShowInside(int index);
  void UI_OnMotorbikeClick() { ShowInside(0); }
  void UI_OnSuitClick() { ShowInside(1); }
  void UI_OnHelmetClick() { ShowInside(2); }
  // The showroom tab: every panel slides out.
  void UI_OnShowroomClick() { ShowInside(-1); }
  // The riders tab: no list, only the note that there is nothing to choose yet.
  static constexpr int RIDERS_INSIDE = INSIDE_SIZE;
  void UI_OnRidersClick() { ShowInside(RIDERS_INSIDE); }
  engine::Ref<engine::GameObject> ridersNote;
  void RefreshMotorbikeItem(UI_Shop_MotorbikeUILinker* row);
  void UI_OnSuitSelectClick(UI_Shop_UILinker* row);
  void UI_OnHelmetSelectClick(UI_Shop_UILinker* row);
  // Buys the row's suit (helmet) by the kind the pressed button's name gives.
  void UI_OnSuitBuyClick(UI_Shop_UILinker* row, engine::UIButton* button);
  void UI_OnHelmetBuyClick(UI_Shop_UILinker* row, engine::UIButton* button);
  void MotorbikeSelectColorChange(engine::GameObject*, int) {}
  void UI_OnMotorbikeSelectColorChangeClick(engine::GameObject*) {}
  void Update() override;
  void GetFreeCash();
  // The coin label and the upgrade-all glow after the coins changed elsewhere (the free-cash popup).
  void RefreshCoins();
  void OnclickPlus();
  void UI_OnRaceClick();
  // A campaign road started from the shop, the following road queued; nothing
  // in the game calls it (the race button opens the road choice).
  void UI_OnCampaignStartClick(int mapIndex, int roadIndex);
  static bool StartRace(GameData::RaceType raceType, GameData::RaceData& raceData, const std::function<void()>& onStart);
  void OnQuit();
  void OnBack() override;
  void ShowCommingSoon();
  void ShowUnlockAt();
  void ContentsRefresh(MotorbikeData* data);
  void UpdateRefresh(UpgradeElement* upgradeEle, float baseValue, float upgradeValue, int upgradeLevel);
  void UI_OnUpgradeSpeedClick() { UpgradeOf(0, true); }
  void UI_OnUpgradeTorqueClick() { UpgradeOf(1, true); }
  void UI_OnUpgradeCurveClick() { UpgradeOf(2, true); }
  void UI_OnUpgradeBrakeClick() { UpgradeOf(3, false); }
  void UI_OnUpgradeClickAll();
  // With speed, torque and curve of the selected motorbike all maxed, the carousel shows the next one.
  void CheckUpgradeMax();
  void OnLeftClick() { OnclickChangeMoto(-1); }
  void OnRightClick() { OnclickChangeMoto(1); }
  // The road a map's race button offers: the last road without a star, else
  // the last road (0 for a map without roads).
  static int CurrentRoad(const std::vector<int>& stars);

  void Start() override;
  void OnDestroy() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("light", &UI_Shop::light).field("audioID", &UI_Shop::audioID);
    f.field("motorbikeStand", &UI_Shop::motorbikeStand).field("starsRate", &UI_Shop::starsRate);
    f.field("itemElementPrefab", &UI_Shop::itemElementPrefab).field("contentParent", &UI_Shop::contentParent);
    f.field("scrollRectMotoItemPos", &UI_Shop::scrollRectMotoItemPos);
    f.field("btnChangeLeft", &UI_Shop::btnChangeLeft).field("btnChangeRight", &UI_Shop::btnChangeRight);
    f.field("RaceBtn", &UI_Shop::RaceBtn).field("BuyBtnMoney", &UI_Shop::BuyBtnMoney);
    f.field("BuyBtnAds", &UI_Shop::BuyBtnAds).field("LockBtn", &UI_Shop::LockBtn);
    f.field("FreeCashBtn", &UI_Shop::FreeCashBtn).field("BikerTabBtn", &UI_Shop::BikerTabBtn);
    f.field("HelmetTabBtn", &UI_Shop::HelmetTabBtn).field("quitBtn", &UI_Shop::quitBtn);
    f.field("homeBtn", &UI_Shop::homeBtn).field("btnPlus", &UI_Shop::btnPlus);
    f.field("btnUpgradeAll", &UI_Shop::btnUpgradeAll);
    f.field("ItemPriceTxt", &UI_Shop::ItemPriceTxt).field("txtItemIndexReward", &UI_Shop::txtItemIndexReward);
    f.field("MoneyText", &UI_Shop::MoneyText).field("LevelText", &UI_Shop::LevelText);
    f.field("MotoBikeNameText2", &UI_Shop::MotoBikeNameText2).field("skeletonEffect", &UI_Shop::skeletonEffect);
    f.field("popUpAnimShop", &UI_Shop::popUpAnimShop).field("popUpNotice", &UI_Shop::popUpNotice);
    f.field("noInternet", &UI_Shop::noInternet).field("UI_insides", &UI_Shop::UI_insides);
    f.field("curDataLevel", &UI_Shop::curDataLevel);
    f.field("upgradeSpeed", &UI_Shop::upgradeSpeed).field("upgradeAccele", &UI_Shop::upgradeAccele);
    f.field("upgradeHanding", &UI_Shop::upgradeHanding).field("upgradeBrake", &UI_Shop::upgradeBrake);
    f.field("btnUpgradeMaxAll", &UI_Shop::btnUpgradeMaxAll).field("txtPriceUpgradeAll", &UI_Shop::txtPriceUpgradeAll);
    f.field("txtNotEnoughCash", &UI_Shop::txtNotEnoughCash);
    f.method("OnLeftClick", &UI_Shop::OnLeftClick).method("OnRightClick", &UI_Shop::OnRightClick);
    f.field("UI_bottoms", &UI_Shop::UI_bottoms).field("cameraEffects", &UI_Shop::cameraEffects);
    f.method("UI_OnMotorbikeClick", &UI_Shop::UI_OnMotorbikeClick).method("UI_OnSuitClick", &UI_Shop::UI_OnSuitClick);
    f.method("UI_OnHelmetClick", &UI_Shop::UI_OnHelmetClick);
    f.method("UI_OnShowroomClick", &UI_Shop::UI_OnShowroomClick);
    f.method("UI_OnRidersClick", &UI_Shop::UI_OnRidersClick).field("ridersNote", &UI_Shop::ridersNote);
    f.method("ShowCommingSoon", &UI_Shop::ShowCommingSoon);
  }

 private:
  MotorbikeData* Entry(int id) const;
  // The owned record of the motorbike on show, or null.
  GameData::PurchaseMotorbike* OwnedOnShow() const;
  void UpgradeOf(int kind, bool checkMax);
  // A rewarded video, refused with the no-internet notices when a connection is needed and missing.
  void RewardedVideo(void (*reward)(UI_Shop*));
  void ShowGlow();
  void ShowMotorbike(MotorbikeData* data, int tireID);
  void RefreshCounters();
  engine::Routine ScrollToPosition(float target);
  // The lists' set-up as the shop starts: the tabs, the panels hidden, the rows, panel 0 open.
  void StartInsides();
  void FillMotorbikeRow(UIScrollViewHelperUILinker* linker);
  void FillItemRow(UIScrollViewHelperUILinker* linker, bool helmet);
  // The buy of a suit or helmet: the checks and payment of the button's kind, then the item added and saved.
  bool BuyItem(const std::string& itemKind, SceneObjectData& entry, const std::string& buttonName);
};
