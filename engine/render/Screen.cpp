/*
 * Holds the screen's size and mode. Without a window a requested resolution takes effect at once;
 * with one it waits until TakePendingResolution collects it, and SetSize then reports the real
 * size.
 */
#include "engine/render/Screen.h"

#include <string>

#include "engine/core/Debug.h"

namespace engine {

void Screen::SetResolution(int width, int height, bool fullscreen) {
  if (width < 1 || height < 1) {
    Debug::LogWarning("Screen.SetResolution: refused " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  if (!hasWindow_) {
    width_ = width;
    height_ = height;
    fullScreen_ = fullscreen;
    return;
  }
  // A later request overwrites one still waiting, so the newest wins.
  pending_ = true;
  pendingResolution_ = {width, height, refreshRate_};
  pendingFullScreen_ = fullscreen;
}

bool Screen::TakePendingResolution(Resolution& out, bool& fullscreen) {
  if (!pending_) return false;
  // Cleared here, so each request is handed out once.
  pending_ = false;
  out = pendingResolution_;
  fullscreen = pendingFullScreen_;
  fullScreen_ = fullscreen;
  return true;
}

void Screen::SetSize(int width, int height) {
  if (width > 0) width_ = width;
  if (height > 0) height_ = height;
}

void Screen::Reset() {
  // With a window the size belongs to the runner's reports, so it is kept.
  if (!hasWindow_) {
    width_ = 1280;
    height_ = 720;
  }
  fullScreen_ = false;
  sleepTimeout_ = -2;
  pending_ = false;
  hasSafeArea_ = false;
}

Rect Screen::safeArea() {
  return hasSafeArea_ ? safeArea_ : Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

}  // namespace engine
