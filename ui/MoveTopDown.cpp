/*
 * Chains two relative tweens, each started when the other completes, so a rectangle at y 20 goes
 * to 30, back to 20 and round again; the chain ends if the rectangle is gone.
 */
#include "ui/MoveTopDown.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"

using namespace engine;

REGISTER_COMPONENT(MoveTopDown);

void MoveTopDown::Bob(RectTransform* rect) {
  if (!rect) return;
  Ref<RectTransform> r(rect);
  DOAnchorPosY(rect, rect->anchoredPosition().y + DISTANCE, HALF_TIME)->OnComplete([r] {
    if (!r) return;
    DOAnchorPosY(r.get(), r->anchoredPosition().y - DISTANCE, HALF_TIME)->OnComplete([r] { Bob(r.get()); });
  });
}

void MoveTopDown::OnEnable() { Bob(GetComponent<RectTransform>()); }

void MoveTopDown::OnDisable() { DOKill(transform()); }
