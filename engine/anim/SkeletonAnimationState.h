// Plays named animations of a skeleton on numbered tracks. Each track holds
// one entry (setting an animation replaces the track's entry); entries
// advance by the time given to Update, loop or stop on their last frame, and
// report a completion each time they reach their end. Apply writes the
// entries' poses over the skeleton, lower tracks first.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"

namespace engine {

struct TrackEntry {
  const SkeletonAnimationData* animation = nullptr;
  int trackIndex = 0;
  bool loop = false;
  float trackTime = 0;
  float timeScale = 1;
  // Called each time the entry reaches the end of its animation.
  std::function<void(TrackEntry&)> Complete;
  float duration() const { return animation ? animation->duration : 0; }
  // Time inside the animation that Apply poses.
  float animationTime() const;
};

class SkeletonAnimationState {
 public:
  explicit SkeletonAnimationState(const SkeletonData* data) : data_(data) {}

  // Null (with nothing changed) when the skeleton has no such animation.
  TrackEntry* SetAnimation(int trackIndex, const std::string& animationName, bool loop);
  TrackEntry* GetCurrent(int trackIndex) const;
  void ClearTrack(int trackIndex);
  void ClearTracks();
  void Update(float delta);
  void Apply(Skeleton& skeleton) const;
  float timeScale = 1;

 private:
  const SkeletonData* data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
};

}  // namespace engine
