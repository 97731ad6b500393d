/*
 * Gathers coloured world-space lines from registered drawers, then turns them into screen-space
 * quads. Pass empties the list and runs the drawers, whose shapes all end in DrawLine; DrawScreen
 * later projects what was stored, so Pass has to come first in a frame. The colour is shared
 * static state: one drawer's choice carries over to the next within a pass.
 */
#include "engine/render/Gizmos.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenBatch.h"

namespace engine {

Color Gizmos::color = Color::white();

namespace {
const bool g_resetInstalled = (AddResetHook([] { Gizmos::Get().Clear(); }), true);
}  // namespace

GizmoDrawer::~GizmoDrawer() { Gizmos::Get().Remove(this); }

Gizmos& Gizmos::Get() {
  // Never destroyed: drawers held in statics may go after everything else.
  static Gizmos* gizmos = new Gizmos();
  return *gizmos;
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
  Gizmos& g = Get();
  // Calls outside Pass are dropped, so the list holds only lines drawn by the running drawers.
  if (!g.inPass_) return;
  g.lines_.push_back({from, to, color});
}

void Gizmos::DrawRay(const Vector3& from, const Vector3& direction) { DrawLine(from, from + direction); }

void Gizmos::DrawWireCube(const Vector3& center, const Vector3& size) {
  const Vector3 h = size * 0.5f;
  // Bits 0, 1 and 2 of i pick the positive side on x, y and z: corner 5 is (+x, -y, +z).
  auto corner = [&](int i) {
    return Vector3{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                   center.z + ((i & 4) ? h.z : -h.z)};
  };
  // Corners that differ in one bit share an edge.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if (!(i & bit)) DrawLine(corner(i), corner(i | bit));
}

void Gizmos::Add(GizmoDrawer* drawer) {
  if (drawers_.Add(drawer)) ShowLayer();
}

void Gizmos::Remove(GizmoDrawer* drawer) {
  if (drawers_.Remove(drawer) && drawers_.empty()) {
    lines_.clear();
    HideLayer();
  }
}

void Gizmos::Clear() {
  drawers_.Clear();
  lines_.clear();
  inPass_ = false;
  color = Color::white();
  HideLayer();
}

void Gizmos::Pass() {
  Gizmos& g = Get();
  // Cleared before the early return, so no old lines stay when nothing is to run.
  g.lines_.clear();
  if (g.drawers_.empty() || !Application::developerMode()) return;
  color = Color::white();
  g.inPass_ = true;
  g.drawers_.Run([](GizmoDrawer& drawer) { drawer.OnDrawGizmos(); });
  g.inPass_ = false;
}

void Gizmos::DrawScreen(ScreenBatch& batch) {
  Camera* camera = Camera::main();
  if (!camera || lines_.empty()) return;
  batch.SetTexture(static_cast<const Texture2D*>(nullptr));
  for (const GizmoLine& line : lines_) {
    Vector3 a = camera->WorldToScreenPoint(line.from);
    Vector3 b = camera->WorldToScreenPoint(line.to);
    // A line that reaches behind the camera is left out rather than drawn folded.
    if (a.z <= 0 || b.z <= 0) continue;
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    // Keeps the division below away from zero when both ends project to the same point.
    if (len < 1e-4f) continue;
    // The line's unit normal scaled to half the width. From (0,0) to (10,0) it is (0,1), so the
    // quad spans y from -1 to 1, two units thick.
    float nx = -dy / len * LINE_WIDTH * 0.5f, ny = dx / len * LINE_WIDTH * 0.5f;
    ScreenVertex v0{a.x - nx, a.y - ny, 0, 0, line.color};
    ScreenVertex v1{a.x + nx, a.y + ny, 0, 0, line.color};
    ScreenVertex v2{b.x + nx, b.y + ny, 0, 0, line.color};
    ScreenVertex v3{b.x - nx, b.y - ny, 0, 0, line.color};
    batch.AddQuad(v0, v1, v2, v3);
  }
}

}  // namespace engine
