// A label of the widget toolkit that shows how the game runs: the process's
// memory, the frame rate and its average, the measured frame interval and
// both clocks' steps, rewritten every frame.
#pragma once
#include <string>

#include "core/Average.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/ui/UILabel.h"

class UI_PerformanceMonitor : public engine::Component {
 public:
  static constexpr int UPDATE_AVERAGE_LIMIT = 20;
  static constexpr long long MIB = 1048576;

  engine::Ref<engine::UILabel> UI_label;

  template <class F>
  static void Declare(F& f) {
    f.field("UI_label", &UI_PerformanceMonitor::UI_label);
  }

  void Start() override;
  void Update() override;

  // The six lines for these figures (memory in bytes, times in seconds).
  static std::string Text(long long totalBytes, long long usedBytes, int fps, int averageFps, float update,
                          float deltaTime, float gameDeltaTime);

 private:
  float _realtimeSinceStartup = 0;
  floatAverage _updateTimeAverage{UPDATE_AVERAGE_LIMIT};
};
