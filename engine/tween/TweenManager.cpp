/*
 * Owns the tweens and moves them between the active list and the pool. Make takes one from the
 * pool or allocates it and appends it to active_, Update advances that list each frame, and
 * Compact returns the inactive ones. While holdCompaction_ is above 0 Compact does nothing, so
 * loops that run callbacks can keep their index while the list grows.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
const bool g_resetInstalled = (AddResetHook([] { TweenManager::Reset(); }), true);
}  // namespace

Tween* TweenManager::Make(TweenProperty property, Object* target, float duration) {
  World::AddHandlerOnce(World::Get().frameStartHandlers, &Update);
  Tween* t;
  if (!free_.empty()) {
    t = free_.back();
    free_.pop_back();
  } else {
    all_.push_back(std::make_unique<Tween>());
    t = all_.back().get();
  }
  t->Reset();
  // Two uses of the same pooled object share an address, and the serial tells them apart.
  t->serial_ = nextSerial_++;
  t->active_ = true;
  t->property_ = property;
  t->target_ = target;
  t->subject_ = target;
  t->hasTarget_ = target != nullptr;
  // Zero, negative and NaN durations all become 0, since none of them compares greater than 0.
  t->duration_ = duration > 0 ? duration : 0;
  // Made inside the pass (a completion callback): it starts there with no
  // time, so it shows its start value in this frame.
  t->started_ = false;
  active_.push_back(t);
  return t;
}

Tween* TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                        float duration) {
  Tween* t = Make(TweenProperty::Float, nullptr, duration);
  t->getter_ = std::move(getter);
  t->setter_ = std::move(setter);
  t->endF_ = endValue;
  return t;
}

int TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  ++holdCompaction_;
  // Goes by index and rereads the size because a completion callback may make tweens, and that can
  // reallocate active_.
  for (size_t i = 0; i < active_.size(); ++i) {
    Tween* t = active_[i];
    if (t->active_ && t->hasTarget_ && t->target_.get() == target) {
      t->Kill(complete);
      ++n;
    }
  }
  --holdCompaction_;
  Compact();
  return n;
}

void TweenManager::KillAll(bool complete) {
  ++holdCompaction_;
  for (size_t i = 0; i < active_.size(); ++i)
    if (active_[i]->active_) active_[i]->Kill(complete);
  --holdCompaction_;
  Compact();
}

bool TweenManager::IsTweening(const Object* target) {
  // Tweens killed during a pass stay in the list until Compact, hence the check of active_.
  for (Tween* t : active_)
    if (t->active_ && t->hasTarget_ && t->target_.get() == target) return true;
  return false;
}

int TweenManager::TotalActiveTweens() {
  int n = 0;
  for (Tween* t : active_) n += t->active_;
  return n;
}

void TweenManager::Update() {
  float scaled = Time::deltaTime();
  float unscaled = Time::unscaledDeltaTime();
  ++holdCompaction_;
  // Marks where tweens made during the pass begin. With 3 listed at the start, one appended at
  // index 3 gets dt 0 now and real time from the next frame.
  size_t existing = active_.size();
  // Tweens made by callbacks during the pass are visited too, with no time.
  for (size_t i = 0; i < active_.size(); ++i) {
    Tween* t = active_[i];
    if (!t->active_) continue;
    float dt = i < existing ? (t->unscaled_ ? unscaled : scaled) : 0.0f;
    t->Advance(dt);
  }
  --holdCompaction_;
  Compact();
}

void TweenManager::Compact() {
  if (holdCompaction_ > 0) return;
  size_t w = 0;
  // Closes the gaps in place and keeps the order: running A, ended B, running C becomes A, C, and
  // B goes to the pool.
  for (size_t r = 0; r < active_.size(); ++r) {
    Tween* t = active_[r];
    if (t->active_) {
      active_[w++] = t;
    } else {
      // Emptying the functions releases what they captured, which would otherwise live on while
      // the tween waits in the pool.
      t->onComplete_ = nullptr;
      t->getter_ = nullptr;
      t->setter_ = nullptr;
      t->target_ = nullptr;
      t->subject_ = nullptr;
      free_.push_back(t);
    }
  }
  active_.resize(w);
}

void TweenManager::Reset() {
  holdCompaction_ = 0;
  // Both lists point into all_, so they are emptied with it. nextSerial_ keeps counting, so
  // serials from before the reset are not given out again.
  active_.clear();
  free_.clear();
  all_.clear();
}

// ------------------------------------------------------------------ Tween

void Tween::Kill(bool complete) {
  if (!active_) return;
  if (complete) {
    Complete();
    // Complete may have ended the tween already, and then it is not marked as killed.
    if (!active_) return;
  }
  active_ = false;
  killed_ = true;
  // Outside a pass or batch this puts the tween back in the pool at once, so the pointer must not
  // be used after Kill.
  TweenManager::Compact();
}

}  // namespace engine
