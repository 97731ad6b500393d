// The frame-rate sampler: every `frequency` seconds of game time it divides
// the frames drawn since the last sample by the real time they took, and
// keeps the average of the last 50 samples. Made on first use and kept
// across scenes; its displays listen to onChanged.
#pragma once
#include "core/Average.h"
#include "core/SingletonComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Content.h"

class FPS : public SingletonComponent<FPS> {
 public:
  static constexpr int AVERAGE_LIMIT = 50;

  int value = 0;
  int averageValue = 0;
  intAverage averageBuffer{AVERAGE_LIMIT};
  engine::Event<> onChanged;
  float frequency = 1;

  template <class F>
  static void Declare(F& f) {
    f.field("frequency", &FPS::frequency);
  }

  static FPS* instance();
  // The sampler when it exists, without making one.
  static FPS* existing() { return instance_.get(); }

  void Start() override;
  // Forgets the averaged samples: the next average counts only new ones.
  void Reset() { averageBuffer.Reset(); }
  // Frames per second to a whole number, halves to the even neighbour.
  static int RoundRate(double rate);

 private:
  engine::Routine Sampling();
  static inline engine::Ref<FPS> instance_;
};
