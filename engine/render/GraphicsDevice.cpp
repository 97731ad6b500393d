/*
 * Opens an SDL window with an OpenGL context and keeps both in step with what Screen and
 * QualitySettings ask for. Open runs BeginFrame once itself, so Screen holds the drawable size
 * before the caller draws anything. After that BeginFrame belongs at the start of a frame and
 * Present at its end. Vertical sync and the screen saver go to SDL only when the wanted value
 * differs from the last one applied.
 */
#include "engine/render/GraphicsDevice.h"

#include <SDL.h>

#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"

namespace engine {

std::unique_ptr<GraphicsDevice> GraphicsDevice::Open(const std::string& title, int width, int height, bool hidden,
                                                     std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  auto device = std::unique_ptr<GraphicsDevice>(new GraphicsDevice());
  int samples = hidden ? 0 : QualitySettings::maxAntiAliasing();
  // The second attempt runs only when the first asked for samples and got no context. With 4
  // samples refused it asks again for 0; when the first already asked for 0, the loop breaks, as a
  // retry would be the same.
  for (int attempt = 0; attempt < 2 && !device->context_; ++attempt) {
    if (attempt == 1) samples = 0;
    // SDL reads these attributes while it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    device->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (device->window_) device->context_ = SDL_GL_CreateContext(device->window_);
    if (!device->context_) {
      error = SDL_GetError();
      // The window goes too, because its pixel format was chosen with the refused sample count.
      if (device->window_) SDL_DestroyWindow(device->window_);
      device->window_ = nullptr;
      if (samples == 0) break;
    }
  }
  if (!device->context_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(device->window_, device->context_);
  Screen::set_hasWindow(true);
  device->BeginFrame();
  return device;
}

GraphicsDevice::~GraphicsDevice() {
  Screen::set_hasWindow(false);
  // The context goes before the window it was made for, and both before the video subsystem.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GraphicsDevice::BeginFrame() {
  Resolution r;
  bool fullscreen = false;
  if (Screen::TakePendingResolution(r, fullscreen)) ApplyResolution(r, fullscreen);
  // The applied value starts at -1, so a count of 0 also reaches SDL on the first frame.
  if (QualitySettings::vSyncCount() != appliedVSync_) {
    appliedVSync_ = QualitySettings::vSyncCount();
    SDL_GL_SetSwapInterval(appliedVSync_);
  }
  // A desktop has no dimming time-out of its own: "never sleep" holds the
  // screen saver off, anything else leaves it to the system (SDL itself holds
  // it off from start-up, so the first frame applies the choice either way).
  int awake = Screen::sleepTimeout() == Screen::NeverSleep ? 1 : 0;
  if (awake != appliedAwake_) {
    appliedAwake_ = awake;
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
  }
  int w = 0, h = 0;
  // Read after any resolution change and on each frame, so a window the user resizes is noticed
  // too.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  Screen::SetSize(w, h);
  SDL_DisplayMode mode;
  // SDL gives a rate of 0 when it is unknown; Screen then keeps the rate it had.
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) Screen::set_refreshRate(mode.refresh_rate);
}

void GraphicsDevice::ApplyResolution(const Resolution& r, bool fullscreen) {
  if (!fullscreen) {
    // Full screen is left first, so that the new size applies to the window on show.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, r.width, r.height);
    return;
  }
  // Full screen at the display mode nearest the size asked; a display that
  // offers none keeps its own mode and the window covers it.
  SDL_DisplayMode want{}, got{};
  want.w = r.width;
  want.h = r.height;
  want.refresh_rate = r.refreshRate;
  // A negative index is SDL's failure value; display 0 stands in for it.
  int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &want, &got) && SDL_SetWindowDisplayMode(window_, &got) == 0 &&
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0)
    return;
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GraphicsDevice::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
