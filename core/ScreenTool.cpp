/*
 * Keeps the screen size in static fields that fill on first use; an engine reset clears them, so
 * the next use reads the screen again.
 */
#include "core/ScreenTool.h"

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

void ScreenTool::Touch() {
  if (_touched) return;
  // Set before the constructor runs: it calls Refresh, which calls Touch again, and this flag ends
  // that recursion.
  _touched = true;
  static const bool installed = [] {
    engine::AddResetHook([] {
      _touched = false;
      _preload.reset();
      width = 0;
      height = 0;
    });
    return true;
  }();
  (void)installed;
  _preload.reset(new ScreenTool());
}

void ScreenTool::Refresh() {
  Touch();
  Refresh(engine::Screen::width(), engine::Screen::height());
}

void ScreenTool::Refresh(int w, int h) {
  Touch();
  width = w;
  height = h;
}

engine::Vector2 ScreenTool::ToRatio(const engine::Vector2& v) {
  Touch();
  return {width != 0 ? v.x / width : 0.0f, height != 0 ? v.y / height : 0.0f};
}

engine::Vector3 ScreenTool::ToRatio(const engine::Vector3& v) {
  engine::Vector2 r = ToRatio(engine::Vector2(v.x, v.y));
  return {r.x, r.y, v.z};
}
