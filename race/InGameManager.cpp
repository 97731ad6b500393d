/*
 * Builds the field of a race from the pending request and the game data, then keeps ranks, minimap
 * markers and computer riders' speeds up to date. Start runs BuildField, which makes the computer
 * riders first and the player last, each through SetMotorbike; that adds a link to allLinks and a
 * record to lstMoto and lstMotoTextName. ManageMiniMap then works on those records and expects one
 * call a frame, since the boost timers add the frame's delta. OnDestroy settles the mileage and
 * puts the global time scale, volume and UI channel back.
 */
#include "race/InGameManager.h"

#include "engine/core/Application.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "app/GameEnvironment.h"
#include "app/GameSetting.h"
#include "app/VariableSystem.h"
#include "core/AudioController.h"
#include "core/CTime.h"
#include "core/Localization.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "race/DistanceLOD.h"
#include "menus/LobbyMonitor.h"
#include "race/GamePlaying.h"
#include "race/InGameCameraEffect.h"
#include "race/LeaderboardHelper.h"
#include "race/RaceUIRoot.h"
#include "race/UI_InGame_Intro.h"
#include "race/UI_Race.h"
#include "riding/AIController.h"
#include "riding/LensFlareHelper.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RiderController.h"
#include "ui/UI.h"

using engine::Vector3;

REGISTER_COMPONENT(InGameManager);

namespace {

// Instantiates the original and hands back its T. The result is null for a null original or one
// without a T; in the latter case the useless copy is destroyed, so it does not stay behind in the
// scene.
template <class T>
T* Copy(const engine::Object* original) {
  engine::GameObject* go = original ? engine::Instantiate(original) : nullptr;
  T* component = go ? go->GetComponent<T>() : nullptr;
  if (go && !component) engine::Destroy(go);
  return component;
}

// An input source's template from the environment, else from its usual path.
const engine::Object* InputTemplate(bool computer) {
  GameEnvironment* env = GameEnvironment::Current();
  const engine::Ref<engine::Prefab>& prefab =
      computer ? (env ? env->motorbike.AIController : engine::Ref<engine::Prefab>())
               : (env ? env->motorbike.userInputControllerPath : engine::Ref<engine::Prefab>());
  // An environment without its own prefab, or no environment, falls through to the fixed resource
  // path.
  if (prefab) return prefab.get();
  return engine::Resources::Load(computer ? "Prefab/Motorbike/AIController" : "Prefab/Motorbike/UserInputController");
}

// The riding rider of a live rider from the game data: the live rider itself
// when it rides, else one made from the rider template. A computer rider's
// live rider that does not ride is dropped; the player's stays the game data's.
template <class Live>
RiderController* RidingRider(Live* live, bool dropLive) {
  RiderController* rider = nullptr;
  if constexpr (std::is_base_of_v<RiderController, Live>)
    rider = live;
  else
    rider = live ? live->template GetComponent<RiderController>() : nullptr;
  if (rider) return rider;
  if constexpr (!std::is_base_of_v<RiderController, Live>)
    if (live && dropLive) engine::Destroy(live);
  return Copy<RiderController>(engine::Resources::Load(InGameManager::RIDER_TEMPLATE_PATH));
}

void CopyFollow(const GameData::AIFollowData& from, AIController::FollowData& to) {
  to.distance = from.distance;
  to.offsetRatio = from.offsetRatio;
  to.topSpeedOffset = from.topSpeedOffset;
  to.torqueOffset = from.torqueOffset;
  to.curveResistanceOffset = from.curveResistanceOffset;
  to.brakeTorqueOffset = from.brakeTorqueOffset;
}

}  // namespace

// The row used for a map that has none. It is a static, so mapAIBalanceData may keep pointing at
// it for as long as it likes.
const GameData::MapAIBalanceData& InGameManager::ZeroBalance() {
  static const GameData::MapAIBalanceData zero;
  return zero;
}

void InGameManager::Awake() {
  instance_ = this;
  UI::rootChannel = UI::RootChannel::_3D;
}

// Places racer n, counted from 1, in a staggered grid: odd numbers to the right, even ones to the
// left, each one row further back. With a space of (1, 2), racer 1 stands 1 right and 2 back,
// racer 2 stands 1 left and 4 back, racer 3 stands 1 right and 6 back.
Vector3 InGameManager::LineupPosition(const Vector3& start, const Vector3& forward, const Vector3& right,
                                      const engine::Vector2& space, int n) {
  float side = n % 2 == 1 ? 1.0f : -1.0f;
  return start + right * (side * space.x) - forward * (space.y * static_cast<float>(n));
}

// Null without a race scene and until the player's racer has been made, so callers check the
// result.
LinkController* InGameManager::PlayerLink() {
  InGameManager* manager = instance();
  return manager ? manager->userLink : nullptr;
}

MotorbikeController* InGameManager::PlayerBike() {
  LinkController* link = PlayerLink();
  return link ? link->motorbike.get() : nullptr;
}

void InGameManager::ShowLoadingCover() {
  InGameManager* manager = instance();
  if (manager && manager->loading) manager->loading->SetActive(true);
}

void InGameManager::Start() {
  // The wear reminders wait for the race's reward screens.
  if (LobbyMonitor* monitor = LobbyMonitor::instance()) {
    monitor->pause = true;
    monitor->lobby = false;
  }
  if (mapAllApple) engine::Destroy(mapAllApple.get());
  isStartLogicAI = false;
  isOnfinish = false;
  // The records are cleared before BuildField, which fills both lists again through SetupMoto.
  lstMoto.clear();
  lstMotoTextName.clear();
  if (loading) loading->SetActive(false);

  if (LeaderboardHelper* boards = LeaderboardHelper::instance()) boards->set_autoUpdate(false);
  UI_Race::setWorldRecordPublicProfileMessage = true;

  if (light)
    if (GameEnvironment* env = GameEnvironment::Current()) env->set_light(light.get());
  InGameCameraEffect* race = InGameCameraEffect::instance();
  // The target is shared by every DistanceLOD, so a scene without a camera rig sets it to null
  // rather than leave the last scene's.
  DistanceLOD::target = race ? race->transform() : nullptr;
  if (lensFlare && race) lensFlare->target = race->transform();

  GamePlaying* request = GamePlaying::instance();
  // BuildField reads the request without a check of its own, so this return has to stay ahead of
  // it. A scene opened without a map name gets no field, intro or minimap.
  if (!request || request->raceData.mapName.empty()) return;
  // Only a true result promises that userLink is set, which the lines below rely on.
  if (!BuildField()) return;
  if (AudioController* sounds = AudioController::existingInstance()) sounds->FillPool(AudioController::DEFAULT_POOL_SIZE);
  UI::Show<UI_InGame_Intro>();
  userLink->motorbike->speed.isBooster = false;
  isBoosterManager = true;
  // The names are dealt out before the speeds, because InitSetupSpeedTotal writes them to its log.
  InitMinimap();
  InitSetupSpeedTotal();
}

// Gives each record its name and its own copies of the minimap templates. The player gets the
// arrow and no rank label; the rivals get a circle and a label. A missing template just leaves
// that marker out, and ManageMiniMap checks for it.
void InGameManager::InitMinimap() {
  Shuffle(lstName);
  int rival = 0;
  for (Moto* moto : lstMoto) {
    if (moto->isPlayer) {
      moto->Name = Localization::Get("YOU");
      if (engine::SpriteRenderer* arrow = miniMap.sprIconArrow.get()) {
        moto->sprIconArrow = Copy<engine::SpriteRenderer>(arrow->gameObject());
        if (moto->sprIconArrow) {
          moto->sprIconArrow->sortingOrder = arrow->sortingOrder + 1;
          moto->sprIconArrow->gameObject()->SetActive(true);
        }
      }
      continue;
    }
    // More rivals than names cycle the names.
    moto->Name = lstName.empty() ? "R" + std::to_string(rival + 1) : lstName[static_cast<size_t>(rival) % lstName.size()];
    // Only rivals are counted, so the player takes no name from the list. With three names the
    // rivals get entries 0, 1, 2 and then 0 again; with an empty list they become R1, R2 and so
    // on.
    ++rival;
    if (engine::SpriteRenderer* circle = miniMap.sprIconCircle.get()) {
      moto->sprIconCircle = Copy<engine::SpriteRenderer>(circle->gameObject());
      if (moto->sprIconCircle) moto->sprIconCircle->gameObject()->SetActive(true);
    }
    if (engine::GameObject* label = miniMap.textRankTemplate.get()) {
      engine::GameObject* copy = engine::Instantiate(label);
      copy->SetActive(true);
      moto->textRankTemplate = copy;
      std::vector<engine::TextMesh*> texts;
      copy->GetComponentsInChildren(texts, true);
      moto->txtRank = texts.empty() ? nullptr : texts[0];
    }
  }
}

// Turns rankCurrentPlayer into a place within the field. With six racers 2.6 gives 3, 9 gives 6,
// and -2 or a value that is not finite gives 1. The inner clamp comes before the cast because
// converting a float outside the range of int is undefined, and the upper bound is at least 1 so
// that an empty field still makes a valid range.
int InGameManager::TargetPlace() const {
  int n = static_cast<int>(lstMoto.size());
  float r = std::isfinite(rankCurrentPlayer) ? std::round(rankCurrentPlayer) : 1.0f;
  return std::clamp(static_cast<int>(std::clamp(r, -1e6f, 1e6f)), 1, std::max(n, 1));
}

// Spreads the rivals' top speeds around the player's base speed so that about the wanted number of
// them is faster. For place 3 among five rivals, two get a speed between B + 2 and B + 4 and the
// other three one between B - 3 and B.
void InGameManager::InitSetupSpeedTotal() {
  const float B = speedBasePlayer;
  const int r = TargetPlace();
  // The computer riders in a shuffled order: the first r - 1 of them are
  // the fast group, the rest the slow one; each rider is placed once.
  std::vector<Moto*> riders;
  for (Moto* moto : lstMoto)
    if (!moto->isPlayer && moto->motoBikeCtr) riders.push_back(moto);
  Shuffle(riders);
  // TargetPlace is never below 1, so r - 1 cannot wrap round in the unsigned cast.
  const size_t fast = std::min(riders.size(), static_cast<size_t>(r - 1));
  for (size_t i = 0; i < riders.size(); ++i) {
    Moto* moto = riders[i];
    MotorbikeController* bike = moto->motoBikeCtr.get();
    if (i < fast) {
      bike->speed.top = engine::Random::Range(B + 2, B + 4);
      bike->torqueOffset1 += 6;
      bike->brakeTorqueOffset1 = 21;
      bike->curveResistanceOffset1 += 25;
      engine::Debug::LogDeveloper("============= Random =========== " + moto->Name);
    } else {
      bike->speed.top = engine::Random::Range(B - 3, B);
    }
    // The drawn speed is kept as the base that SetSpeedAIRuntime multiplies; the flag keeps it
    // away from riders whose base was never drawn.
    moto->Speed = bike->speed.top;
    moto->isSpeedSet = true;
  }
}

void InGameManager::ManageMiniMap() {
  // The rank labels face the way the race camera looks: text seen from its
  // back reads mirrored, as a rival's would from the front.
  const InGameCameraEffect* rig = InGameCameraEffect::instance();
  const engine::Camera* camera = rig && rig->camera ? rig->camera.get() : engine::Camera::main();
  for (Moto* moto : lstMoto) {
    MotorbikeController* bike = moto->motoBikeCtr.get();
    engine::Transform* at = moto->motoTransform.get();
    if (!bike || !at) continue;
    Vector3 p = at->position();
    float heading = at->eulerAngles().y;
    engine::SpriteRenderer* icon = moto->isPlayer ? moto->sprIconArrow.get() : moto->sprIconCircle.get();
    if (icon) {
      icon->transform()->set_position(p + Vector3(0, ICON_HEIGHT, 0));
      // Pitched flat, the icon turns about its own z axis, so the heading goes there with its sign
      // turned.
      icon->transform()->set_eulerAngles({90, 0, -heading});
    }
    if (engine::GameObject* label = moto->textRankTemplate.get()) {
      label->transform()->set_position(p + Vector3(0, RANK_LABEL_HEIGHT, 0));
      label->transform()->set_eulerAngles({0, camera ? camera->transform()->eulerAngles().y : heading, 0});
    }
  }
  // Sorted from the last racer to the leader, so the rank is counted from the end: of six racers
  // index 5 is rank 1 and index 0 is rank 6. The list stays sorted between calls, so usually few
  // swaps are needed.
  BubbleSortMoto2(lstMotoTextName);
  const int n = static_cast<int>(lstMotoTextName.size());
  for (int i = 0; i < n; ++i) {
    Moto* moto = lstMotoTextName[static_cast<size_t>(i)];
    int rank = n - i;
    // A label's text is built again only when its rank changes or it has none yet.
    if (rank == moto->indexRank && !moto->rankText.empty()) continue;
    moto->indexRank = rank;
    if (moto->isPlayer) continue;
    moto->rankText = std::to_string(rank) + "\n" + moto->Name;
    if (engine::TextMesh* text = moto->txtRank.get()) text->text = moto->rankText;
  }
  // The factor goes back to 1 on each call, so SetSpeedAIRuntime writes the drawn speed into
  // speed.top again. A lasting change to a rival's speed therefore belongs in the offsets, as the
  // boost does it, or in Moto::Speed.
  speedAIRuntime = 1;
  // This takes the list in the order of creation, not the ranked one: BuildField adds the player
  // last, and the boost leaves out the last entry.
  AddLowerPositionObjects(lstMoto);
  SetSpeedAIRuntime();
}

// Each round carries the racer furthest ahead to the end of the unsorted part. Ties are not
// swapped, so equal racers keep their order and their labels do not flicker. The bounds add 1
// instead of subtracting it, since n - 1 would wrap round for an empty list.
void InGameManager::BubbleSortMoto2(std::vector<Moto*>& list) {
  const size_t n = list.size();
  for (size_t p = 0; p + 1 < n; ++p)
    for (size_t i = 0; i + 1 < n - p; ++i)
      if (IsAhead(*list[i], *list[i + 1])) std::swap(list[i], list[i + 1]);
}

// The time of the pass that closed the last lap, or -1 while there is none. With three laps the
// board needs at least three entries and the one at index 2 counts. No race scene, no bike or a
// lap count of 0 gives -1 as well.
float InGameManager::FinishTime(const Moto& moto) {
  const InGameManager* manager = instance();
  const MotorbikeController* bike = moto.motoBikeCtr.get();
  if (!manager || !bike || manager->lapCount <= 0) return -1;
  // The board goes on counting the passes of a racer that rides on past the
  // line; the one that closed its last lap is its finish.
  const auto& passes = bike->resultBoard.lapTimes;
  const size_t last = static_cast<size_t>(manager->lapCount);
  return passes.size() >= last ? passes[last - 1].time() : -1;
}

// The finish entry once the racer is in, else its running total. The result is a reference into
// the bike's board, so it must not outlive it; a racer without a bike gets a static empty time
// instead.
const ResultBoard::LapTime& InGameManager::StandingTime(const Moto& moto) {
  static const ResultBoard::LapTime none;
  const MotorbikeController* bike = moto.motoBikeCtr.get();
  if (!bike) return none;
  const InGameManager* manager = instance();
  // FinishTime has just shown that the board holds lapCount entries, so the index is in range.
  if (manager && FinishTime(moto) >= 0) return bike->resultBoard.lapTimes[static_cast<size_t>(manager->lapCount) - 1];
  return bike->resultBoard.totalLapTime;
}

// A finished racer is ahead of one still riding, two finished ones compare their times, and two
// still riding compare how far they have come. The -1 of an unfinished racer is sorted out first,
// or it would win as the smaller time. Equal racers are not ahead of each other, which the sort
// relies on.
bool InGameManager::IsAhead(const Moto& a, const Moto& b) {
  float fa = FinishTime(a), fb = FinishTime(b);
  if (fa >= 0 || fb >= 0) {
    if (fa < 0) return false;
    if (fb < 0) return true;
    return fa < fb;
  }
  float pa = a.motoBikeCtr ? a.motoBikeCtr->positionValue : 0.0f;
  float pb = b.motoBikeCtr ? b.motoBikeCtr->positionValue : 0.0f;
  return pa > pb;
}

// Multiplies the stored base rather than the present top speed, so repeated calls do not compound
// the factor.
void InGameManager::SetSpeedAIRuntime() {
  for (Moto* moto : lstMoto)
    if (!moto->isPlayer && moto->isSpeedSet)
      if (MotorbikeController* bike = moto->motoBikeCtr.get()) bike->speed.top = moto->Speed * speedAIRuntime;
}

namespace {
// Adds the boost with sign 1 and takes the same amounts away with -1. Working by sums leaves the
// balance and upgrade offsets below it untouched, but the calls must pair up; Moto::isBoosted
// keeps track of that.
void GiveBoost(MotorbikeController& bike, float sign) {
  bike.speed.topOffset1 += sign * InGameManager::BOOST_TOP_SPEED;
  bike.torqueOffset1 += sign * InGameManager::BOOST_TORQUE;
  bike.brakeTorqueOffset1 += sign * InGameManager::BOOST_BRAKE_TORQUE;
  bike.curveResistanceOffset1 += sign * InGameManager::BOOST_CURVE;
}
}  // namespace

// Runs the catch-up boost as a cycle: wait BOOST_WAIT_TIME, boost the rivals behind the player,
// take it back after BOOST_TIME, and wait again. Until isStartLogicAI is set neither timer moves,
// and with isBoosterManager off no new boost is granted.
void InGameManager::AddLowerPositionObjects(const std::vector<Moto*>& list) {
  if (!isStartLogicAI) return;
  const float dt = engine::Time::deltaTime();
  if (!isBoosterManager) {
    const bool tutorial = indexLevelMap == 1 || indexLevelMap == 2;
    for (Moto* moto : list) {
      MotorbikeController* bike = moto->motoBikeCtr.get();
      if (!bike || moto->isPlayer) continue;
      if (!tutorial) {
        // Only a boost this rider was granted is given back.
        if (moto->isBoosted) {
          GiveBoost(*bike, -1);
          moto->isBoosted = false;
        }
      } else {
        // The tutorial roads slow the field; a brake held at 1 every frame
        // would stop it for good, so the slowdown is the torque alone.
        bike->torque = 20;
      }
    }
    isSpeedBoosted = false;
    lstSlowAI.clear();
    return;
  }
  MotorbikeController* player = userLink ? userLink->motorbike.get() : nullptr;
  if (!isSpeedBoosted) {
    timer += dt;
    if (timer < BOOST_WAIT_TIME) return;
    lstSlowAI.clear();
    // The computer riders behind the player among all entries but the list's last.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
      Moto* moto = list[i];
      MotorbikeController* bike = moto->motoBikeCtr.get();
      if (moto->isPlayer || !bike || !player) continue;
      // Without a player bike nobody is picked; otherwise the smaller positionValue is the one
      // behind.
      if (bike->positionValue < player->positionValue) lstSlowAI.push_back(moto);
    }
    for (Moto* moto : lstSlowAI) {
      MotorbikeController* bike = moto->motoBikeCtr.get();
      // SetMotorbike sets isBooster for computer riders, and isBoosted prevents a second grant on
      // top of the first.
      if (bike->speed.isBooster && !moto->isBoosted) {
        GiveBoost(*bike, 1);
        moto->isBoosted = true;
      }
    }
    // The boost phase begins even when nobody was behind, so BOOST_TIME passes before the next
    // wait starts.
    boostTimer = 0;
    isSpeedBoosted = true;
    timer = 0;
    return;
  }
  boostTimer += dt;
  if (boostTimer < BOOST_TIME) return;
  // The boost is taken from the riders it was given to, not from those behind now: one that has
  // overtaken the player in the meantime must give it back too.
  for (Moto* moto : lstSlowAI)
    if (moto->isBoosted)
      if (MotorbikeController* bike = moto->motoBikeCtr.get()) {
        GiveBoost(*bike, -1);
        moto->isBoosted = false;
      }
  isSpeedBoosted = false;
  lstSlowAI.clear();
}

// Makes every racer of the field and returns false when the game data or a racer is missing. The
// mileage charge, time scale and root list come after the racers because they need the finished
// player or all links.
bool InGameManager::BuildField() {
  GamePlaying* request = GamePlaying::instance();
  GameData* data = GameData::instance.get();
  if (!data) {
    engine::Debug::LogError("InGameManager: no game data to race with");
    return false;
  }
  mapAIBalanceData = data->GetMapAIBalanceData(mapName);
  if (!mapAIBalanceData) {
    engine::Debug::LogWarning("InGameManager: the map \"" + mapName +
                              "\" has no balance row; the computer riders race without offsets");
    mapAIBalanceData = &ZeroBalance();
  }
  lapCount = request->raceData.lapCount;
  allLinkCount = request->raceData.playerCount;

  engine::Transform* start = motorbikeStartPosition ? motorbikeStartPosition.get() : transform();
  Vector3 forward = start->forward(), right = start->right(), p = start->position();
  std::vector<Vector3> slots;
  if (!roadData) {
    // Without road data there is nothing to race along, so the player stands alone at the start.
    allLinkCount = 1;
    slots.push_back(p);
  } else {
    allLinkCount = std::max(allLinkCount, 1);
    // The authored places count only if there are enough for the whole field. A null entry among
    // them falls back to the computed place for that number.
    bool authored = static_cast<int>(lstPosStartMotorbike.size()) >= allLinkCount;
    for (int n = 1; n <= allLinkCount; ++n) {
      engine::Transform* place = authored ? lstPosStartMotorbike[static_cast<size_t>(n - 1)].get() : nullptr;
      slots.push_back(place ? place->position() : LineupPosition(p, forward, right, motorbikeLineupSpace, n));
    }
  }

  // The computer riders take the first slots and the player the last: with six racers slots 0 to 4
  // are theirs and slot 5 is the player's.
  AILinkCount = allLinkCount - 1;
  allLinks.clear();
  AILinks.clear();
  for (int i = 0; i < AILinkCount; ++i) {
    LinkController* link = CreateAIMotorbike(i, slots[static_cast<size_t>(i)], forward);
    if (!link) return false;
    AILinks.push_back(link);
  }
  userLink = CreateUserMotorbike(AILinkCount, slots[static_cast<size_t>(AILinkCount)], forward);
  if (!userLink) return false;

  // Charged in advance and set off in SetMileage, so a race that never gets to settle keeps the
  // charge. It comes after the racers are made: a field that fails costs nothing.
  data->AddMileage(PENALTY_MILEAGE, true);
  penaltyCharged_ = true;
  // A run that nobody plays (headless, no script riding) races the player's bike on a computer rider.
  if (engine::Application::unattended() && !userLink->AI)
    if (AIController* ai = NewAIController()) {
      // SetMotorbike initialises the inputs it is given; this one is made afterwards and needs its
      // own call.
      ai->Init();
      userLink->InitializeInput(AILinkCount, ai);
    }
  // The torque includes upgrades and parts, so it is read only after SetMotorbike has summed them.
  timeScale = data->GetTimeScale(userLink->motorbike->TotalTorque(0));
  motorbikePhysicsRoots.clear();
  for (const auto& link : allLinks) {
    MotorbikeModel* model = link->motorbike ? link->motorbike->model.get() : nullptr;
    // A link without a model still gets an empty entry, because MotorbikePhysicsRootToLink pairs
    // both lists by index.
    motorbikePhysicsRoots.emplace_back(model ? model->root.get() : nullptr);
  }
  return true;
}

LinkController* InGameManager::CreateAIMotorbike(int positionIndex, const Vector3& position, const Vector3& forward) {
  GameData* data = GameData::instance.get();
  GamePlaying* request = GamePlaying::instance();
  if (!data || !request) return nullptr;
  std::string class_ = request->raceData.AIClass;
  // The race's class goes first; an empty one takes the class of the player's selected bike.
  if (class_.empty() && data->selectMotorbike && data->selectMotorbike->data)
    class_ = data->selectMotorbike->data->class_;
  MotorbikeController* motorbike = data->CreateRandomMotorbike(class_);
  const PerformanceData* oil = data->GetBestEngineOil(class_);
  const PerformanceData* tire = data->GetBestTire(class_);
  RiderController* rider = motorbike ? RidingRider(data->CreateRandomRiderSuitHelmet(), true) : nullptr;
  auto* input = rider ? Copy<AIController>(InputTemplate(true)) : nullptr;
  // Each piece is made only if the one before it succeeded, so a missing input stands for any
  // failure in the chain.
  if (!input) {
    engine::Debug::LogError("InGameManager: computer rider " + std::to_string(positionIndex + 1) +
                            " could not be made (class \"" + class_ + "\")");
    return nullptr;
  }
  // A condition of 1 gives the rider the full bonus of the best oil and tire in its class.
  return SetMotorbike(motorbike, positionIndex, position, forward, oil, 1, tire, 1, rider, input, false);
}

LinkController* InGameManager::CreateUserMotorbike(int positionIndex, const Vector3& position, const Vector3& forward) {
  GameData* data = GameData::instance.get();
  GameSetting* setting = GameSetting::Current();
  if (!data) return nullptr;
  // With this setting a computer rider steers the player's bike, which still counts as the user's
  // everywhere else.
  bool computer = setting && setting->administratorUserAI();
  InputController* input = computer ? static_cast<InputController*>(Copy<AIController>(InputTemplate(true)))
                                    : Copy<InputController>(InputTemplate(false));
  MotorbikeController* motorbike = data->selectMotorbike.get();
  GameData::PurchaseMotorbike* owned = data->selectPurchaseMotorbike();
  RiderController* rider = motorbike ? RidingRider(data->selectRider.get(), false) : nullptr;
  if (!motorbike || !owned || !rider || !input) {
    engine::Debug::LogError("InGameManager: the player's racer could not be made (no selected motorbike or rider)");
    // The input was made just above and no link holds it yet, so it is destroyed here.
    if (input) engine::Destroy(input->gameObject());
    return nullptr;
  }
  return SetMotorbike(motorbike, positionIndex, position, forward, owned->engineOilData.get(),
                      owned->engineOilConditionRatio(), owned->tireData.get(), owned->tireConditionRatio(), rider,
                      input, true);
}

// Prepares one bike and registers it as a racer. The offsets start at zero and gather the map's
// balance for a computer rider or the purchased levels for the player, then the bonuses of oil and
// tire. After that the bike is joined with its rider and input in a link and gets its trigger zone
// and its record.
LinkController* InGameManager::SetMotorbike(MotorbikeController* motorbike, int motorbikePositionIndex,
                                            const Vector3& motorbikePosition, const Vector3& motorbikePositionForward,
                                            const PerformanceData* oil, float oilConditionRatio,
                                            const PerformanceData* tire, float tireConditionRatio,
                                            RiderController* rider, InputController* input, bool user) {
  GameData* data = GameData::instance.get();
  const GameData::MapAIBalanceData& balance = mapAIBalanceData ? *mapAIBalanceData : ZeroBalance();
  motorbike->isUser = user;
  // The player's bike belongs to the game data and can come back for another race. All that
  // follows adds to these offsets, so without the reset the bonuses would pile up from race to
  // race.
  motorbike->speed.topSubOffset1 = motorbike->speed.topOffset1 = motorbike->speed.topOffset2 = 0;
  motorbike->torqueOffset1 = motorbike->torqueOffset2 = motorbike->torqueOffset3 = 0;
  motorbike->curveResistanceOffset1 = motorbike->curveResistanceOffset2 = 0;
  motorbike->brakeTorqueOffset1 = motorbike->brakeTorqueOffset2 = 0;

  // The input's type decides, not the user flag, because the player's bike may have a computer
  // rider too.
  if (auto* ai = dynamic_cast<AIController*>(input)) {
    ai->Init();
    ai->cornerTopSpeedOffset = balance.cornerTopSpeedOffset;
    if (balance.customAIFollowData) {
      CopyFollow(balance.AIFollowFrontData, ai->followFrontData);
      CopyFollow(balance.AIFollowBackwardData, ai->followBackwardData);
    }
  }
  if (GameSetting* setting = GameSetting::Current()) setting->AddAdminMotorbike(*motorbike);

  int speedLevel = 0, torqueLevel = 0, curveLevel = 0, brakeLevel = 0;
  GameData::PurchaseMotorbike* owned = data ? data->selectPurchaseMotorbike() : nullptr;
  if (user && owned) {
    speedLevel = owned->upgradeSpeedLevel;
    torqueLevel = owned->upgradeTorqueLevel;
    curveLevel = owned->upgradeCurveLevel;
    brakeLevel = owned->upgradeBrakeLevel;
  } else if (!user) {
    // Rivals start from the first bike's speed whatever model they ride; speedBasePlayer takes the
    // same figure for InitSetupSpeedTotal.
    if (data && !data->motorbikeDatas.empty() && data->motorbikeDatas[0])
      motorbike->speed.top = data->motorbikeDatas[0]->speed;
    motorbike->speed.topOffset1 += balance.topSpeedOffset;
    motorbike->torqueOffset1 += balance.torqueOffset;
    motorbike->curveResistanceOffset1 += balance.curveResistanceOffset;
    motorbike->brakeTorqueOffset1 += balance.brakeTorqueOffset;
  }
  if (const MotorbikeData* d = motorbike->data.get()) {
    motorbike->speed.topOffset1 += d->GetUpgradeValue(d->upgradeSpeed, static_cast<float>(speedLevel), false);
    motorbike->torqueOffset1 += d->GetUpgradeValue(d->upgradeTorque, static_cast<float>(torqueLevel), false);
    motorbike->curveResistanceOffset1 += d->GetUpgradeValue(d->upgradeCurve, static_cast<float>(curveLevel), false);
    motorbike->brakeTorqueOffset1 += d->GetUpgradeValue(d->upgradeBrake, static_cast<float>(brakeLevel), false);
  }

  // A part gives its bonus in the measure of its condition, as the status screen shows it.
  float oilShare = oil ? std::clamp(oilConditionRatio, 0.0f, 1.0f) : 0.0f;
  float tireShare = tire ? std::clamp(tireConditionRatio, 0.0f, 1.0f) : 0.0f;
  auto bonus = [&](float PerformanceData::*stat) {
    return (oil ? oil->*stat * oilShare : 0.0f) + (tire ? tire->*stat * tireShare : 0.0f);
  };
  // An oil with speed 10 at condition 0.5 gives 5 and a tire with 4 at condition 1 gives 4, so 9
  // goes to topOffset1. A negative sum goes to topSubOffset1 instead.
  float speedBonus = bonus(&PerformanceData::speed);
  if (speedBonus > 0)
    motorbike->speed.topOffset1 += speedBonus;
  else
    motorbike->speed.topSubOffset1 += speedBonus;
  motorbike->torqueOffset1 += bonus(&PerformanceData::torque);
  motorbike->curveResistanceOffset1 += bonus(&PerformanceData::curve);
  motorbike->brakeTorqueOffset1 += bonus(&PerformanceData::brake);

  allLinks.push_back(LinkController::InitializePlay(motorbike, motorbikePositionIndex, motorbikePosition,
                                                    motorbikePositionForward, rider, input, user));
  LinkController* link = allLinks.back().get();
  AddMotorbikeTrigger(motorbike);
  motorbike->set_neutralRPMEnable(true);

  auto moto = std::make_unique<Moto>();
  // The minimap markers and the minimap camera follow this transform: the model's where there is
  // one, else the controller's.
  moto->motoTransform = motorbike->model ? motorbike->model->transform() : motorbike->transform();
  moto->motoBikeCtr = motorbike;
  if (user) {
    motorbike->engineAudioMasterVolume = MOTORBIKE_BEGIN_ENGINE_AUDIO_VOLUME;
    moto->isPlayer = true;
    motorbike->speed.isBooster = false;
    if (data && !data->motorbikeDatas.empty() && data->motorbikeDatas[0])
      speedBasePlayer = data->motorbikeDatas[0]->speed;
    // The race's UI root is made from its template on first use: make it
    // now, so it learns the scene's minimap camera before the HUD opens.
    UI::root3D();
    if (RaceUIRoot* root = RaceUIRoot::instance()) {
      // The camera is searched by name only when the root does not know one yet; the target is set
      // for each race.
      if (!root->camMinimap)
        if (engine::GameObject* go = engine::GameObject::Find("Minimap Camera")) root->camMinimap = go->GetComponent<MinimapCamera>();
      if (MinimapCamera* minimap = root->camMinimap.get()) minimap->SetTarget(moto->motoTransform.get());
    }
  } else {
    moto->isPlayer = false;
    motorbike->speed.isBooster = true;
  }
  SetupMoto(std::move(moto));
  return link;
}

void InGameManager::SetupMoto(std::unique_ptr<Moto> moto) {
  // The plain pointer is taken before the move empties the unique_ptr. _motos owns the record and
  // the two lists only refer to it, one in order of creation and the other sorted by rank.
  Moto* record = moto.get();
  _motos.push_back(std::move(moto));
  lstMoto.push_back(record);
  lstMotoTextName.push_back(record);
}

// Settles the mileage once, however often it is called. BuildField has already added
// PENALTY_MILEAGE, so for a ride of 12 this adds 12 less that charge and the race comes to 12 in
// total.
void InGameManager::SetMileage() {
  if (mileageSave) return;
  mileageSave = true;
  GameData* data = GameData::instance.get();
  if (!data) return;
  // A mileage set beforehand is kept; 0 counts as not set and is read from the player's bike.
  if (mileage == 0 && userLink && userLink->motorbike) mileage = userLink->motorbike->mileage;
  data->AddMileage(static_cast<int>(mileage) - PENALTY_MILEAGE, false);
  // The whole ride is noted here, not the amount left after the charge.
  data->mileage.different = static_cast<int>(mileage);
}

MotorbikeController* InGameManager::MotorbikePhysicsRootToMotorbike(const engine::Transform* root) const {
  LinkController* link = MotorbikePhysicsRootToLink(root);
  return link ? link->motorbike.get() : nullptr;
}

// Finds the racer whose model has this root, or null for a null or unknown one.
LinkController* InGameManager::MotorbikePhysicsRootToLink(const engine::Transform* root) const {
  if (!root) return nullptr;
  for (size_t i = 0; i < allLinks.size(); ++i) {
    // The root list may be shorter than the links, since AddLink does not extend it.
    const engine::Transform* physics = i < motorbikePhysicsRoots.size() ? motorbikePhysicsRoots[i].get() : nullptr;
    if (!physics) {
      // A racer placed by the scene's own loader: its model's root.
      MotorbikeController* bike = allLinks[i]->motorbike.get();
      MotorbikeModel* model = bike ? bike->model.get() : nullptr;
      physics = model ? model->root.get() : nullptr;
    }
    if (physics == root) return allLinks[i].get();
  }
  return nullptr;
}

AIController* InGameManager::NewAIController() { return Copy<AIController>(InputTemplate(true)); }

void InGameManager::AddMotorbikeTrigger(MotorbikeController* motorbike) {
  MotorbikeModel* model = motorbike ? motorbike->model.get() : nullptr;
  if (!model || !model->bodyBoxColider || !model->root) return;
  auto* zone = model->root->gameObject()->AddComponent<engine::BoxCollider>();
  zone->isTrigger = true;
  // The zone tells the computer riders of other bikes, and of nothing else.
  zone->triggerLayers = 1 << MotorbikeModel::MOTORBIKE_LAYER;
  zone->size = MOTORBIKE_CORVER_COLLIDER_SIZE;
  // Only the centre comes from the body's box; the size is a fixed one. A model without that box
  // gets no zone.
  zone->center = model->bodyBoxColider->center.get();
}

// Registers a bike that is already in the scene. It gets a link but no Moto record, so it has no
// rank or minimap marker, and the count follows the list's real length.
LinkController* InGameManager::AddLink(MotorbikeController* motorbike, bool user) {
  allLinks.push_back(std::make_unique<LinkController>());
  LinkController* link = allLinks.back().get();
  link->motorbike = motorbike;
  allLinkCount = static_cast<int>(allLinks.size());
  if (user) userLink = link;
  return link;
}

void InGameManager::OnApplicationPause(bool paused) {
  // The flag is only ever raised here: coming back from a pause leaves it set.
  if (paused) applicationPause = true;
}

void InGameManager::OnDestroy() {
  // Only a race that charged the provisional mileage has one to settle.
  if (penaltyCharged_) SetMileage();
  if (CTime* clock = CTime::instance()) clock->timeScale = 1;
  // The tutorial's slow motion never carries into the next scene.
  engine::TweenManager::Kill(this);
  engine::Time::set_timeScale(1);
  UI::rootChannel = UI::RootChannel::_2D;
  if (AudioController* sounds = AudioController::existingInstance()) sounds->allVolume = VariableSystem::volumeMusic();
  // The next scene's manager may have published itself already, and then its entry stays.
  if (instance_.get() == this) instance_ = nullptr;
}
