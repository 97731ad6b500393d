/*
 * Finds the backup object through the application root's data container and keeps the reference
 * for later calls.
 */
#include "app/Backup.h"

#include "app/DataContains.h"
#include "app/GameController.h"
#include "engine/scene/Content.h"

Backup* Backup::instance() {
  // A lookup made before the root or its container exists gives null and is tried again by the
  // next call.
  if (!instance_ && GameController::Instance() && GameController::Instance()->dataContains)
    instance_ = GameController::Instance()->dataContains->backup.get();
  return instance_.get();
}

REGISTER_COMPONENT(Backup);
