// Decides whether a rare event happens now: every `count`-th call draws, and
// the draw succeeds with probability `percent`.
#pragma once
#include "core/RandomBox.h"
#include "engine/math/Random.h"

class RandomCheck {
 public:
  // At 1 or below each Check call draws, because the counter is raised before it is compared.
  int count = 0;
  float percent = 0;

  RandomCheck() = default;
  RandomCheck(int count_, float percent_) : count(count_), percent(percent_) {}

  // With count 3, calls one and two return false; the third sets the counter back to 0 and draws,
  // so a failed draw also waits three more calls.
  bool Check() {
    ++_count;
    if (_count < count) return false;
    _count = 0;
    return percent >= engine::Random::value();
  }
  void Reset() { _count = 0; }

  template <class F>
  static void Declare(F& f) {
    f.field("count", &RandomCheck::count);
    f.field("percent", &RandomCheck::percent);
  }

 private:
  int _count = 0;
};

// The same check drawing from a pre-drawn ring over [0, 1].
class RandomBoxCheck {
 public:
  int count = 0;
  float percent = 0;

  RandomBoxCheck() : _percentRandomBox(0.0f, 1.0f, 100) {}
  RandomBoxCheck(int count_, float percent_, int presetSize)
      : count(count_), percent(percent_), _percentRandomBox(0.0f, 1.0f, presetSize) {}

  bool Check() {
    ++_count;
    if (_count < count) return false;
    _count = 0;
    // Outcomes repeat once the ring has been read through, until UpdatePreset redraws it.
    return _percentRandomBox.random() <= percent;
  }
  void Reset() { _count = 0; }
  // Keeps both the call counter and the ring's read position.
  RandomBoxCheck& UpdatePreset() {
    _percentRandomBox.UpdatePreset();
    return *this;
  }
  const floatRandomBox& ring() const { return _percentRandomBox; }

  template <class F>
  static void Declare(F& f) {
    f.field("count", &RandomBoxCheck::count);
    f.field("percent", &RandomBoxCheck::percent);
  }

 private:
  int _count = 0;
  floatRandomBox _percentRandomBox;
};

// One independent draw with no counter, for callers that decide on their own when to ask.
class RandomTool {
 public:
  static bool Percent(float percent) { return percent >= engine::Random::value(); }
};
