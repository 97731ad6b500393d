/*
 * Holds the posed state of a 2D skeleton and derives world matrices from it. The constructor links
 * bones and slots to their data, applies the setup pose and computes the world transforms once.
 * Later changes to local bone values show in the world matrices only after another
 * UpdateWorldTransform, while skin and attachment changes resolve the slots' attachment pointers
 * immediately.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Skeleton::Skeleton(const SkeletonData* data) : data_(data) {
  if (!data_) return;
  bones_.resize(data_->bones.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    // Bones and slots point into the data's own arrays, so the data must outlive the skeleton and
    // those arrays must not be reallocated.
    bones_[i].data = &data_->bones[i];
    bones_[i].parent = data_->bones[i].parentIndex;
  }
  slots_.resize(data_->slots.size());
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
  for (auto& b : bones_)
    if (b.data->name == name) return &b;
  return nullptr;
}

Slot* Skeleton::FindSlot(const std::string& name) {
  for (auto& s : slots_)
    if (s.data->name == name) return &s;
  return nullptr;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (auto& b : bones_) {
    b.x = b.data->x;
    b.y = b.data->y;
    b.rotation = b.data->rotation;
    b.scaleX = b.data->scaleX;
    b.scaleY = b.data->scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = slots_[i].data->color;
    // Going through SetAttachment resolves the setup name against the skin in use, which a reset
    // does not change.
    SetAttachment(static_cast<int>(i), slots_[i].data->attachment);
  }
}

const RegionAttachment* Skeleton::Resolve(int slotIndex, const std::string& name) const {
  if (name.empty() || !data_) return nullptr;
  if (skin_)
    if (const RegionAttachment* a = skin_->Find(slotIndex, name)) return a;
  const Skin* def = data_->defaultSkin();
  return def ? def->Find(slotIndex, name) : nullptr;
}

void Skeleton::SetSkin(const Skin* skin) {
  skin_ = skin;
  // Names are kept even when they resolve to nothing, so an attachment absent from one skin can
  // reappear with the next.
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].attachment = Resolve(static_cast<int>(i), slots_[i].attachmentName);
}

bool Skeleton::SetSkin(const std::string& skinName) {
  const Skin* s = data_ ? data_->FindSkin(skinName) : nullptr;
  // An unknown name leaves the current skin in place.
  if (!s) return false;
  SetSkin(s);
  return true;
}

void Skeleton::SetAttachment(int slotIndex, const std::string& attachmentName) {
  if (slotIndex < 0 || slotIndex >= static_cast<int>(slots_.size())) return;
  slots_[slotIndex].attachmentName = attachmentName;
  slots_[slotIndex].attachment = Resolve(slotIndex, attachmentName);
}

void Skeleton::UpdateWorldTransform() {
  // One forward pass is enough only if each parent comes before its children; a child listed first
  // would use its parent's old matrix.
  for (auto& bone : bones_) {
    float r = bone.rotation * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    float la = cs * bone.scaleX, lb = -sn * bone.scaleY, lc = sn * bone.scaleX, ld = cs * bone.scaleY;
    if (bone.parent < 0) {
      bone.a = la;
      bone.b = lb;
      bone.c = lc;
      bone.d = ld;
      bone.worldX = bone.x;
      bone.worldY = bone.y;
      continue;
    }
    // Parent matrix times local matrix. For a parent at (10, 0) turned by 90 degrees, a child at
    // local (5, 0) lands at world (10, 5).
    const Bone& p = bones_[bone.parent];
    bone.a = p.a * la + p.b * lc;
    bone.b = p.a * lb + p.b * ld;
    bone.c = p.c * la + p.d * lc;
    bone.d = p.c * lb + p.d * ld;
    bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
    bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
  }
}

}  // namespace engine
