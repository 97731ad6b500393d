// The race standings list: a row per racer in race order (rank and name, the
// player's row highlighted), refreshed every 0.2 s, scrolled smoothly to keep
// the player's row in view. One scroll runs at a time: a refresh turns the
// running one to its target; the row the player left gets its authored
// colours back.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/ui/UIScrollView.h"
#include "race/UIChartLapPos.h"

class InGameManager;

class LapPos : public engine::Component {
 public:
  static constexpr float REFRESH_PERIOD = 0.2f;

  std::vector<engine::Ref<UIChartLapPos>> lstChartLapPos;
  int indexPosPlayer = 0;
  engine::Ref<engine::UIScrollView> scrollRectLapPos;
  float scrollSpeed = 10;

  template <class F>
  static void Declare(F& f) {
    f.field("lstChartLapPos", &LapPos::lstChartLapPos).field("scrollRectLapPos", &LapPos::scrollRectLapPos);
    f.field("scrollSpeed", &LapPos::scrollSpeed);
  }

  InGameManager* ingameManager() const;
  void Start() override;
  void SetParameterUIFinish();
  // Scroll routines alive (at most one).
  int scrollsAlive() const { return scrollsAlive_; }

 private:
  engine::Routine RunSetParameterUIFinishEverySecond();
  engine::Routine ScrollToPosition(float targetPosition);
  int scrollsAlive_ = 0;
  float scrollTarget_ = 1;  // where the running scroll heads
  int highlighted_ = -1;  // the row last given the player's colours
};
