#include "services/TestStatic.h"

#include "engine/core/Ref.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "services/StaticController.h"

REGISTER_COMPONENT(TestStatic);

void TestStatic::Spawn() {
  StaticController* cache = StaticController::Instance();
  if (!cache) return;
  engine::Ref<TestStatic> self(this);
  // Every object carries a transform: the bundle's first object, whatever it is.
  cache->LoadAssetBundle<engine::Transform>(LevelResourceId, [self](engine::Transform* loaded) {
    if (self && loaded) engine::Instantiate(loaded->gameObject(), self->transform());
  });
}
