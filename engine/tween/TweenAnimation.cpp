/*
 * Turns the component's authored fields into one tween on its own object and holds on to it
 * through tween_. Enabling builds and configures the tween when autoPlay is set, disabling kills
 * it, and the remaining calls act on whatever the handle still refers to.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenShortcuts.h"

namespace engine {

REGISTER_COMPONENT(TweenAnimation);

void TweenAnimation::DOPlay() {
  // Kills the earlier tween before the type is looked at, so a replay never leaves two of this
  // component's tweens running, and type None simply stops the old one.
  DOKill();
  Tween* t = nullptr;
  Transform* tf = transform();
  switch (animationType) {
    case TweenAnimationType::None:
      return;
    case TweenAnimationType::Move:
      t = DOMove(tf, endValueV3, duration);
      break;
    case TweenAnimationType::LocalMove:
      t = DOLocalMove(tf, endValueV3, duration);
      break;
    case TweenAnimationType::Rotate:
      t = DORotate(tf, endValueV3, duration, rotateMode);
      break;
    case TweenAnimationType::LocalRotate:
      t = DOLocalRotate(tf, endValueV3, duration, rotateMode);
      break;
    case TweenAnimationType::Scale:
      t = DOScale(tf, endValueV3, duration);
      break;
    case TweenAnimationType::Fade:
      if (auto* g = GetComponent<CanvasGroup>())
        t = DOFade(g, endValueFloat, duration);
      else
        t = DOFade(GetComponent<Graphic>(), endValueFloat, duration);
      break;
    case TweenAnimationType::Color:
      t = DOColor(GetComponent<Graphic>(), endValueColor, duration);
      break;
    case TweenAnimationType::AnchorPosY:
      t = DOAnchorPosY(GetComponent<RectTransform>(), endValueFloat, duration);
      break;
  }
  // The shortcuts return null when the component they need is absent, as with Fade on an object
  // that has neither a canvas group nor a graphic. tween_ then stays null from the kill above.
  if (!t) return;
  t->SetEase(easeType)->SetDelay(delay)->SetLoops(loops, loopType)->SetRelative(isRelative);
  t->SetUpdate(isIndependentUpdate);
  if (isFrom) t->From();
  tween_ = t;
}

void TweenAnimation::DOKill() {
  // The handle goes stale once its tween has ended, so this cannot kill a pooled tween that now
  // serves another object.
  if (Tween* t = tween_.get()) t->Kill();
  tween_ = nullptr;
}

void TweenAnimation::DOComplete() {
  if (Tween* t = tween_.get()) t->Complete();
}

void TweenAnimation::SetIndependentUpdate(bool unscaled) {
  // Stored as well as applied, so the next DOPlay uses the same choice of time.
  isIndependentUpdate = unscaled;
  if (Tween* t = tween_.get()) t->SetUpdate(unscaled);
}

void TweenAnimation::OnEnable() {
  if (autoPlay) DOPlay();
}

void TweenAnimation::OnDisable() { DOKill(); }

}  // namespace engine
