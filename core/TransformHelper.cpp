/*
 * On waking, stores the transform first, because both default captures read it.
 */
#include "core/TransformHelper.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(TransformHelper);

void TransformHelper::Awake() {
  _transform = transform();
  SetDefaultPosition();
  SetDefaultRotation();
}
