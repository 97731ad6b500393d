#include "engine/testing/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenUI.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Every test starts at this time and the clock stands still until the test
// moves it (Clock::Advance, Clock::SetUtcNow): nothing depends on the day or
// the hour a test runs at.
const DateTime kStartTime(2026, 3, 11, 10, 30, 0, 0, DateTimeKind::Utc);
}  // namespace

void EngineTest::SetUp() {
  ResetEngine();
  Clock::SetUtcNow(kStartTime);
  Clock::SetLocalOffset([](const DateTime&) { return TimeSpan(0); });
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string id = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : id)
    if (c == '/') c = '_';
  std::filesystem::path base = std::filesystem::temp_directory_path() / "quindle-tests" /
                               std::to_string(::getpid()) / id;
  std::filesystem::remove_all(base);
  scratchDir = base.string();
  dataDir = (base / "data").string();
  testContentDir = (base / "content").string();
  std::filesystem::create_directories(testContentDir);
  Application::SetPersistentDataPath(dataDir);
  Resources::SetContentRoot(QUINDLE_CONTENT_DIR);
  Random::InitState(1);
  logs.clear();
  Debug::SetSink([this](LogType t, const std::string& m) { logs.emplace_back(t, m); });
}

void EngineTest::TearDown() {
  ResetEngine();
  Clock::UseSystem();
  Debug::SetSink(nullptr);
  Resources::SetContentRoot(QUINDLE_CONTENT_DIR);
  // Nothing stays behind in the temp folder: runs pile up on machines that build often.
  std::error_code ec;
  std::filesystem::path base(scratchDir);
  std::filesystem::remove_all(base, ec);
  // The process's own folder goes once it is empty; the shared one above it stays, since
  // other test processes create theirs in it at the same time.
  std::filesystem::remove(base.parent_path(), ec);
}

// Only the last frame is drawn: a test reads back no frame but the one it
// stepped to, and drawing on the software renderer is most of a test's time.
void EngineTest::Step(int n, double dt) {
  for (int i = 0; i < n; ++i) {
    Renderer::SetDrawing(i == n - 1);
    World::Get().Step(dt);
  }
  Renderer::SetDrawing(true);
  if (n > 0) lastFrameDrawn_ = true;
}

void EngineTest::StepUndrawn() {
  Renderer::SetDrawing(false);
  World::Get().Step(1.0 / 60.0);
  Renderer::SetDrawing(true);
  lastFrameDrawn_ = false;
}

bool EngineTest::Click(const std::string& path, int frames) {
  Vector2 at;
  auto ready = [&] {
    GameObject* go = GameObject::FindPath(path);
    return go && ScreenUI::Get().ClickableAt(go, at);
  };
  if (!StepUntil(ready, frames)) return false;
  Tap(at.x, at.y);
  return true;
}

void EngineTest::Tap(float x, float y) {
  Input::FeedTouch(0, x, y, TouchAction::Down);
  Step();
  Input::FeedTouch(0, x, y, TouchAction::Up);
  Step();
}

bool EngineTest::RunInputScript(const std::string& events, int frames) {
  const std::string path = scratchDir + "/input-script.json";
  std::ofstream(path) << "{\"events\": " << events << "}";
  ScriptedInput input;
  if (!input.LoadJson(path)) return false;
  Input::SetScriptedSource(&input);
  StepUntil([&] { return input.finished(); }, frames);
  Step(2);
  Input::SetScriptedSource(nullptr);
  return input.finished() && !input.failed();
}

bool EngineTest::RunClickScript(const std::vector<std::string>& paths, int timeout, int frames) {
  std::string events = "[";
  for (size_t i = 0; i < paths.size(); ++i)
    events += (i ? "," : "") + std::string(R"({"frame": 0, "click": ")") + paths[i] + R"(", "timeout": )" +
              std::to_string(timeout) + "}";
  return RunInputScript(events + "]", frames);
}

std::string EngineTest::TempDir(const std::string& name) {
  std::filesystem::path p = std::filesystem::path(dataDir).parent_path() / name;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}

void EngineTest::WriteContent(const std::string& relative, const std::string& text) {
  std::filesystem::path p = std::filesystem::path(testContentDir) / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

void EngineTest::UseTestContent() { Resources::SetContentRoot(testContentDir); }

bool EngineTest::HasLog(LogType type, const std::string& part) const {
  for (auto& [t, m] : logs)
    if (t == type && m.find(part) != std::string::npos) return true;
  return false;
}

int EngineTest::CountLogs(const std::string& part) const {
  int n = 0;
  for (auto& [t, m] : logs)
    if (m.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
