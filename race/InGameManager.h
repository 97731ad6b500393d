// The race manager of a race scene ("InGame - " + map name). When the scene
// starts it builds the start grid from the race request, creates the
// computer riders and then the player's racer through the racer link, gives
// every motorbike its map balance, upgrades, part bonuses and administrator
// tuning, charges a provisional mileage, works out the race's time scale and
// opens the intro. While the race runs it is the hub the HUD, the input
// sources, the computer riders and the result screens read (`instance`);
// when the scene goes it settles the mileage once and puts back the time
// scale, the 2D screen root and the sound volume. A race scene loaded
// without a pending request (tools, tests) builds no field: its loader
// places its own racers with AddLink.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "race/Moto.h"
#include "riding/LinkController.h"
#include "riding/RoadData.h"

class AIController;
class LensFlareHelper;
class PerformanceData;
class RiderController;
namespace engine {
class Transform;
}

class InGameManager : public engine::Component {
 public:
  // The scene's minimap projection and the templates of the racers' minimap
  // icons and floating rank labels.
  struct MiniMap {
    engine::Vector2 positionOffset, finishPositionOffset, pointRatio, pointOffset;
    engine::Ref<engine::SpriteRenderer> sprIconArrow, sprIconCircle;
    std::vector<engine::Ref<engine::Transform>> CarArrows;
    engine::Color PlayerArrowColor = engine::Color::white(), EnemyArrowColor = engine::Color::white();
    engine::Ref<engine::GameObject> textRankTemplate;

    // Minimap units of a world position (x and z).
    engine::Vector2 ToPosition(const engine::Vector3& position) const {
      return {pointOffset.x + position.x * pointRatio.x, pointOffset.y + position.z * pointRatio.y};
    }
    template <class F>
    static void Declare(F& f) {
      f.field("positionOffset", &MiniMap::positionOffset).field("finishPositionOffset", &MiniMap::finishPositionOffset);
      f.field("pointRatio", &MiniMap::pointRatio).field("pointOffset", &MiniMap::pointOffset);
      f.field("sprIconArrow", &MiniMap::sprIconArrow).field("sprIconCircle", &MiniMap::sprIconCircle);
      f.field("CarArrows", &MiniMap::CarArrows).field("PlayerArrowColor", &MiniMap::PlayerArrowColor);
      f.field("EnemyArrowColor", &MiniMap::EnemyArrowColor).field("textRankTemplate", &MiniMap::textRankTemplate);
    }
  };
  static constexpr float BOOST_TOP_SPEED = 150, BOOST_TORQUE = 150, BOOST_BRAKE_TORQUE = 21, BOOST_CURVE = 75;
  static constexpr float BOOST_WAIT_TIME = 1, BOOST_TIME = 0.75f;
  static constexpr float ICON_HEIGHT = 20, RANK_LABEL_HEIGHT = 1.7f;
  static constexpr int PENALTY_MILEAGE = 3000;
  static inline const engine::Vector3 MOTORBIKE_CORVER_COLLIDER_SIZE{1.5f, 1, 4};
  static constexpr float MOTORBIKE_BEGIN_ENGINE_AUDIO_VOLUME = 0.7f;
  // The riding rider made for a racer whose live rider from the game data does not ride.
  static inline const std::string RIDER_TEMPLATE_PATH = "Prefab/Rider/Rider_01";

  // The race manager of the current race scene, or null.
  static InGameManager* instance() { return instance_.get(); }
  // The player's racer and its motorbike in the current race; null outside a
  // race and before the field is built.
  static LinkController* PlayerLink();
  static MotorbikeController* PlayerBike();
  // Covers the race scene while the scene that follows it loads; nothing outside a race.
  static void ShowLoadingCover();

  bool isTestMap = false;
  std::string mapName;
  engine::Ref<engine::Transform> mapNameModel;
  engine::Ref<engine::GameObject> mapAllGoogle, mapAllApple;
  float timeScale = 1;
  engine::Ref<engine::Light> light;
  engine::Ref<LensFlareHelper> lensFlare;
  engine::Ref<RoadData> roadData;
  // This map's balance row; a map without one races with the zero row.
  const GameData::MapAIBalanceData* mapAIBalanceData = nullptr;
  engine::Vector2 motorbikeLineupSpace;
  engine::Ref<engine::Transform> motorbikeStartPosition;
  std::string audioID;
  int lapCount = 3;
  int lapPosition = -1;
  float mileage = 0;
  bool mileageSave = false;
  // Every racer: the computer riders first, the player last.
  std::vector<std::unique_ptr<LinkController>> allLinks;
  int allLinkCount = 0;
  std::vector<LinkController*> AILinks;
  int AILinkCount = 0;
  LinkController* userLink = nullptr;
  std::vector<engine::Ref<engine::Transform>> motorbikePhysicsRoots;
  bool applicationPause = false;
  std::vector<engine::Ref<MotorbikeController>> lstMotobikeMinimap;
  // The standings records: creation order (computer riders, then the
  // player), which the HUD sorts leader first, and the minimap ranking.
  std::vector<Moto*> lstMoto;
  std::vector<Moto*> lstMotoTextName;
  std::vector<LinkController*> lstSave;
  std::vector<std::string> lstName{"Selina", "Xenia",  "Winifred",  "Veronica", "Ula",
                                   "Tryphena", "Rowan", "Philomena", "Miranda",  "Yasuo"};
  engine::Vector3 PosLeftButton, PosRightButton, PosBrakeButton, PosHandletButton;
  // Screen x in pixels of the four on-screen buttons.
  float xLeft = 0, xRight = 0, xBrake = 0, xHandle = 0;
  engine::Ref<engine::GameObject> loading;
  int indexLevelMap = 0;
  bool isTutorial = false, isDoneTutorial = false;
  bool isOnfinish = false;
  float rankCurrentPlayer = 1;
  float speedBasePlayer = 0;
  float timer = 0, boostTimer = 0;
  bool isSpeedBoosted = false;
  bool isStartLogicAI = false;
  bool isBoosterManager = false;
  float speedAIRuntime = 1;
  std::vector<Moto*> lstSlowAI;
  // Authored grid places; used only when there is one for every racer.
  std::vector<engine::Ref<engine::Transform>> lstPosStartMotorbike;
  int randomIndex = 0;
  MiniMap miniMap;

  template <class F>
  static void Declare(F& f) {
    f.field("isTestMap", &InGameManager::isTestMap).field("mapName", &InGameManager::mapName);
    f.field("mapNameModel", &InGameManager::mapNameModel).field("mapAllGoogle", &InGameManager::mapAllGoogle);
    f.field("mapAllApple", &InGameManager::mapAllApple).field("timeScale", &InGameManager::timeScale);
    f.field("light", &InGameManager::light).field("lensFlare", &InGameManager::lensFlare);
    f.field("roadData", &InGameManager::roadData);
    f.field("motorbikeLineupSpace", &InGameManager::motorbikeLineupSpace);
    f.field("motorbikeStartPosition", &InGameManager::motorbikeStartPosition);
    f.field("audioID", &InGameManager::audioID).field("lapCount", &InGameManager::lapCount);
    f.field("loading", &InGameManager::loading).field("indexLevelMap", &InGameManager::indexLevelMap);
    f.field("rankCurrentPlayer", &InGameManager::rankCurrentPlayer);
    f.field("lstPosStartMotorbike", &InGameManager::lstPosStartMotorbike);
    f.field("miniMap", &InGameManager::miniMap).field("lstName", &InGameManager::lstName);
  }

  // The racers' names, minimap icons and rank labels (the rival names shuffled).
  void InitMinimap();
  // Spreads the computer riders' top speeds round the player's target place.
  void InitSetupSpeedTotal();
  // Each frame from the HUD: icons and labels follow the bikes, the minimap
  // ranking, the catch-up.
  void ManageMiniMap();
  void AddLowerPositionObjects(const std::vector<Moto*>& list);
  void SetSpeedAIRuntime();
  // Ascending standing (last place first); equal standing keeps its order.
  static void BubbleSortMoto2(std::vector<Moto*>& list);
  // The race time of a racer's pass over the line that closed its last lap;
  // negative while it still rides. A racer that rides on past the line keeps it.
  static float FinishTime(const Moto& moto);
  // The time that stands for a racer in the finish standings: its finish
  // time once it has finished, its lap board's total time before.
  static const ResultBoard::LapTime& StandingTime(const Moto& moto);
  // Whether `a` stands ahead of `b`: racers who finished keep their place in
  // the order they finished, ahead of all still riding, who go by progress.
  static bool IsAhead(const Moto& a, const Moto& b);
  // A fresh generator from the run's stream shuffles the list.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    engine::RandomSource random = engine::RandomSource::FromRun();
    for (size_t k = list.size(); k >= 2; --k) std::swap(list[static_cast<size_t>(random.Range(0, static_cast<int>(k)))], list[k - 1]);
  }
  // The target place as a whole place from 1 to the number of racers.
  int TargetPlace() const;

  // The grid place of racer index n - 1 (n from 1): one row further back per
  // racer, alternating right (odd n) and left of the start line.
  static engine::Vector3 LineupPosition(const engine::Vector3& start, const engine::Vector3& forward,
                                        const engine::Vector3& right, const engine::Vector2& space, int n);

  LinkController* CreateAIMotorbike(int positionIndex, const engine::Vector3& position, const engine::Vector3& forward);
  LinkController* CreateUserMotorbike(int positionIndex, const engine::Vector3& position,
                                      const engine::Vector3& forward);
  // Tunes one racer's motorbike and makes its link; the condition ratios
  // scale the part bonuses (a worn part gives less).
  LinkController* SetMotorbike(MotorbikeController* motorbike, int motorbikePositionIndex,
                               const engine::Vector3& motorbikePosition, const engine::Vector3& motorbikePositionForward,
                               const PerformanceData* motorbikeEngineOilData, float motorbikeEngineOilConditionRatio,
                               const PerformanceData* motorbikeTireData, float motorbikeTireConditionRatio,
                               RiderController* rider, InputController* input, bool user);
  void SetupMoto(std::unique_ptr<Moto> moto);
  // Books the race's mileage once: the real mileage less the provisional charge.
  void SetMileage();
  MotorbikeController* MotorbikePhysicsRootToMotorbike(const engine::Transform* root) const;
  // The racer whose motorbike's body root is `root`, searched in order; null when none.
  LinkController* MotorbikePhysicsRootToLink(const engine::Transform* root) const;
  // The trigger zone a racer's bike carries, MOTORBIKE_CORVER_COLLIDER_SIZE
  // around its body collider's centre, in which it notices the bikes beside
  // and ahead of it.
  static void AddMotorbikeTrigger(MotorbikeController* motorbike);
  // A new computer rider from the environment's template (or its usual path);
  // null when none loads.
  static AIController* NewAIController();
  // A racer placed by the scene's own loader (no request), at the end of the order.
  LinkController* AddLink(MotorbikeController* motorbike, bool user);
  // The field was built from a race request (not placed by the scene's loader).
  bool fieldBuilt() const { return penaltyCharged_; }
  // The balance row of a map without one.
  static const GameData::MapAIBalanceData& ZeroBalance();

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  bool BuildField();
  std::vector<std::unique_ptr<Moto>> _motos;
  bool penaltyCharged_ = false;
  static inline engine::Ref<InGameManager> instance_;
};
