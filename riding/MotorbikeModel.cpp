#include "riding/MotorbikeModel.h"

#include <algorithm>

#include "app/GameController.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "race/DistanceLOD.h"
#include "race/InGameManager.h"
#include "riding/AIController.h"
#include "race/UI_InGame_Main.h"
#include "riding/BackfireController.h"
#include "riding/BrakeLightController.h"
#include "riding/FrontRearTireSkidController.h"
#include "riding/MotorbikeController.h"
#include "riding/ParticleController.h"
#include "services/AdmobAds.h"

REGISTER_COMPONENT(MotorbikeModel);

void MotorbikeModel::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.contactCount() > 0) _contactPoint = collision.GetContact(0);
  engine::GameObject* other = collision.gameObject.get();
  MotorbikeController* bike = motorbike.get();
  if (!other || !bike) return;
  int layer = other->layer();
  if (layer == ROAD_LIMIT_LAYER) {
    // The speedometer's last reading when there is a race screen, the bike's own otherwise.
    UI_InGame_Main* hud = UI_InGame_Main::instance();
    float kph = hud ? hud->speedCheckCol : static_cast<float>(std::max(0, bike->speed.int_now));
    if (bike->user && kph >= CRASH_SPEED) {
      bike->CrashHandle({0, 1, 0});
      engine::Transform* t = root ? root.get() : transform();
      if (auto* body = t->gameObject()->GetComponent<engine::Rigidbody>()) {
        body->constraints = engine::RigidbodyConstraints::FreezeRotationX;
        body->drag = CRASH_LINEAR_DAMPING;
      }
      if (hud) hud->set_quitInteractable(false);
      engine::Debug::LogDeveloper("==================== Road Limit ========================== 555555");
      isPlayerDie = true;
    } else {
      bike->RoadLimitProcess(_contactPoint.normal, _contactPoint.point, 0, false);
    }
  } else if (layer == MOTORBIKE_LAYER) {
    ++bike->otherMotorbikeHitCount;
    _transform = collision.transform;
    if (AIController* ai = _AIController.get()) {
      ai->OnOtherMotorbikeEnter(_transform.get());
      ai->OnOtherMotorbikeEnterStay(_transform.get());
    }
  }
}

void MotorbikeModel::OnTriggerEnter(engine::Collider* other) {
  AIController* ai = _AIController.get();
  if (!ai || !other || other->gameObject()->layer() != MOTORBIKE_LAYER) return;
  _transform = other->transform();
  ai->OnOtherMotorbikeEnter(_transform.get());
  ai->OnOtherMotorbikeEnterStay(_transform.get());
}

void MotorbikeModel::OnTriggerStay(engine::Collider* other) {
  AIController* ai = _AIController.get();
  if (!ai || !other || other->gameObject()->layer() != MOTORBIKE_LAYER) return;
  ai->OnOtherMotorbikeEnterStay(other->transform());
}

void MotorbikeModel::Update() {
  if (!isPlayerDie) return;
  // Engine time: the race's pause stops the game clock, not this timer.
  coolDownPlayerRespawn += engine::Time::deltaTime();
  if (coolDownPlayerRespawn >= PLAYER_RESPAWN_TIME) OnPlayerDie();
}

void MotorbikeModel::OnPlayerDie() {
  GameController* game = GameController::Instance();
  if (AdmobAds* ads = game ? game->admobAds.get() : nullptr) {
    ads->ShowInterstitialDie(false, "player_die", [ads] { ads->ShowInterstitialAd(true, [] {}, "", ""); }, nullptr, "",
                             true, nullptr);
  }
  ReSpawn();
  coolDownPlayerRespawn = 0;
  isPlayerDie = false;
}

void MotorbikeModel::ReSpawn() {
  MotorbikeController* bike = motorbike.get();
  engine::Transform* t = root ? root.get() : transform();
  if (auto* body = t->gameObject()->GetComponent<engine::Rigidbody>()) {
    body->constraints = engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ;
    body->drag = 0;
  }
  InGameManager* manager = InGameManager::instance();
  RoadData* road = manager ? manager->roadData.get() : nullptr;
  if (bike && road) {
    // The next line is taken around the track, so on the last line the bike
    // looks at the first one rather than at itself.
    const RoadData::Data* line = road->GetData(bike->roadLineIndex);
    const RoadData::Data* next = road->GetDataAround(bike->roadLineIndex + 1);
    if (line && next) {
      engine::Vector3 here = (line->lineLeft + line->lineRight) * 0.5f;
      engine::Vector3 there = (next->lineLeft + next->lineRight) * 0.5f;
      engine::Vector3 p = t->position();
      t->set_position({here.x, p.y, here.z});
      engine::Vector3 look{there.x - here.x, 0, there.z - here.z};
      if (look.sqrMagnitude() > 0) t->set_rotation(engine::Quaternion::LookRotation(look));
      // Laid on the road under the middle of the line: the height of the
      // crash (a slide, a bounce) may be below or above its surface.
      bike->SettleOnGround();
    }
  }
  // The forward probe starts again from the nose, not from where the crash was.
  if (bike && position.front) bike->ResetForwardProbe(position.front->position());
  if (bike) bike->OnRespawm();
}
