// Test fixture: a fresh engine, data folder, content root and a clock frozen
// at a fixed time (UTC) per test, and a headless stepper for frames.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Steps n frames of dt seconds each; a real renderer draws only the last.
  void Step(int n = 1, double dt = 1.0 / 60.0);
  // Steps frames until `done` holds, at most `frames` of them; whether it
  // held. None of them is drawn: a test that reads the screen back steps on
  // to a drawn frame first (Step).
  template <class Fn>
  bool StepUntil(Fn&& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) StepUndrawn();
    return done();
  }
  // A click where the player sees the object (at most `frames` frames until
  // it can be clicked there: shown, on screen, topmost), then a tap on it;
  // false when it never could be.
  bool Click(const std::string& path, int frames = 600);
  // A tap of finger 0 at a screen point: down, a frame held, up, a frame.
  void Tap(float x, float y);
  // Runs an input script of these events (the JSON array's text) for at most
  // `frames` frames and two more; true when it finished without failing.
  bool RunInputScript(const std::string& events, int frames);
  // The same for a script of clicks on these object paths, one after the
  // other, each waiting at most `timeout` frames for its object.
  bool RunClickScript(const std::vector<std::string>& paths, int timeout, int frames);
  // A folder inside the test's own data folder, created empty.
  std::string TempDir(const std::string& name);
  // Writes a file under the test's content root (which starts as a copy-free
  // overlay: the project content stays readable through contentRoot()).
  void WriteContent(const std::string& relative, const std::string& text);
  void UseTestContent();  // point the content root at the test's own folder
  std::string dataDir;
  std::string scratchDir;  // this test's own folder, holding dataDir and testContentDir
  std::string testContentDir;
  std::vector<std::pair<LogType, std::string>> logs;
  bool HasLog(LogType type, const std::string& part) const;
  int CountLogs(const std::string& part) const;
  // Whether the last frame stepped was drawn, so a read-back sees it.
  bool lastFrameDrawn() const { return lastFrameDrawn_; }

 private:
  void StepUndrawn();
  bool lastFrameDrawn_ = true;
};

}  // namespace engine
