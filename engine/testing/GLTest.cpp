#include "engine/testing/GLTest.h"

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <filesystem>

#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

void GLTest::SetUp() {
  EngineTest::SetUp();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Held for the whole run, so the GL driver is set up once.
  static const bool videoHeld = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  ASSERT_TRUE(videoHeld) << SDL_GetError();
  std::string error;
#if defined(__SANITIZE_ADDRESS__)
  // Mesa keeps allocations of its context and its shader compiler where the
  // leak checker cannot see them, so leaks are not tracked while GL runs;
  // the other tests check the same engine code for leaks.
  __lsan_disable();
#endif
  device = GraphicsDevice::Open("test", width_, height_, true, error);
  if (device) Renderer::Set(std::make_unique<GLRenderer>());
  ASSERT_NE(device, nullptr) << error;
}

void GLTest::TearDown() {
  Renderer::Set(nullptr);
  device.reset();
  EngineTest::TearDown();
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

std::unique_ptr<Texture2D> GLTest::Frame() {
  EXPECT_TRUE(lastFrameDrawn()) << "the last frame was stepped without drawing: Step() before reading it back";
  auto t = std::make_unique<Texture2D>(Screen::width(), Screen::height());
  EXPECT_TRUE(t->ReadPixels(Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())), 0, 0));
  return t;
}

std::string GLTest::ScreenshotPath(const std::string& name) {
  std::filesystem::path dir(QUINDLE_SCREENSHOTS_DIR);
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

void GLTest::ExpectColor(const Texture2D& t, int x, int y, const Color& want, const char* what) {
  Color c = t.GetPixel(x, y);
  EXPECT_NEAR(c.r, want.r, 0.02f) << what << " at " << x << "," << y;
  EXPECT_NEAR(c.g, want.g, 0.02f) << what << " at " << x << "," << y;
  EXPECT_NEAR(c.b, want.b, 0.02f) << what << " at " << x << "," << y;
}

void GLTest::Drawing(bool on) {
  if (on)
    Renderer::Set(std::make_unique<GLRenderer>());
  else
    Renderer::Set(std::make_unique<NullRenderer>());
}

}  // namespace engine
