/*
 * Measures the real time between its own updates and writes it, averaged, into a label. Start
 * takes the first time stamp; each Update turns the gap since the last stamp into a sample, moves
 * the stamp on and hands all figures to Text, which only formats them.
 */
#include "devtools/UI_PerformanceMonitor.h"

#include <cstdio>

#include "core/CTime.h"
#include "core/EnvironmentTool.h"
#include "core/StringBuilderTool.h"
#include "devtools/FPS.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"

REGISTER_COMPONENT(UI_PerformanceMonitor);

namespace {
void AppendMs(StringBuilderTool::Builder& sb, float seconds) {
  char buf[32];
  // Seconds become milliseconds with two decimals: 0.016667 gives "16.67ms".
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(seconds) * 1000.0);
  sb.Append(buf).Append("ms");
}
}  // namespace

// Without this stamp the first sample would span the whole time since the program started and
// distort the average.
void UI_PerformanceMonitor::Start() { _realtimeSinceStartup = engine::Time::realtimeSinceStartup(); }

std::string UI_PerformanceMonitor::Text(long long totalBytes, long long usedBytes, int fps, int averageFps,
                                        float update, float deltaTime, float gameDeltaTime) {
  StringBuilderTool::Builder& sb = StringBuilderTool::empty();
  // The integer division drops the remainder: 3,000,000 bytes show as 2MB.
  sb.Append("Total memory: ").Append(engine::NumberFormat::N0(totalBytes / MIB)).Append("MB\n");
  sb.Append("Used memory: ").Append(engine::NumberFormat::N0(usedBytes / MIB)).Append("MB\n");
  sb.Append("FPS: ").Append(fps).Append('/').Append(averageFps).Append('\n');
  sb.Append("Update: ");
  AppendMs(sb, update);
  sb.Append("\nTime.deltaTime: ");
  AppendMs(sb, deltaTime);
  sb.Append("\nCTime.deltaTime: ");
  AppendMs(sb, gameDeltaTime);
  return sb.ToString();
}

void UI_PerformanceMonitor::Update() {
  float now = engine::Time::realtimeSinceStartup();
  _updateTimeAverage.Put(now - _realtimeSinceStartup);
  _realtimeSinceStartup = now;
  FPS* fps = FPS::instance();
  CTime* clock = CTime::instance();
  // A missing FPS or CTime instance shows as 0, so the label works without them.
  std::string text = Text(EnvironmentTool::totalMemory(), EnvironmentTool::usedMemory(), fps ? fps->value : 0,
                          fps ? fps->averageValue : 0, _updateTimeAverage.value, engine::Time::deltaTime(),
                          clock ? clock->deltaTime() : 0);
  if (UI_label) UI_label->set_text(text);
}
