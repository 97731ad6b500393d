/*
 * Mirrors the manager's lstMoto in a column of UI rows. Start launches a coroutine that repeats
 * SetParameterUIFinish; each pass fills row i from racer i and turns the player's index into a
 * scroll position. ScrollToPosition eases the view there over several frames. They share
 * scrollTarget_, which a running scroll rereads each frame, and scrollsAlive_, which stops a pass
 * from starting a second scroll.
 */
#include "race/LapPos.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "race/InGameManager.h"

REGISTER_COMPONENT(LapPos);

InGameManager* LapPos::ingameManager() const { return InGameManager::instance(); }

void LapPos::Start() { StartCoroutine(RunSetParameterUIFinishEverySecond()); }

engine::Routine LapPos::RunSetParameterUIFinishEverySecond() {
  for (;;) {
    SetParameterUIFinish();
    co_await engine::Seconds(REFRESH_PERIOD);
  }
}

void LapPos::SetParameterUIFinish() {
  InGameManager* manager = ingameManager();
  if (!manager || lstChartLapPos.empty()) return;
  const int rows = static_cast<int>(lstChartLapPos.size());
  const int racers = static_cast<int>(manager->lstMoto.size());
  int player = -1;
  for (int i = 0; i < rows; ++i) {
    UIChartLapPos* row = lstChartLapPos[static_cast<size_t>(i)].get();
    if (!row) continue;
    // More rows than racers: the spare rows stand empty.
    const Moto* moto = i < racers ? manager->lstMoto[static_cast<size_t>(i)] : nullptr;
    if (row->txtPosRank) row->txtPosRank->set_text(moto ? std::to_string(i + 1) : std::string());
    if (row->txtNamePlayer) row->txtNamePlayer->set_text(moto ? moto->Name : std::string());
    bool isPlayer = moto && moto->isPlayer;
    if (row->imgBar) row->imgBar->gameObject()->SetActive(isPlayer);
    if (isPlayer) {
      player = i;
      if (row->txtPosRank) row->txtPosRank->set_color(engine::Color::white());
      if (row->txtNamePlayer) row->txtNamePlayer->set_color(engine::Color::white());
    }
  }
  // More racers than rows: the player beyond the last row keeps the list at its end.
  if (player < 0)
    for (int i = rows; i < racers; ++i)
      if (manager->lstMoto[static_cast<size_t>(i)]->isPlayer) player = rows - 1;
  // The row coloured by an earlier pass is restored once the player has left it. The bound on rows
  // covers a list that has become shorter since.
  if (highlighted_ >= 0 && highlighted_ != player && highlighted_ < rows)
    if (UIChartLapPos* left = lstChartLapPos[static_cast<size_t>(highlighted_)].get()) left->RestoreColors();
  highlighted_ = player;
  // With no player found, the old index stays and so does the scroll target. As position 1 is the
  // top, index 3 of 10 rows gives 1 - 3/9, about 0.67.
  if (player >= 0) indexPosPlayer = player;
  indexPosPlayer = std::clamp(indexPosPlayer, 0, rows - 1);
  // A single row is always at the top.
  float target = rows > 1 ? 1.0f - static_cast<float>(indexPosPlayer) / static_cast<float>(rows - 1) : 1.0f;
  // One scroll per list: a running one turns to the new target (starting a
  // routine at every refresh would allocate one), otherwise a new one starts.
  scrollTarget_ = target;
  engine::UIScrollView* view = scrollRectLapPos.get();
  if (scrollsAlive_ > 0 || !view) return;
  if (std::fabs(view->verticalNormalizedPosition() - target) > 0.001f)
    StartCoroutine(ScrollToPosition(target));
  else
    view->set_verticalNormalizedPosition(target);
}

engine::Routine LapPos::ScrollToPosition(float targetPosition) {
  // The destructor lowers the count on every way out, early co_return included; a count left high
  // would block all later scrolls.
  struct Alive {
    int& n;
    explicit Alive(int& count) : n(count) { ++n; }
    ~Alive() { --n; }
  } alive(scrollsAlive_);
  engine::UIScrollView* view = scrollRectLapPos.get();
  if (!view) co_return;
  scrollTarget_ = targetPosition;
  float p = view->verticalNormalizedPosition();
  while (std::fabs(p - scrollTarget_) > 0.001f) {
    // Each frame covers a share of the remaining way, about a sixth at 1/60 s. The clamp keeps a
    // frame longer than 0.1 s from overshooting.
    p += (scrollTarget_ - p) * std::clamp(engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
    view->set_verticalNormalizedPosition(p);
    co_await engine::NextFrame();
    view = scrollRectLapPos.get();
    if (!view) co_return;
  }
  view->set_verticalNormalizedPosition(scrollTarget_);
}
