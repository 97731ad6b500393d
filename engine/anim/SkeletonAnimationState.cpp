/*
 * Plays keyed skeleton animations on numbered tracks. SetAnimation puts a new entry on a track,
 * Update advances the clocks and reports completions, and Apply samples each entry and writes
 * local bone and slot values to a skeleton. Apply leaves the world matrices alone, so the
 * skeleton's UpdateWorldTransform has to follow it. Tracks are applied in index order, and a later
 * one overwrites what an earlier one set.
 */
#include "engine/anim/SkeletonAnimationState.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine {
namespace {
// The key span around time: keys[i] <= time < keys[i + 1], as a fraction.
template <class K>
bool Span(const std::vector<K>& keys, float time, size_t& i, float& f) {
  if (keys.empty()) return false;
  // Times up to the first key take that key's value unblended.
  if (time <= keys.front().time || keys.size() == 1) {
    i = 0;
    f = 0;
    return true;
  }
  // Past the end i is the last key, which has no successor; Sample checks for that before reading
  // i + 1.
  if (time >= keys.back().time) {
    i = keys.size() - 1;
    f = 0;
    return true;
  }
  i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
  float span = keys[i + 1].time - keys[i].time;
  // With keys at 0, 1 and 3, time 2 gives i = 1 and f = 0.5.
  f = span > 0 ? (time - keys[i].time) / span : 0.0f;
  return true;
}
template <class K, class Get>
float Sample(const std::vector<K>& keys, size_t i, float f, Get get) {
  if (i + 1 >= keys.size() || f <= 0) return get(keys[i]);
  return get(keys[i]) + (get(keys[i + 1]) - get(keys[i])) * f;
}
}  // namespace

float TrackEntry::animationTime() const {
  float d = duration();
  if (d <= 0) return 0;
  // A loop at exactly its duration is back at 0, whereas a non-looping entry holds its last pose.
  if (loop) return std::fmod(trackTime, d);
  return trackTime < d ? trackTime : d;
}

TrackEntry* SkeletonAnimationState::SetAnimation(int trackIndex, const std::string& animationName, bool loop) {
  const SkeletonAnimationData* anim = data_ ? data_->FindAnimation(animationName) : nullptr;
  if (!anim || trackIndex < 0) {
    Debug::LogError("Skeleton animation \"" + animationName + "\" not found");
    return nullptr;
  }
  // Skipped indices become empty tracks, which Update and Apply pass over.
  if (static_cast<int>(tracks_.size()) <= trackIndex) tracks_.resize(trackIndex + 1);
  auto entry = std::make_shared<TrackEntry>();
  entry->animation = anim;
  entry->trackIndex = trackIndex;
  entry->loop = loop;
  // The old entry is dropped at once, with no cross-fade. The returned raw pointer is owned by the
  // track, so it may dangle once the track is set again or cleared.
  tracks_[trackIndex] = entry;
  return entry.get();
}

TrackEntry* SkeletonAnimationState::GetCurrent(int trackIndex) const {
  return trackIndex >= 0 && trackIndex < static_cast<int>(tracks_.size()) ? tracks_[trackIndex].get() : nullptr;
}

void SkeletonAnimationState::ClearTrack(int trackIndex) {
  if (trackIndex >= 0 && trackIndex < static_cast<int>(tracks_.size())) tracks_[trackIndex].reset();
}

void SkeletonAnimationState::ClearTracks() { tracks_.clear(); }

void SkeletonAnimationState::Update(float delta) {
  // Completion callbacks may set or clear tracks: each entry is held while it reports.
  for (size_t t = 0; t < tracks_.size(); ++t) {
    std::shared_ptr<TrackEntry> e = tracks_[t];
    if (!e) continue;
    float before = e->trackTime;
    e->trackTime += delta * timeScale * e->timeScale;
    float d = e->duration();
    int completions = 0;
    if (d <= 0) {
      // An animation without duration completes once, when its clock first leaves 0.
      completions = before == 0 && e->trackTime > 0 ? 1 : 0;
    } else if (e->loop) {
      // Counts the loop ends crossed in this step: with d = 2, going from 1.5 to 6.5 gives 3 - 0 =
      // 3 completions. Running backwards gives a negative count and so no callbacks.
      completions = static_cast<int>(std::floor(e->trackTime / d) - std::floor(before / d));
    } else {
      completions = before < d && e->trackTime >= d ? 1 : 0;
    }
    // Complete is tested again each round because a callback may clear it. Remaining completions
    // are still reported if the callback replaces the track.
    for (int i = 0; i < completions && e->Complete; ++i) e->Complete(*e);
  }
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) const {
  auto& bones = skeleton.bones();
  auto& slots = skeleton.slots();
  for (const auto& e : tracks_) {
    if (!e || !e->animation) continue;
    float time = e->animationTime();
    size_t i;
    float f;
    for (const BoneTimeline& tl : e->animation->bones) {
      if (tl.boneIndex < 0 || tl.boneIndex >= static_cast<int>(bones.size())) continue;
      Bone& b = bones[tl.boneIndex];
      // Keys are offsets from the setup pose, not from the current value, so applying twice does
      // not accumulate. A property without keys is left as it was, including values from an
      // earlier animation.
      if (Span(tl.rotate, time, i, f)) b.rotation = b.data->rotation + Sample(tl.rotate, i, f, [](auto& k) { return k.value; });
      if (Span(tl.translate, time, i, f)) {
        b.x = b.data->x + Sample(tl.translate, i, f, [](auto& k) { return k.x; });
        b.y = b.data->y + Sample(tl.translate, i, f, [](auto& k) { return k.y; });
      }
      if (Span(tl.scale, time, i, f)) {
        // Scale keys are factors: a setup scale of 2 with a key of 1.5 gives 3.
        b.scaleX = b.data->scaleX * Sample(tl.scale, i, f, [](auto& k) { return k.x; });
        b.scaleY = b.data->scaleY * Sample(tl.scale, i, f, [](auto& k) { return k.y; });
      }
    }
    for (const SlotTimeline& tl : e->animation->slots) {
      if (tl.slotIndex < 0 || tl.slotIndex >= static_cast<int>(slots.size())) continue;
      Slot& s = slots[tl.slotIndex];
      if (Span(tl.color, time, i, f)) {
        s.color = {Sample(tl.color, i, f, [](auto& k) { return k.color.r; }),
                   Sample(tl.color, i, f, [](auto& k) { return k.color.g; }),
                   Sample(tl.color, i, f, [](auto& k) { return k.color.b; }),
                   Sample(tl.color, i, f, [](auto& k) { return k.color.a; })};
      }
      // Attachments switch at their key and are never blended, so f is ignored. Comparing names
      // first avoids resolving the same attachment every frame.
      if (Span(tl.attachment, time, i, f) && tl.attachment[i].name != s.attachmentName)
        skeleton.SetAttachment(tl.slotIndex, tl.attachment[i].name);
    }
  }
}

}  // namespace engine
