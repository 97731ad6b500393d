#include "race/InGameManager.h"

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

LinkController* InGameManager::AddLink(MotorbikeController* motorbike, bool user) {
  links.push_back(std::make_unique<LinkController>());
  LinkController* link = links.back().get();
  link->motorbike = motorbike;
  if (user) userLink = link;
  return link;
}
