// The authored data of a 2D skeletal animation: bones in parent-first order
// with their setup pose, slots (a bone, a colour and the attachment shown),
// skins of picture attachments, and named animations with a duration and key
// frames for bones (rotation, translation, scale) and slots (colour,
// attachment). Loaded from content/ as {"data": {"type": "SkeletonData", ...}}.
#pragma once
#include <string>
#include <vector>

#include "engine/canvas/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Content.h"
#include "engine/scene/DataObject.h"

namespace engine {

struct BoneData {
  std::string name;
  std::string parent;  // "" for the root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  int parentIndex = -1;
  template <class F>
  static void Declare(F& f) {
    f.field("name", &BoneData::name).field("parent", &BoneData::parent).field("x", &BoneData::x);
    f.field("y", &BoneData::y).field("rotation", &BoneData::rotation).field("scaleX", &BoneData::scaleX);
    f.field("scaleY", &BoneData::scaleY);
  }
};

struct SlotData {
  std::string name;
  std::string bone;
  Color color = Color::white();
  std::string attachment;  // shown in the setup pose; "" for none
  int boneIndex = -1;
  template <class F>
  static void Declare(F& f) {
    f.field("name", &SlotData::name).field("bone", &SlotData::bone).field("color", &SlotData::color);
    f.field("attachment", &SlotData::attachment);
  }
};

// A picture placed on a slot's bone: offset, turn, scale and size in skeleton units.
struct RegionAttachment {
  std::string slot;
  std::string name;
  Ref<Sprite> sprite;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 32, height = 32;
  Color color = Color::white();
  int slotIndex = -1;
  template <class F>
  static void Declare(F& f) {
    f.field("slot", &RegionAttachment::slot).field("name", &RegionAttachment::name);
    f.field("sprite", &RegionAttachment::sprite).field("x", &RegionAttachment::x).field("y", &RegionAttachment::y);
    f.field("rotation", &RegionAttachment::rotation).field("scaleX", &RegionAttachment::scaleX);
    f.field("scaleY", &RegionAttachment::scaleY).field("width", &RegionAttachment::width);
    f.field("height", &RegionAttachment::height).field("color", &RegionAttachment::color);
  }
};

class Skin {
 public:
  std::string name;
  std::vector<RegionAttachment> attachments;
  template <class F>
  static void Declare(F& f) {
    f.field("name", &Skin::name).field("attachments", &Skin::attachments);
  }
  Skin() = default;
  explicit Skin(std::string n) : name(std::move(n)) {}
  const RegionAttachment* Find(int slotIndex, const std::string& attachmentName) const;
  // Adds the other skin's attachments; one for the same slot and name replaces this skin's.
  void AddSkin(const Skin& other);
};

struct FloatKey {
  float time = 0, value = 0;
  template <class F>
  static void Declare(F& f) {
    f.field("time", &FloatKey::time).field("value", &FloatKey::value);
  }
};
struct Vector2Key {
  float time = 0, x = 0, y = 0;
  template <class F>
  static void Declare(F& f) {
    f.field("time", &Vector2Key::time).field("x", &Vector2Key::x).field("y", &Vector2Key::y);
  }
};
struct ColorKey {
  float time = 0;
  Color color = Color::white();
  template <class F>
  static void Declare(F& f) {
    f.field("time", &ColorKey::time).field("color", &ColorKey::color);
  }
};
struct AttachmentKey {
  float time = 0;
  std::string name;
  template <class F>
  static void Declare(F& f) {
    f.field("time", &AttachmentKey::time).field("name", &AttachmentKey::name);
  }
};

// Rotation and translation add to the setup pose, scale multiplies it.
struct BoneTimeline {
  std::string bone;
  std::vector<FloatKey> rotate;
  std::vector<Vector2Key> translate;
  std::vector<Vector2Key> scale;
  int boneIndex = -1;
  template <class F>
  static void Declare(F& f) {
    f.field("bone", &BoneTimeline::bone).field("rotate", &BoneTimeline::rotate);
    f.field("translate", &BoneTimeline::translate).field("scale", &BoneTimeline::scale);
  }
};

struct SlotTimeline {
  std::string slot;
  std::vector<ColorKey> color;
  std::vector<AttachmentKey> attachment;
  int slotIndex = -1;
  template <class F>
  static void Declare(F& f) {
    f.field("slot", &SlotTimeline::slot).field("color", &SlotTimeline::color);
    f.field("attachment", &SlotTimeline::attachment);
  }
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;  // 0: the last key's time
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  template <class F>
  static void Declare(F& f) {
    f.field("name", &SkeletonAnimationData::name).field("duration", &SkeletonAnimationData::duration);
    f.field("bones", &SkeletonAnimationData::bones).field("slots", &SkeletonAnimationData::slots);
  }
};

class SkeletonData : public DataObject {
 public:
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // in draw order
  std::vector<Skin> skins;
  std::vector<SkeletonAnimationData> animations;

  template <class F>
  static void Declare(F& f) {
    f.field("bones", &SkeletonData::bones).field("slots", &SkeletonData::slots);
    f.field("skins", &SkeletonData::skins).field("animations", &SkeletonData::animations);
  }

  // Resolves names to indices and fills missing durations; a reference to an
  // unknown bone or slot is reported and left out.
  void OnEnable() override;
  int FindBone(const std::string& name) const;
  int FindSlot(const std::string& name) const;
  const Skin* FindSkin(const std::string& name) const;
  const SkeletonAnimationData* FindAnimation(const std::string& name) const;
  // The skin named "default", or null.
  const Skin* defaultSkin() const { return FindSkin("default"); }
};

}  // namespace engine
