// Developer lines on the ground plane and marks at points, through the
// engine's gizmo lines (drawn only in a run with --developer, from a drawer's
// OnDrawGizmos). A 2D x maps to world x and a 2D y to world z.
#pragma once
#include <string>

#include "core/ColorTool.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

class GizmosTool {
 public:
  static constexpr engine::Color DEFAULT_COLOR = ColorTool::red;

  // Three lines through v along x, y and z, each from -length to +length.
  static void DrawPoint(const engine::Vector3& v, float length);
  // A cross in the ground plane through v, its arms ending at ±length/2 on x and z.
  static void DrawPointX(const engine::Vector3& v, float length);
  static void DrawLine(float sx, float sy, float ex, float ey) { DrawLine(sx, sy, ex, ey, DEFAULT_COLOR); }
  static void DrawLine(float sx, float sy, float ex, float ey, const engine::Color& color);
  static void DrawRectangle(float xMin, float yMin, float xMax, float yMax) {
    DrawRectangle(xMin, yMin, xMax, yMax, DEFAULT_COLOR);
  }
  static void DrawRectangle(float xMin, float yMin, float xMax, float yMax, const engine::Color& color);
  static void DrawRectangle(const engine::Rect& rect) { DrawRectangle(rect, DEFAULT_COLOR); }
  static void DrawRectangle(const engine::Rect& rect, const engine::Color& color) {
    DrawRectangle(rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax(), color);
  }
  // Text labels are an editor feature: nothing is drawn.
  static void DrawText(float, float, const std::string&) {}
  static void DrawText(float, float, const std::string&, const engine::Color&) {}
};
