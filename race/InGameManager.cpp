#include "race/InGameManager.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"

REGISTER_COMPONENT(InGameManager);

void InGameManager::Awake() { instance_ = this; }

void InGameManager::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

LinkController* InGameManager::MotorbikePhysicsRootToLink(const engine::Transform* motorbikePhysicsRoot) const {
  if (!motorbikePhysicsRoot) return nullptr;
  for (const auto& link : links) {
    MotorbikeController* bike = link->motorbike.get();
    MotorbikeModel* model = bike ? bike->model.get() : nullptr;
    if (model && model->root.get() == motorbikePhysicsRoot) return link.get();
  }
  return nullptr;
}

void InGameManager::AddMotorbikeTrigger(MotorbikeController* motorbike) {
  MotorbikeModel* model = motorbike ? motorbike->model.get() : nullptr;
  if (!model || !model->bodyBoxColider || !model->root) return;
  auto* zone = model->root->gameObject()->AddComponent<engine::BoxCollider>();
  zone->isTrigger = true;
  zone->size = engine::Vector3(1.5f, 1, 4);
  zone->center = model->bodyBoxColider->center.get();
}

LinkController* InGameManager::AddLink(MotorbikeController* motorbike, bool user) {
  links.push_back(std::make_unique<LinkController>());
  LinkController* link = links.back().get();
  link->motorbike = motorbike;
  if (user) userLink = link;
  return link;
}
