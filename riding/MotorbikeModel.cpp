#include "riding/MotorbikeModel.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "race/DistanceLOD.h"
#include "race/InGameManager.h"
#include "riding/BackfireController.h"
#include "riding/BrakeLightController.h"
#include "riding/FrontRearTireSkidController.h"
#include "riding/MotorbikeController.h"
#include "riding/ParticleController.h"

REGISTER_COMPONENT(MotorbikeModel);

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
    }
  }
  if (bike) bike->OnRespawm();
}
