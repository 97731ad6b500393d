// Test fixture with a real OpenGL context: a hidden window through SDL's
// offscreen driver (no X server needed) and the OpenGL renderer, plus reading
// the frame back. Suites built on it are named GL...Test, so the sanitizer
// run can treat the software GL driver apart.
#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"

namespace engine {

class GLTest : public EngineTest {
 protected:
  GLTest(int width, int height) : width_(width), height_(height) {}
  void SetUp() override;
  void TearDown() override;
  // The last frame, read from the screen; it must have been drawn.
  std::unique_ptr<Texture2D> Frame();
  static void ExpectColor(const Texture2D& t, int x, int y, const Color& want, const char* what);
  // Where a test leaves a picture it took: the build folder's screenshots
  // folder (made when missing), for a person to look at.
  static std::string ScreenshotPath(const std::string& name);
  // Frames drawn or skipped: a long ride is stepped through undrawn, for speed.
  static void Drawing(bool on);
  std::unique_ptr<GraphicsDevice> device;

 private:
  int width_, height_;
};

}  // namespace engine
