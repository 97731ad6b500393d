/*
 * Looks the organiser up through the application root and caches it; while the root or its
 * container is absent, it returns null and the next call tries again.
 */
#include "devtools/HierarchyOrganizer.h"

#include "app/DataContains.h"
#include "app/GameController.h"

REGISTER_COMPONENT(HierarchyOrganizer);

HierarchyOrganizer* HierarchyOrganizer::instance() {
  if (!instance_) {
    GameController* root = GameController::Instance();
    if (root && root->dataContains) instance_ = root->dataContains->hierarchyOrganizer.get();
  }
  return instance_.get();
}
