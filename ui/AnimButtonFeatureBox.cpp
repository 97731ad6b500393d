/*
 * Starts a bobbing tween on one child when enabled and kills it when disabled; the outline is
 * switched by scale and alpha, with both objects left active. References that are not set are
 * skipped.
 */
#include "ui/AnimButtonFeatureBox.h"

#include "engine/canvas/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/MoveTopDown.h"

using namespace engine;

REGISTER_COMPONENT(AnimButtonFeatureBox);

void AnimButtonFeatureBox::OnOutLine() {
  if (outLine) outLine->transform()->set_localScale({1, 1, 1});
  if (outLineBtn) outLineBtn->color = {1, 1, 1, 1};
}

void AnimButtonFeatureBox::OffOutLine() {
  // Shrinks to a hundredth, not to zero.
  if (outLine) outLine->transform()->set_localScale({0.01f, 0.01f, 0.01f});
  if (outLineBtn) outLineBtn->color = {1, 1, 1, 0};
}

void AnimButtonFeatureBox::OnEnable() {
  if (ogMove) MoveTopDown::Bob(ogMove->GetComponent<RectTransform>());
}

void AnimButtonFeatureBox::OnDisable() {
  if (ogMove) DOKill(ogMove->transform());
}
