// The live pose of a 2D skeleton made from its data: bone transforms, slot
// colours and attachments, the skin in use and an overall colour. The setup
// pose comes from the data; animations write over it.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  // World transform: [a b; c d] and the origin, in skeleton space.
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
  Vector2 LocalToWorld(const Vector2& p) const { return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY}; }
};

struct Slot {
  const SlotData* data = nullptr;
  Color color = Color::white();
  std::string attachmentName;
  const RegionAttachment* attachment = nullptr;  // resolved against the skin
};

class Skeleton {
 public:
  explicit Skeleton(const SkeletonData* data);

  const SkeletonData* data() const { return data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  Bone* FindBone(const std::string& name);
  Slot* FindSlot(const std::string& name);
  Color color = Color::white();

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  // The skin whose attachments slots show; attachments missing from it come
  // from the data's default skin. Null: the default skin only.
  void SetSkin(const Skin* skin);
  bool SetSkin(const std::string& skinName);
  const Skin* skin() const { return skin_; }
  // Shows an attachment by name on a slot ("" hides it).
  void SetAttachment(int slotIndex, const std::string& attachmentName);
  void UpdateWorldTransform();

 private:
  const RegionAttachment* Resolve(int slotIndex, const std::string& name) const;
  const SkeletonData* data_;
  const Skin* skin_ = nullptr;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
};

}  // namespace engine
