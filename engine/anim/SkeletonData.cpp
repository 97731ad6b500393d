/*
 * Links authored skeleton data by turning the names in it into indices, and looks up bones, slots,
 * skins and animations by name. OnEnable resolves bones first, then slots, then the skins and
 * animations that refer to them. Lookups scan their list and give the first match, or -1 or null
 * when there is none. The pointers they return point into the vectors, so adding or removing
 * elements can leave them dangling.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

REGISTER_TYPE(SkeletonData, "SkeletonData");

const RegionAttachment* Skin::Find(int slotIndex, const std::string& attachmentName) const {
  for (const auto& a : attachments)
    if (a.slotIndex == slotIndex && a.name == attachmentName) return &a;
  return nullptr;
}

// Attachments are matched by slotIndex, so both skins need their slots resolved first; unresolved
// ones all carry -1 and would match by name alone.
void Skin::AddSkin(const Skin& other) {
  for (const auto& a : other.attachments) {
    auto it = std::find_if(attachments.begin(), attachments.end(),
                           [&a](const RegionAttachment& b) { return b.slotIndex == a.slotIndex && b.name == a.name; });
    if (it != attachments.end())
      *it = a;
    else
      attachments.push_back(a);
  }
}

int SkeletonData::FindBone(const std::string& name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

const Skin* SkeletonData::FindSkin(const std::string& name) const {
  for (const auto& s : skins)
    if (s.name == name) return &s;
  return nullptr;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

void SkeletonData::OnEnable() {
  auto report = [this](const std::string& what) { Debug::LogError("SkeletonData " + this->name() + ": " + what); };
  for (size_t i = 0; i < bones.size(); ++i) {
    BoneData& b = bones[i];
    b.parentIndex = b.parent.empty() ? -1 : FindBone(b.parent);
    // A parent must have a smaller index than its child, so that one pass down the list meets
    // parents first. If bone 2 names bone 3 or itself, that is reported and bone 2 becomes a root.
    if (!b.parent.empty() && (b.parentIndex < 0 || b.parentIndex >= static_cast<int>(i))) {
      report("bone \"" + b.name + "\" needs its parent \"" + b.parent + "\" listed before it");
      b.parentIndex = -1;
    }
  }
  for (SlotData& s : slots) {
    s.boneIndex = FindBone(s.bone);
    if (s.boneIndex < 0) {
      report("slot \"" + s.name + "\" names an unknown bone \"" + s.bone + "\"");
      // The slot is kept, on the first bone, because erasing it would shift the indices of the
      // slots after it.
      s.boneIndex = 0;
    }
  }
  for (Skin& skin : skins) {
    for (RegionAttachment& a : skin.attachments) {
      a.slotIndex = FindSlot(a.slot);
      if (a.slotIndex < 0) report("skin \"" + skin.name + "\" names an unknown slot \"" + a.slot + "\"");
    }
    // Erased after the loop, since removing elements inside a range-for would invalidate its
    // iterators.
    std::erase_if(skin.attachments, [](const RegionAttachment& a) { return a.slotIndex < 0; });
  }
  for (SkeletonAnimationData& anim : animations) {
    float last = 0;
    for (BoneTimeline& t : anim.bones) {
      t.boneIndex = FindBone(t.bone);
      if (t.boneIndex < 0) report("animation \"" + anim.name + "\" names an unknown bone \"" + t.bone + "\"");
      for (auto& k : t.rotate) last = std::max(last, k.time);
      for (auto& k : t.translate) last = std::max(last, k.time);
      for (auto& k : t.scale) last = std::max(last, k.time);
    }
    for (SlotTimeline& t : anim.slots) {
      t.slotIndex = FindSlot(t.slot);
      if (t.slotIndex < 0) report("animation \"" + anim.name + "\" names an unknown slot \"" + t.slot + "\"");
      for (auto& k : t.color) last = std::max(last, k.time);
      for (auto& k : t.attachment) last = std::max(last, k.time);
    }
    std::erase_if(anim.bones, [](const BoneTimeline& t) { return t.boneIndex < 0; });
    std::erase_if(anim.slots, [](const SlotTimeline& t) { return t.slotIndex < 0; });
    // A positive authored duration stands even when keys lie beyond it. Otherwise the latest key
    // of any timeline counts: keys at 0 and 0.25 give 0.25.
    if (anim.duration <= 0) anim.duration = last;
  }
}

}  // namespace engine
