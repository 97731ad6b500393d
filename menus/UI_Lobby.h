// The lobby: the hub between races. The selected motorbike stands on the
// showroom stand under the top bar, with its maker, model and build beside
// it; the race button opens the road choice, the back key and the bar's quit
// button quit the game, and a tip bubble opens now and then. Its start runs
// the very first race of an installation, and from the second visit on asks
// for an interstitial. Also the statics other screens use: the advert helpers,
// the scene loader, the loading tips and the race start.
#pragma once
#include <functional>
#include <string>

#include "app/GameData.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TypewriterEffect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/UI_Advertise.h"
#include "race/GameServiceHelper.h"
#include "ui/UI_BasicMonitor.h"

class AudioObject;
class MotorbikeController;
class PopupBase;
class UI_Lobby_TotalInformation;
class UI_Top;

class UI_Lobby : public UI_BasicMonitor {
 public:
  // The live lobby screen.
  static inline engine::Ref<UI_Lobby> Instance;
  // True until the first lobby start of a run has finished.
  static inline bool firstRun = true;
  // A race was started from the menus: the next lobby start reopens the race choice.
  static inline bool ui_RaceLoad = false;

  // The lobby music.
  static inline engine::Ref<AudioObject> BGM;
  // Every PLAY_SKIPPABLE_ADVERTISE_COUNT-th skippable request shows an advert.
  static constexpr int PLAY_SKIPPABLE_ADVERTISE_COUNT = 4;
  // Which network the next advert wait asks for: only 0 and 1 occur.
  static inline int playAdvertiseOrder = 0;
  // Set after a rewarded advert paid: the next skippable request shows none.
  static inline bool playSkippableAdvertiseReset = false;
  static inline int playSkippableAdvertiseCount = 0;
  // The loading tips: their number, the bubble's time on screen, the last shown.
  static constexpr int EXPLAIN_COUNT = 10;
  static constexpr float EXPLAIN_MESSAGE_AUTO_CLOSE_TIME = 15;
  static inline int explainContentsIndex = -1;

  // A rewarded advert through the advert wait screen, alternating the network.
  static void PlayAdvertise(const UI_Advertise::Callback& onResult);
  // Reports Complete at once unless this call is the one in four that shows
  // a skippable advert (none when adverts are removed or after a paid one).
  static void PlaySkippableAdvertise(const UI_Advertise::Callback& onResult);
  // True, with the lobby's no-internet notice opened, when a rewarded video
  // needs a connection (the remote switch "on_off_require_internet") and there is none.
  static bool ShowNoInternetWhenOffline();
  // Loads the scene at once; the music is not touched.
  static void LoadLevel(const std::string& name, AudioObject* bgm = nullptr);
  static std::string GetExplainMessage(int index);
  // Puts a shown motorbike (at the origin, wheels on the ground) on the
  // showroom stand: the stand under its root, the rear lifted about the front
  // contact, the swing arm hanging, the shadow level, both moved to the
  // showroom's place. The lobby, garage and shop all pass -0.1, 0.03, -0.063, 3.347.
  static void SetMotorbikeStand(MotorbikeController* motorbike, engine::Transform* motorbikeStand,
                                float motorbikeStandCenterZ, float motorbikeStandHeight, float swingArmHeightOffset,
                                float swingArmAngleOffset);
  // A motorbike in show mode, its body held still at its rest pose, on the stand with the showroom's offsets.
  static void ShowOnStand(MotorbikeController* motorbike, engine::Transform* motorbikeStand);

  static inline const std::string IS_FIRST_GAME_PLAY_KEY = "isFirstGamePlay";
  // Plain preference "isFirstGamePlay", written without a flush.
  static bool isFirstGamePlay();
  static void set_isFirstGamePlay(bool value);

  // ---- authored
  engine::Ref<engine::Light> light;
  std::string audioID;
  // The showroom stand, placed under the shown motorbike when the lobby starts.
  engine::Ref<engine::Transform> motorbikeStand;
  engine::Ref<engine::GameObject> UI_adminShowButton, UI_adminContents;
  engine::Ref<engine::UILabel> UI_company, UI_model, UI_contents;
  // Types the motorbike's description on UI_contents.
  engine::Ref<engine::TypewriterEffect> UI_contentsTypewriterEffect;
  engine::Ref<engine::GameObject> UI_googlePlayGames, UI_appleGameCenter;
  engine::Ref<engine::GameObject> UI_gameService;
  engine::Ref<engine::UISprite> UI_gameServiceIcon;
  engine::Ref<engine::GameObject> UI_eventButtonHighlight;
  engine::Ref<engine::Transform> UI_explain;
  engine::Ref<engine::GameObject> UI_explainImage;
  engine::Ref<engine::GameObject> noInternet;
  engine::Ref<PopupBase> popUpAnim;
  // The slide-in panel of the player and the selected motorbike.
  engine::Ref<UI_Lobby_TotalInformation> UI_totalInformation;

  UI_Top* top() const { return _top.get(); }

  // Opens the road choice with the level, the coins and the stars won of all.
  void UI_OnRaceClick();
  void UI_OnShopClick() { LoadLevel("Shop"); }
  void UI_OnGarageClick() { LoadLevel("Garage"); }
  // Opens the events screen.
  void UI_OnEventClick();
  // Hides the lobby, blurs the showroom and opens the settings screen over it.
  void UI_OnSettingsClick();
  void UI_OnGameServiceClick();
  void UI_OnGameServiceAchievementClick() { GameServiceHelper::ShowAchievementsUI(); }
  void UI_OnGameServiceLeaderboardClick() { GameServiceHelper::ShowLeaderboardUI(); }
  void UI_OnRemoveAdvertiseClick() {}
  void UI_OnTotalInformationOpenClick();
  // The administrator reward of a developer build: runs onReward on fresh
  // change counters, with no race pending, and when the setting asks for it
  // reports what it changed in the reward message. Nothing in the game calls it.
  void ShowAdminReward(const std::function<void()>& onReward);
  // Both turn the showroom's slow orbit on again; nothing is saved or loaded.
  void UI_OnGameServiceSaveCloudClick();
  void UI_OnGameServiceLoadCloudClick() { UI_OnGameServiceSaveCloudClick(); }
  // The star text of the race choice: the stars won (a locked road counts 0) over three per road.
  static std::string StarTotalText(const std::vector<GameData::CampaignGroupData>& groups);
  // Spends a race's cost in one save and hands it to the race request.
  static void StartRace(GameData::RaceType raceType, GameData::RaceData& raceData, const std::function<void()>& onStart);

  void OnBack() override;
  // Shows the lobby again over its own showroom: the camera eases back to the
  // lobby's pose (a screen above may have asked for its own) and the blur goes.
  void OnReturn() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("light", &UI_Lobby::light).field("audioID", &UI_Lobby::audioID);
    f.field("motorbikeStand", &UI_Lobby::motorbikeStand);
    f.field("UI_adminShowButton", &UI_Lobby::UI_adminShowButton).field("UI_adminContents", &UI_Lobby::UI_adminContents);
    f.field("UI_company", &UI_Lobby::UI_company).field("UI_model", &UI_Lobby::UI_model);
    f.field("UI_contents", &UI_Lobby::UI_contents);
    f.field("UI_contentsTypewriterEffect", &UI_Lobby::UI_contentsTypewriterEffect);
    f.field("UI_googlePlayGames", &UI_Lobby::UI_googlePlayGames);
    f.field("UI_appleGameCenter", &UI_Lobby::UI_appleGameCenter);
    f.field("UI_gameServiceIcon", &UI_Lobby::UI_gameServiceIcon);
    f.field("UI_eventButtonHighlight", &UI_Lobby::UI_eventButtonHighlight);
    f.field("UI_explain", &UI_Lobby::UI_explain).field("UI_explainImage", &UI_Lobby::UI_explainImage);
    f.field("noInternet", &UI_Lobby::noInternet).field("popUpAnim", &UI_Lobby::popUpAnim);
    f.field("UI_totalInformation", &UI_Lobby::UI_totalInformation);
    f.method("UI_OnTotalInformationOpenClick", &UI_Lobby::UI_OnTotalInformationOpenClick);
    f.method("UI_OnGameServiceSaveCloudClick", &UI_Lobby::UI_OnGameServiceSaveCloudClick);
    f.method("UI_OnGameServiceLoadCloudClick", &UI_Lobby::UI_OnGameServiceLoadCloudClick);
    f.method("UI_OnRaceClick", &UI_Lobby::UI_OnRaceClick).method("UI_OnShopClick", &UI_Lobby::UI_OnShopClick);
    f.method("UI_OnGarageClick", &UI_Lobby::UI_OnGarageClick);
    f.method("UI_OnEventClick", &UI_Lobby::UI_OnEventClick);
    f.method("UI_OnGameServiceLeaderboardClick", &UI_Lobby::UI_OnGameServiceLeaderboardClick);
    f.method("UI_OnGameServiceAchievementClick", &UI_Lobby::UI_OnGameServiceAchievementClick);
    f.method("UI_OnSettingsClick", &UI_Lobby::UI_OnSettingsClick);
    f.method("UI_OnGameServiceClick", &UI_Lobby::UI_OnGameServiceClick);
  }

 protected:
  void OnFocusUpdate() override;

 private:
  void PlaceOnStand();
  void InitFirstInstall();
  void ShowExplain();
  engine::Ref<UI_Top> _top;
  // The showroom camera's pose as the lobby's scene authors it, kept at the start.
  struct CameraPreset {
    bool kept = false;
    float fieldOfView = 0;
    engine::Vector3 basePosition, baseRotation;
    float beginRotationAngle = 0;
  } _cameraPreset;
};
