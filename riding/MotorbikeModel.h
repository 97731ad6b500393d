// The model hierarchy of a motorbike: the references the driving model moves
// and poses (root, visible body, wheels, fork, swing arm, muffler, lights,
// flames, skid marks, dust, shadow, the rider's seat and grips, the listener
// point) and the reference points of the ground probes. The display model
// stands in the showroom; a clone of it rides in a race.
#pragma once
#include <vector>

#include "core/TransformHelper.h"
#include "core/TuneUp_Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"

class AIController;
class BackfireController;
class BrakeLightController;
class DistanceLOD;
class FrontRearTireSkidController;
class MotorbikeController;
class ParticleController;

class MotorbikeModel : public TuneUp_Component {
 public:
  // Reference points; the root itself sits at the rear ground contact.
  class Position {
   public:
    engine::Ref<engine::Transform> bottom;
    engine::Ref<engine::Transform> front;  // the nose: forward probe and track position
    engine::Ref<engine::Transform> frontWheel;
    engine::Ref<engine::Transform> frontWheelBottom;  // front ground contact
    engine::Ref<engine::Transform> rearWheel;
    engine::Ref<engine::Transform> rearWheelBottom;
    engine::Ref<engine::Transform> bodyBoxColiderCenter;

    template <class F>
    static void Declare(F& f) {
      f.field("bottom", &Position::bottom).field("front", &Position::front);
      f.field("frontWheel", &Position::frontWheel).field("frontWheelBottom", &Position::frontWheelBottom);
      f.field("rearWheel", &Position::rearWheel).field("rearWheelBottom", &Position::rearWheelBottom);
      f.field("bodyBoxColiderCenter", &Position::bodyBoxColiderCenter);
    }
  };

  engine::Ref<MotorbikeController> motorbike;
  engine::Ref<DistanceLOD> distanceLOD;
  engine::Ref<engine::BoxCollider> bodyBoxColider;
  engine::Ref<engine::Transform> root;
  Position position;
  engine::Ref<engine::Transform> render;
  engine::Ref<TransformHelper> body;
  engine::Ref<BrakeLightController> brakeLightOff;
  engine::Ref<BrakeLightController> brakeLightOn;
  engine::Ref<TransformHelper> handle;
  engine::Ref<TransformHelper> frontFork;
  engine::Ref<engine::Transform> frontWheel;
  std::vector<engine::Ref<engine::MeshRenderer>> frontTires = std::vector<engine::Ref<engine::MeshRenderer>>(3);
  engine::Ref<engine::MeshRenderer> frontWheelDirt;
  engine::Ref<engine::Transform> muffler;
  engine::Ref<TransformHelper> swingArm;
  engine::Ref<engine::Transform> rearWheel;
  std::vector<engine::Ref<engine::MeshRenderer>> rearTires = std::vector<engine::Ref<engine::MeshRenderer>>(3);
  engine::Ref<engine::MeshRenderer> rearWheelDirt;
  engine::Ref<engine::Transform> riderPosition;
  engine::Ref<engine::Transform> leftHandPosition;
  engine::Ref<engine::Transform> rightHandPosition;
  engine::Ref<engine::Transform> audioListener;
  std::vector<engine::Ref<BackfireController>> backfires;
  engine::Ref<FrontRearTireSkidController> frontRearTireSkid;
  engine::Ref<ParticleController> roadSkidDust;
  engine::Ref<ParticleController> roadNormalDirtDust;
  engine::Ref<ParticleController> roadDirtDust;
  engine::Ref<ParticleController> roadGrassDust;
  engine::Ref<engine::Transform> shadow;
  bool updateNewDesign = false;
  bool update = false;
  bool updateReplaceTemplate = false;
  engine::ContactPoint _contactPoint;
  engine::Ref<engine::Transform> _transform;
  bool isPlayerDie = false;
  float coolDownPlayerRespawn = 0;
  // The computer rider of this bike, told about bikes that touch it or come near.
  engine::Ref<AIController> _AIController;

  template <class F>
  static void Declare(F& f) {
    TuneUp_Component::Declare(f);
    f.field("motorbike", &MotorbikeModel::motorbike).field("distanceLOD", &MotorbikeModel::distanceLOD);
    f.field("bodyBoxColider", &MotorbikeModel::bodyBoxColider).field("root", &MotorbikeModel::root);
    f.field("position", &MotorbikeModel::position).field("render", &MotorbikeModel::render);
    f.field("body", &MotorbikeModel::body);
    f.field("brakeLightOff", &MotorbikeModel::brakeLightOff).field("brakeLightOn", &MotorbikeModel::brakeLightOn);
    f.field("handle", &MotorbikeModel::handle).field("frontFork", &MotorbikeModel::frontFork);
    f.field("frontWheel", &MotorbikeModel::frontWheel).field("frontTires", &MotorbikeModel::frontTires);
    f.field("frontWheelDirt", &MotorbikeModel::frontWheelDirt).field("muffler", &MotorbikeModel::muffler);
    f.field("swingArm", &MotorbikeModel::swingArm).field("rearWheel", &MotorbikeModel::rearWheel);
    f.field("rearTires", &MotorbikeModel::rearTires).field("rearWheelDirt", &MotorbikeModel::rearWheelDirt);
    f.field("riderPosition", &MotorbikeModel::riderPosition);
    f.field("leftHandPosition", &MotorbikeModel::leftHandPosition);
    f.field("rightHandPosition", &MotorbikeModel::rightHandPosition);
    f.field("audioListener", &MotorbikeModel::audioListener).field("backfires", &MotorbikeModel::backfires);
    f.field("frontRearTireSkid", &MotorbikeModel::frontRearTireSkid);
    f.field("roadSkidDust", &MotorbikeModel::roadSkidDust);
    f.field("roadNormalDirtDust", &MotorbikeModel::roadNormalDirtDust);
    f.field("roadDirtDust", &MotorbikeModel::roadDirtDust).field("roadGrassDust", &MotorbikeModel::roadGrassDust);
    f.field("shadow", &MotorbikeModel::shadow);
    f.field("updateNewDesign", &MotorbikeModel::updateNewDesign).field("update", &MotorbikeModel::update);
    f.field("updateReplaceTemplate", &MotorbikeModel::updateReplaceTemplate);
  }

  static constexpr float CRASH_SPEED = 50;  // km/h at a wall that throws the player off
  static constexpr float PLAYER_RESPAWN_TIME = 3;
  static constexpr float CRASH_LINEAR_DAMPING = 5;
  static constexpr int MOTORBIKE_LAYER = 9;
  static constexpr int ROAD_LIMIT_LAYER = 10;

  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  // Another bike inside this bike's trigger zone: its computer rider keeps clear of it.
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  // Puts the model back on the track at the middle of the line its motorbike
  // passed last, facing the middle of the next line, and ends the crash.
  void ReSpawn();

 protected:
  // The crash timer has run out: an advert may show, and the bike is put back.
  virtual void OnPlayerDie();
};
