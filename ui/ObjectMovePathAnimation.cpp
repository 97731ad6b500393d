/*
 * Reads the points' world positions once, at the start, and builds the path tween from them, so
 * moving a point later leaves the path unchanged.
 */
#include "ui/ObjectMovePathAnimation.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"

REGISTER_COMPONENT(ObjectMovePathAnimation);

void ObjectMovePathAnimation::Start() {
  wayPoints.clear();
  for (auto& t : pointTransforms)
    if (t) wayPoints.push_back(t->position());
  engine::DOPath(transform(), wayPoints, duration, pathType, pathMode, PATH_RESOLUTION)
      ->SetEase(ease)
      ->SetLoops(loop, loopType)
      ->SetDelay(delay);
}
