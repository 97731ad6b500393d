#include "core/ScreenTool.h"

#include "engine/Screen.h"

ScreenTool ScreenTool::_preload;

void ScreenTool::Refresh() { Refresh(engine::Screen::width(), engine::Screen::height()); }

void ScreenTool::Refresh(int w, int h) {
  width = w;
  height = h;
}

engine::Vector2 ScreenTool::ToRatio(const engine::Vector2& v) {
  return {width != 0 ? v.x / width : 0.0f, height != 0 ? v.y / height : 0.0f};
}

engine::Vector3 ScreenTool::ToRatio(const engine::Vector3& v) {
  engine::Vector2 r = ToRatio(engine::Vector2(v.x, v.y));
  return {r.x, r.y, v.z};
}
