/*
 * Keeps pending one-shot timers in a list that Tick checks at the start of a frame. The disposed
 * flag is shared between entry and Disposable, so either side can end the timer and the other sees
 * it.
 */
#include "engine/core/Timer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
const bool g_resetInstalled = (AddResetHook([] { Timer::Reset(); }), true);
}  // namespace

void Disposable::Dispose() {
  if (flag_) *flag_ = true;
}

Disposable Timer::Once(double seconds, std::function<void()> action) {
  auto flag = std::make_shared<bool>(false);
  entries_.push_back({Time::unscaledTimeAsDouble() + seconds, flag, std::move(action)});
  // World::Reset clears the frame handlers, so each start asks for Tick again; AddHandlerOnce
  // keeps it to one entry.
  World::AddHandlerOnce(World::Get().frameStartHandlers, &Tick);
  return Disposable(flag);
}

int Timer::pendingCount() {
  int n = 0;
  for (auto& e : entries_) n += !*e.disposed;
  return n;
}

void Timer::Tick() {
  if (entries_.empty()) return;
  double now = Time::unscaledTimeAsDouble();
  // Actions may start timers: the due ones are taken out before any runs.
  auto it = std::stable_partition(entries_.begin(), entries_.end(),
                                  [now](const Entry& e) { return !*e.disposed && e.due > now + 1e-9; });
  std::vector<Entry> due(std::make_move_iterator(it), std::make_move_iterator(entries_.end()));
  entries_.erase(it, entries_.end());
  std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
  // The flag is checked again because an earlier action of this batch may have disposed a later
  // timer.
  for (auto& e : due)
    if (!*e.disposed) {
      *e.disposed = true;
      if (e.action) e.action();
    }
}

void Timer::Reset() {
  for (auto& e : entries_) *e.disposed = true;
  entries_.clear();
}

}  // namespace engine
