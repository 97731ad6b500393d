/*
 * Combines the enabled canvas groups from a transform upward: alphas multiply, while one refusing
 * group is enough to block interaction or raycasts.
 */
#include "engine/canvas/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(CanvasGroup);

namespace {
template <class Fn>
void VisitGroups(const Transform* t, Fn&& fn) {
  for (; t; t = t->parent()) {
    auto* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    // A group that ignores its parents still counts itself before the walk ends. A false from fn
    // also ends it, so a refusal is not overwritten.
    if (!fn(*g) || g->ignoreParentGroups) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Transform* t) {
  float a = 1;
  VisitGroups(t, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
  bool ok = true;
  VisitGroups(t, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const Transform* t) {
  bool ok = true;
  VisitGroups(t, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
  return ok;
}

}  // namespace engine
