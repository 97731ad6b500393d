// Fades and gates a whole canvas UI branch: its alpha multiplies the colours
// of every graphic below it, and a branch that is not interactable or does
// not block raycasts takes no touches. Groups nest unless one ignores its
// parents.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  template <class F>
  static void Declare(F& f) {
    f.field("alpha", &CanvasGroup::alpha).field("interactable", &CanvasGroup::interactable);
    f.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    f.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }

  // What the enabled groups at and above a transform allow, up to its canvas
  // root or the first group that ignores its parents.
  static float EffectiveAlpha(const Transform* t);
  static bool AllowsInteraction(const Transform* t);
  static bool AllowsRaycasts(const Transform* t);
};

}  // namespace engine
