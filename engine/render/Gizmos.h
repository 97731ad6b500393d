// Developer lines in the world, drawn over the picture through the main
// camera, and only in a run started with --developer (Application::
// developerMode). Once per frame, before the frame is drawn, every registered
// drawer's OnDrawGizmos runs and calls DrawLine, DrawRay or DrawWireCube in
// the current colour; the lines last for that frame.
#pragma once
#include <climits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/PassClients.h"
#include "engine/render/ScreenLayer.h"

namespace engine {

class GizmoDrawer {
 public:
  // A drawer that goes takes itself off the list.
  virtual ~GizmoDrawer();
  virtual void OnDrawGizmos() = 0;
};

struct GizmoLine {
  Vector3 from, to;
  Color color;
};

class Gizmos : public ScreenLayer {
 public:
  static constexpr int SCREEN_ORDER = INT_MAX - 2;
  static constexpr float LINE_WIDTH = 2;
  static Gizmos& Get();

  // The colour of the lines drawn from now on in this pass (white at its start).
  static Color color;
  static void DrawLine(const Vector3& from, const Vector3& to);
  static void DrawRay(const Vector3& from, const Vector3& direction);
  // The twelve edges of a box around its centre.
  static void DrawWireCube(const Vector3& center, const Vector3& size);

  void Add(GizmoDrawer* drawer);
  void Remove(GizmoDrawer* drawer);
  bool Contains(const GizmoDrawer* drawer) const { return drawers_.Contains(drawer); }
  // Forgets the last frame's lines and, with --developer, asks every drawer
  // for this frame's; the renderer's frame hook calls it.
  static void Pass();
  const std::vector<GizmoLine>& lines() const { return lines_; }
  void Clear();

  int screenOrder() const override { return SCREEN_ORDER; }
  void DrawScreen(ScreenBatch& batch) override;

 private:
  Gizmos() = default;
  PassClients<GizmoDrawer> drawers_;
  std::vector<GizmoLine> lines_;
  bool inPass_ = false;
};

}  // namespace engine
