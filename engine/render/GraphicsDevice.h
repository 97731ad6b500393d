// The SDL2 window with its OpenGL 3.3 core context. Hidden windows serve
// tests and benchmarks; with SDL_VIDEODRIVER=offscreen no X server is needed.
#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct Resolution;

class GraphicsDevice {
 public:
  // Null with the reason in error when no window or context can be made.
  static std::unique_ptr<GraphicsDevice> Open(const std::string& title, int width, int height, bool hidden,
                                              std::string& error);
  ~GraphicsDevice();
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;

  SDL_Window* window() const { return window_; }
  // Applies the resolution, vertical sync and sleep time-out the game asked
  // for and reports the drawable size to Screen.
  void BeginFrame();
  void Present();

 private:
  GraphicsDevice() = default;
  void ApplyResolution(const Resolution& r, bool fullscreen);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int appliedVSync_ = -1;
  int appliedAwake_ = -1;  // -1 until the first frame applies it
};

}  // namespace engine
