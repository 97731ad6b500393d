/*
 * Plays animations on track 1 of a skeleton widget after making sure the widget is initialised.
 * The overload with a priority records what plays in the shared animDic and uses that record to
 * refuse later requests; the overloads with skins neither read nor write it. Those apply the mixed
 * skin first, then the animation, then the tint.
 */
#include "ui/SkeletonAnimExtensions.h"

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// animDic is static and would otherwise carry entries over an engine reset.
const bool g_resetInstalled = (AddResetHook([] { SkeletonAnimExtensions::animDic.clear(); }), true);

bool Ready(SkeletonGraphic* anim) {
  if (!anim) return false;
  anim->Initialize(false);
  return anim->IsValid();
}
}  // namespace

void SkeletonAnimExtensions::Initialize(SkeletonGraphic* anim, bool isOverride) {
  if (anim) anim->Initialize(isOverride);
}

SkeletonAnimExtensions::AnimInfo SkeletonAnimExtensions::SetAnimation(SkeletonGraphic* anim,
                                                                      const std::string& nameAnim, bool loop,
                                                                      Action onComplete, int priority) {
  if (!Ready(anim)) return {};
  int key = anim->GetInstanceID();
  // With priority 1 playing, a request of 0 is refused, while another animation of 1 or more
  // replaces it. A refused request gets the standing entry back and its onComplete is dropped.
  if (auto it = animDic.find(key); it != animDic.end())
    if (it->second.animName == nameAnim || it->second.priority > priority) return it->second;
  AnimInfo info{nameAnim, loop, priority, 0};
  TrackEntry* entry = anim->AnimationState()->SetAnimation(1, nameAnim, loop);
  // Nothing started, so nothing is recorded and the duration stays 0.
  if (!entry) return info;
  info.duration = entry->duration();
  animDic[key] = info;
  entry->Complete = [key, onComplete](TrackEntry&) {
    // Erased before the callback runs, so the callback can start the same animation again without
    // being refused.
    animDic.erase(key);
    if (onComplete) onComplete();
  };
  return info;
}

void SkeletonAnimExtensions::SetAnimation(SkeletonGraphic* anim, const std::vector<std::string>& skinMix) {
  if (!Ready(anim) || skinMix.empty()) return;
  const SkeletonData* data = anim->skeleton()->data();
  // The new skin only takes the first name; its contents come from the loop, which passes over
  // names the skeleton lacks.
  Skin* mixed = anim->MakeSkin(skinMix.front());
  for (const std::string& name : skinMix)
    if (const Skin* s = data->FindSkin(name)) mixed->AddSkin(*s);
  anim->skeleton()->SetSkin(mixed);
  // Resets the slots so that they show the attachments of the new skin.
  anim->skeleton()->SetSlotsToSetupPose();
}

void SkeletonAnimExtensions::SetAnimation(SkeletonGraphic* anim, const std::string& nameAnim,
                                          const std::vector<std::string>& skinMix, bool loop, Action onComplete) {
  SetAnimation(anim, skinMix);
  if (!Ready(anim)) return;
  if (TrackEntry* e = anim->AnimationState()->SetAnimation(1, nameAnim, loop))
    e->Complete = [onComplete](TrackEntry&) {
      if (onComplete) onComplete();
    };
}

void SkeletonAnimExtensions::SetAnimation(SkeletonGraphic* anim, const std::vector<std::string>& skinMix,
                                          const Color& color) {
  SetAnimation(anim, skinMix);
  SetColor(anim, color);
}

void SkeletonAnimExtensions::SetAnimation(SkeletonGraphic* anim, const std::string& nameAnim,
                                          const std::vector<std::string>& skinMix, const Color& color, bool loop,
                                          Action onComplete) {
  SetAnimation(anim, nameAnim, skinMix, loop, std::move(onComplete));
  SetColor(anim, color);
}

void SkeletonAnimExtensions::SetColor(SkeletonGraphic* anim, const Color& color) {
  if (!Ready(anim)) return;
  for (Slot& slot : anim->skeleton()->slots())
    for (const char* prefix : TINT_PREFIXES)
      if (slot.data->name.rfind(prefix, 0) == 0) {
        // Only the start of the name counts: "skin_arm" is tinted, "arm_skin" is not.
        slot.color = color;
        break;
      }
}
