/*
 * Runs the lobby: it puts the chosen motorbike with its rider on a stand, fills in the texts
 * beside it and opens the menus that lead on from there. Start does most of this in a fixed order,
 * as it clears flags that its earlier steps still read. Several members are static and outlive the
 * scene, so the race menu can be asked for before the lobby loads and adverts are counted across
 * visits. Settings and the back key hide the lobby, and OnReturn shows it again with the camera
 * values Start kept.
 */
#include "menus/UI_Lobby.h"

#include "menus/UI_Setting.h"

#include <algorithm>
#include <vector>

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/GameEnvironment.h"
#include "app/GameRealtimeManager.h"
#include "app/GameSetting.h"
#include "app/PlayerPrefs_T.h"
#include "app/VariableSystem.h"
#include "core/AudioController.h"
#include "core/AudioObject.h"
#include "core/SceneObjectTool.h"
#include "core/stringTool.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "menus/LobbyCameraEffect.h"
#include "menus/LobbyMonitor.h"
#include "menus/UI_Event.h"
#include "menus/UI_Lobby_TotalInformation.h"
#include "menus/UI_Setting.h"
#include "race/GamePlaying.h"
#include "race/GameServiceHelper.h"
#include "race/LeaderboardHelper.h"
#include "race/SelectMapBox.h"
#include "race/UI_RewardMessage.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RiderController.h"
#include "services/AdmobAds.h"
#include "services/IGAWorksHelper.h"
#include "services/RemoteConfigController.h"
#include "services/platform/PlatformServices.h"
#include "ui/PopupBase.h"
#include "ui/UI_Message.h"
#include "ui/UI_Top.h"

REGISTER_COMPONENT(UI_Lobby);

namespace {
// A new run (a test, a restart of the engine) starts the advert counts afresh.
const bool g_resetInstalled = (engine::AddResetHook([] {
                                 // These statics outlive the scene, so without the hook a second
                                 // run in the same process would begin with the advert turn and
                                 // count of the first. The -1 matches no tip, which leaves the
                                 // first draw free.
                                 UI_Lobby::playAdvertiseOrder = 0;
                                 UI_Lobby::playSkippableAdvertiseReset = false;
                                 UI_Lobby::playSkippableAdvertiseCount = 0;
                                 UI_Lobby::explainContentsIndex = -1;
                                 UI_Lobby::BGM = nullptr;
                                 UI_Lobby::Instance = nullptr;
                                 UI_Lobby::firstRun = true;
                                 UI_Lobby::ui_RaceLoad = false;
                               }),
                               true);

void Retention(const std::string& name) {
  if (IGAWorksHelper* r = IGAWorksHelper::instance()) r->AdbrixRetention(name);
}
}  // namespace

bool UI_Lobby::isFirstGamePlay() { return Quorv::PlayerPrefs_T::GetBool(IS_FIRST_GAME_PLAY_KEY, false); }
void UI_Lobby::set_isFirstGamePlay(bool value) { Quorv::PlayerPrefs_T::SetBool(IS_FIRST_GAME_PLAY_KEY, value, false); }

void UI_Lobby::Awake() {
  UI_BasicMonitor::Awake();
  // The race menu waits hidden in the screen pool.
  UI::PutPool("UI_Race", nullptr);
  // Back goes through OnBack, which hides and blurs the lobby first, while quit asks for the end
  // of the application directly.
  _top = UI_Top::Show(std::string(), [this] { OnBack(); }, [] { GameRealtimeManager::instance()->ApplicationQuit(); },
                      this, true);
}

void UI_Lobby::Start() {
  Instance = this;
  if (popUpAnim) popUpAnim->Show();
  GameSetting* setting = GameSetting::Current();
  if (setting && setting->installRun) {
    setting->installRun = false;
    Retention("level_1");
  }
  if (LobbyMonitor* monitor = LobbyMonitor::instance()) {
    monitor->pause = false;
    monitor->lobby = true;
  }
  if (LeaderboardHelper* boards = LeaderboardHelper::instance()) boards->set_autoUpdate(true);
  if (GameEnvironment* env = GameEnvironment::Current()) env->set_light(light.get());
  if (!audioID.empty())
    if (AudioController* audio = AudioController::instance()) BGM = audio->Play(audioID, nullptr);
  PlaceOnStand();
  // Kept before a menu can change the camera, so that OnReturn has the lobby's own values to put
  // back. The leading true marks the preset as filled.
  if (LobbyCameraEffect* camera = LobbyCameraEffect::instance.get())
    _cameraPreset = {true, camera->fieldOfView, camera->basePosition, camera->baseRotation, camera->beginRotationAngle};
  bool firstVisit = setting && setting->IsTutorial(GameSetting::Tutorial::Lobby);
  GameData* data = GameData::instance.get();
  if (data && data->selectMotorbike && data->selectMotorbike->data) {
    const MotorbikeData& bike = *data->selectMotorbike->data;
    if (UI_company) UI_company->set_text(stringTool::ToUpper(bike.companyName));
    if (UI_model) UI_model->set_text(std::to_string(bike.year) + " " + bike.modelName + " " + bike.colorName);
    if (UI_contents)
      UI_contents->set_text(bike.engineType + "\nFront Tire " + bike.frontTireType + "\nRear Tire " + bike.rearTireType);
    if (UI_contentsTypewriterEffect) UI_contentsTypewriterEffect->ResetToBeginning();
  }
  if (setting && setting->showTotalInformation && UI_totalInformation)
    UI_totalInformation->Show(true, firstVisit ? false : firstRun);
  if (data) {
    data->ResearchCampaign();
    data->ResearchEvent();
  }
  bool raceChoiceOpened = false;
  // A first visit opens neither the race menu nor the promotion. A race menu asked for stays
  // pending in ui_RaceLoad, as the flag is cleared inside this branch.
  if (!firstVisit) {
    if (ui_RaceLoad) {
      ui_RaceLoad = false;
      UI_OnRaceClick();
      raceChoiceOpened = true;
    }
    if (firstRun)
      if (IGAWorksHelper* r = IGAWorksHelper::instance()) r->PromotionShowAD("space1");
  }
  if (UI_adminShowButton) engine::Destroy(UI_adminShowButton.get());
  if (UI_adminContents) engine::Destroy(UI_adminContents.get());
  UI_gameService = GameServiceHelper::gameServiceType() < 2 ? UI_googlePlayGames : UI_appleGameCenter;
  if (setting) {
    if (!GameServiceHelper::isAuthenticated()) setting->gameServiceMenu = false;
    if (UI_gameService) UI_gameService->SetActive(setting->gameServiceMenu);
  }
  if (UI_gameServiceIcon) {
    UI_gameServiceIcon->set_spriteName(GameServiceHelper::image_service);
    UI_gameServiceIcon->set_color(GameServiceHelper::image_color_service);
  }
  if (setting) {
    if (setting->downloadTenMillionBonus1000Oil) {
      setting->downloadTenMillionBonus1000Oil = false;
      setting->Save();
    }
    if (setting->downloadMillionBonus300Oil) {
      setting->downloadMillionBonus300Oil = false;
      setting->Save();
    }
  }
  // Cleared after its uses above: the information panel and the promotion both depend on whether
  // this is the first start of the run.
  firstRun = false;
  if (UI_totalInformation) UI_totalInformation->Init();
  // Runs once per stored preferences and marks the motorbike with ID 0 as bought and the others as
  // not. The flag is set first, so a start without game data uses up that one time too.
  if (!isFirstGamePlay()) {
    set_isFirstGamePlay(true);
    if (data)
      for (const engine::Ref<MotorbikeData>& bike : data->motorbikeDatas) {
        if (!bike) continue;
        bike->set_isBuySucces(bike->ID == 0);
        engine::Debug::Log("GameData.instance.motorbikeDatas[i].isBuySucces = " +
                           std::string(bike->isBuySucces() ? "True" : "False"));
      }
  }
  // Only a road choice left over from before is put away: the one opened on the
  // way back from a race stays open for the player (its adverts were for it).
  if (!raceChoiceOpened)
    if (SelectMapBox* box = SelectMapBox::instance()) box->gameObject()->SetActive(false);
  InitFirstInstall();
  // The first lobby returns before the advert; the flag set here lets later starts go through to
  // it.
  if (!VariableSystem::isFirstlLobby()) {
    VariableSystem::set_isFirstlLobby(true);
    return;
  }
  AdmobAds::ShowInterstitialPair(true, "Lobby", nullptr);
}

void UI_Lobby::UI_OnEventClick() { UI_Event::Show(false); }

// The steps build on each other: the stand takes the model's pose, the motorbike is pitched about
// its front wheel, swing arm and shadow are adjusted, and stand and motorbike are moved to their
// place in the scene. Without a motorbike, a model root or a stand, nothing is changed.
void UI_Lobby::SetMotorbikeStand(MotorbikeController* motorbike, engine::Transform* motorbikeStand,
                                 float motorbikeStandCenterZ, float motorbikeStandHeight, float swingArmHeightOffset,
                                 float swingArmAngleOffset) {
  MotorbikeModel* model = motorbike ? motorbike->modelOriginal.get() : nullptr;
  if (!model || !model->root || !motorbikeStand) return;
  engine::Transform* bike = motorbike->transform();
  motorbikeStand->set_localPosition(model->root->position());
  motorbikeStand->set_localRotation(model->root->rotation());
  motorbikeStand->set_localPosition(motorbikeStand->localPosition() +
                                    motorbikeStand->localRotation() * engine::Vector3(0, 0, motorbikeStandCenterZ));

  if (engine::Transform* contact = model->position.frontWheelBottom.get()) {
    // A seat at height -0.05 gives a depth of 0.05; one above the ground leaves it 0. With a wheel
    // base of 1.4 and a stand height of 0.03 the pitch is 57.3 / 1.4 x 0.08, about 3.3 degrees,
    // against 1.2 without the depth. The wheel base is a divisor and must not be 0.
    float riderDepth = 0;
    if (model->riderPosition) {
      float height = model->riderPosition->position().y;
      if (height <= 0) riderDepth = -height;
    }
    // The lift over the wheel base is the pitch in radians (small angles); a seat sunk below the ground lifts more.
    float degrees = 57.29578f / motorbike->wheelBase * (motorbikeStandHeight + riderDepth);
    // A temporary parent at the front wheel's contact point makes the motorbike turn about that
    // point instead of its own origin, so the front wheel stays where it touches the ground.
    auto* pivot = new engine::GameObject("Stand Pivot");
    pivot->transform()->set_position(contact->position());
    pivot->transform()->set_rotation(contact->rotation());
    // Read before the motorbike goes under the pivot, as it is the parent to return to. The return
    // has to come before the pivot is destroyed, or the motorbike would be destroyed with it.
    engine::Transform* parent = bike->parent();
    bike->SetParent(pivot->transform(), true);
    pivot->transform()->Rotate(engine::Vector3(degrees, 0, 0));
    bike->SetParent(parent, true);
    engine::DestroyImmediate(pivot);
  }

  if (TransformHelper* arm = model->swingArm.get()) {
    arm->PositionFixed(0, swingArmHeightOffset, 0);
    arm->RotateFixed(swingArmAngleOffset, 0, 0);
  }

  // A shadow that turned with the motorbike would stand at an angle, so its x angle goes back to
  // 0. Its height comes from the environment, or stays as it is when there is none.
  if (engine::Transform* shadow = model->shadow.get()) {
    engine::Vector3 euler = shadow->eulerAngles();
    shadow->set_eulerAngles(engine::Vector3(0, euler.y, euler.z));
    engine::Vector3 at = shadow->position();
    GameEnvironment* env = GameEnvironment::Current();
    shadow->set_position(engine::Vector3(at.x, env ? env->shadowHeight : at.y, at.z));
  }

  // x is set outright, while y and z are added to and so depend on the pose on entry. The
  // motorbike rises by 0.34 and the stand by 0.2749165, which moves them about 0.065 apart.
  engine::Vector3 stand = motorbikeStand->localPosition();
  motorbikeStand->set_localPosition(engine::Vector3(-1.657f, stand.y + 0.2749165f, stand.z + 0.319f));
  engine::Vector3 at = bike->position();
  bike->set_position(engine::Vector3(-1.657f, at.y + 0.34f, at.z + 0.319f));
}

// Starting from the origin keeps the offsets that SetMotorbikeStand adds from piling up when the
// same motorbike is shown again.
void UI_Lobby::ShowOnStand(MotorbikeController* motorbike, engine::Transform* motorbikeStand) {
  if (!motorbike) return;
  motorbike->InitializeShow(engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 0), true);
  // A showpiece: its body is held still, back at its rest pose, before it is put on the stand.
  std::vector<engine::Rigidbody*> bodies;
  motorbike->gameObject()->GetComponentsInChildren(bodies, true);
  // Physics forces don't move a kinematic body, and clearing the velocities removes what a ride
  // left over. The local poses must be back at rest before the stand is placed, as it copies the
  // pose of the model's root.
  for (engine::Rigidbody* body : bodies) {
    body->isKinematic = true;
    body->set_velocity(engine::Vector3(0, 0, 0));
    body->set_angularVelocity(engine::Vector3(0, 0, 0));
    body->transform()->set_localPosition(engine::Vector3(0, 0, 0));
    body->transform()->set_localRotation(engine::Quaternion::identity());
  }
  SetMotorbikeStand(motorbike, motorbikeStand, -0.1f, 0.03f, -0.063f, 3.347f);
}

void UI_Lobby::PlaceOnStand() {
  GameData* data = GameData::instance.get();
  if (!data || !data->selectMotorbike || !motorbikeStand) return;
  // Back from a race the bike's riding copy has gone with the race scene: its shown model comes back.
  ShowOnStand(data->selectMotorbike.get(), motorbikeStand.get());
  // Its turn on the stand's pivot made it one of this scene's objects.
  SceneObjectTool::DontDestroyOnLoad(data->selectMotorbike->gameObject());
  if (RiderController* rider = data->selectRider ? data->selectRider->GetComponent<RiderController>() : nullptr) {
    // The boot loader and the shop hide the rider at zero scale; here it sits on the bike.
    rider->transform()->set_localScale(engine::Vector3(1, 1, 1));
    rider->InitializeShow(data->selectMotorbike.get(), RiderController::ShowType::All);
  }
}

// The flag is set before the checks, so a start without game data or roads isn't tried again at
// the next lobby. When they are there, the first road of the first campaign group starts at once.
void UI_Lobby::InitFirstInstall() {
  if (VariableSystem::isFirstInstall()) return;
  VariableSystem::set_isFirstInstall(true);
  GameData* data = GameData::instance.get();
  GamePlaying* request = GamePlaying::instance();
  if (!data || !request || data->campaignGroupDatas.empty() || data->campaignGroupDatas[0].amateurs.empty()) return;
  std::vector<GameData::CampaignData>& roads = data->campaignGroupDatas[0].amateurs;
  // The list holds pointers into the roads vector, which stay valid as long as that vector isn't
  // resized. With a single road it is left empty.
  request->nextRaceDatas.clear();
  if (roads.size() > 1) request->nextRaceDatas.push_back(&roads[1]);
  std::string lowerClass = stringTool::ToLower(roads[0].class_);
  int idRoad = GameController::Instance() ? GameController::Instance()->idRoad : 0;
  request->adbrixRetentionName = "campaign_" + lowerClass + "_ama_" + std::to_string(idRoad);
  StartRace(GameData::RaceType::Campaign, roads[0], [lowerClass] { Retention("use_helmet_campaign_" + lowerClass); });
}

void UI_Lobby::StartRace(GameData::RaceType raceType, GameData::RaceData& raceData,
                         const std::function<void()>& onStart) {
  SelectMapBox::StartRace(raceType, raceData, onStart);
}

// Negative stars count as 0, and a road adds 3 to the possible total: roads with 2, 3 and -1 stars
// give "5/9". Without roads the text is "0/0".
std::string UI_Lobby::StarTotalText(const std::vector<GameData::CampaignGroupData>& groups) {
  int stars = 0, most = 0;
  for (const GameData::CampaignGroupData& group : groups)
    for (const GameData::CampaignData& road : group.amateurs) {
      stars += std::max(road.star, 0);
      most += 3;
    }
  return std::to_string(stars) + "/" + std::to_string(most);
}

void UI_Lobby::UI_OnRaceClick() {
  GameData* data = GameData::instance.get();
  if (!data) return;
  SelectMapBox::Setup(std::to_string(data->level.value()), std::to_string(data->coin.value()),
                      StarTotalText(data->campaignGroupDatas), data->campaignGroupDatas);
}

void UI_Lobby::UI_OnGameServiceClick() {
  GameSetting* setting = GameSetting::Current();
  // A player who is signed out can still close an open menu, but can't open one.
  if (!setting || !(setting->gameServiceMenu || GameServiceHelper::isAuthenticated())) return;
  setting->gameServiceMenu = !setting->gameServiceMenu;
  if (UI_gameService) UI_gameService->SetActive(setting->gameServiceMenu);
}

void UI_Lobby::Update() {
  UI_BasicMonitor::Update();
  GameData* data = GameData::instance.get();
  bool highlight = data && data->rewardEventCount > 0;
  if (UI_eventButtonHighlight && UI_eventButtonHighlight->activeSelf() != highlight)
    UI_eventButtonHighlight->SetActive(highlight);
}

void UI_Lobby::OnFocusUpdate() {
  UI_BasicMonitor::OnFocusUpdate();
  LobbyMonitor* monitor = LobbyMonitor::existing();
  if (!monitor || !monitor->isExplainMessage()) return;
  monitor->set_isExplainMessage(false);
  ShowExplain();
}

void UI_Lobby::ShowExplain() {
  if (UI_explainImage) UI_explainImage->SetActive(true);
  // The loop below draws until the number differs from the last one, so it needs at least two tips
  // to end.
  int index = explainContentsIndex;
  // A new tip each time: never the one shown last.
  while (index == explainContentsIndex) index = engine::Random::Range(0, EXPLAIN_COUNT);
  explainContentsIndex = index;
  // The callback holds the image and not the lobby, so it doesn't need the lobby to be there when
  // the bubble closes.
  engine::Ref<engine::GameObject> image = UI_explainImage;
  UI_Message* bubble = UI_Message::Show(
      UI_explain.get(), GetExplainMessage(index), UI_Message::PointPosition::Left, 0.3f,
      [image](UI_Message* message, const std::string&) {
        if (image) image->SetActive(false);
        if (message) message->Close();
      },
      550, EXPLAIN_MESSAGE_AUTO_CLOSE_TIME);
  if (bubble) bubble->transform()->set_localPosition(engine::Vector3(60, 80, 0));
}

void UI_Lobby::UI_OnTotalInformationOpenClick() {
  if (UI_totalInformation) UI_totalInformation->Show(true, true);
}

void UI_Lobby::UI_OnSettingsClick() {
  set_visible(false);
  if (LobbyCameraEffect* camera = LobbyCameraEffect::instance.get()) camera->set_blurEnable(true);
  UI::Show<UI_Setting>(nullptr);
}

void UI_Lobby::OnReturn() {
  set_visible(true);
  LobbyCameraEffect* camera = LobbyCameraEffect::instance.get();
  if (!camera) return;
  if (_cameraPreset.kept) {
    camera->fieldOfView = _cameraPreset.fieldOfView;
    camera->basePosition = _cameraPreset.basePosition;
    camera->baseRotation = _cameraPreset.baseRotation;
    camera->beginRotationAngle = _cameraPreset.beginRotationAngle;
  }
  camera->set_blurEnable(false);
}

void UI_Lobby::UI_OnGameServiceSaveCloudClick() {
  if (LobbyCameraEffect* camera = LobbyCameraEffect::instance.get()) camera->set_autoRotation(true);
}

void UI_Lobby::OnBack() {
  UI_BasicMonitor::OnBack();
  set_visible(false);
  if (LobbyCameraEffect* camera = LobbyCameraEffect::instance.get()) camera->set_blurEnable(true);
  if (GameRealtimeManager* manager = GameRealtimeManager::instance()) manager->ApplicationQuit();
}

// Returns a key such as Explain3, not the text itself. Number 8 depends on the game service and
// becomes "Explain8 Google" or "Explain8 Apple".
std::string UI_Lobby::GetExplainMessage(int index) {
  std::string key = "Explain" + std::to_string(index);
  if (index == 8) key += GameServiceHelper::gameServiceType() < 2 ? " Google" : " Apple";
  return key;
}

namespace {
void OpenAdvertise(bool skippable, const std::string& placement, const UI_Advertise::Callback& onResult) {
  // Two providers take turns: 0 picks the first and leaves 1, and the next call picks the second
  // and leaves 0. Rewarded and skippable adverts share this turn. It changes before Show, so an
  // advert opened from the callback already gets the other provider.
  if (UI_Lobby::playAdvertiseOrder == 0) {
    UI_Lobby::playAdvertiseOrder = 1;
    UI_Advertise::Show(UI_Advertise::Type::EngineAds, placement, skippable, onResult);
  } else {
    UI_Lobby::playAdvertiseOrder = 0;
    UI_Advertise::Show(UI_Advertise::Type::Vungle, std::string(), skippable, onResult);
  }
}
}  // namespace

void UI_Lobby::PlayAdvertise(const UI_Advertise::Callback& onResult) { OpenAdvertise(false, "rewardedVideo2", onResult); }

// A call that shows no advert reports Complete at once, so the caller can carry on the same way in
// both cases. Players with adverts removed leave before the count and don't move it.
void UI_Lobby::PlaySkippableAdvertise(const UI_Advertise::Callback& onResult) {
  GameData* data = GameData::instance.get();
  auto complete = [&onResult] {
    if (onResult) onResult(UI_Advertise::Result::Complete);
  };
  if (data && data->removeAdvertise) return complete();
  if (playSkippableAdvertiseReset) {
    playSkippableAdvertiseReset = false;
    playSkippableAdvertiseCount = 0;
    return complete();
  }
  // Counts first and compares after: were the constant 3, two calls would pass and the third would
  // show an advert, with the count back at 0.
  if (++playSkippableAdvertiseCount < PLAY_SKIPPABLE_ADVERTISE_COUNT) return complete();
  playSkippableAdvertiseReset = false;
  playSkippableAdvertiseCount = 0;
  OpenAdvertise(true, "video", onResult);
}

bool UI_Lobby::ShowNoInternetWhenOffline() {
  // The result is true when a connection is required but missing, even if no lobby is there to
  // show the notice. Without platform services the connection can't be asked for, and the result
  // is false.
  bool requireInternet = RemoteConfigController::Get(RemoteKeys::ON_OFF_REQUIRE_INTERNET);
  if (!requireInternet || !PlatformServices::exists() || PlatformServices::Get().reachability().IsReachable())
    return false;
  if (UI_Lobby* lobby = Instance.get(); lobby && lobby->noInternet) lobby->noInternet->SetActive(true);
  return true;
}

void UI_Lobby::LoadLevel(const std::string& name, AudioObject*) { engine::SceneManager::LoadScene(name); }

void UI_Lobby::ShowAdminReward(const std::function<void()>& onReward) {
  // Both calls run before onReward, so the reward is given on top of the state they leave.
  if (GameData* data = GameData::instance.get()) data->ResetDifferent();
  if (GamePlaying* playing = GamePlaying::instance()) playing->Initialize();
  if (onReward) onReward();
  GameSetting* setting = GameSetting::Current();
  if (setting && setting->adminRewardMessage()) UI_RewardMessage::Show("Administrator", "Reward received from manager.");
}
