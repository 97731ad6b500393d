// Finds what a touch on the canvas UI hits and turns touches into clicks.
// Canvases with an enabled raycaster take part; the hit is the graphic drawn
// in front (the canvas sorting, then the hierarchy order) among those that are
// raycast targets, lie under the point and are not in a branch whose canvas
// groups let touches through. The hit graphic takes the touch even when the
// button above it is not interactable, as a panel in front blocks the ones
// behind it. Presses, releases and clicks come from the engine's pointer
// router, once per frame after input sampling.
#pragma once
#include "engine/canvas/Button.h"
#include "engine/canvas/Graphic.h"
#include "engine/input/PointerRouter.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class GraphicRaycaster : public Component {
 public:
  template <class F>
  static void Declare(F&) {}

  // The front-most graphic under the screen point, or null.
  static Graphic* RaycastTopmost(const Vector2& screen);
  // The nearest button at or above the hit graphic's object, or null.
  static Button* ClickTarget(const Graphic* hit);

  // Each frame after input sampling: a touch that began on a button and ends
  // on the same button, without moving away, clicks it.
  static void ProcessTouches();
  // Forgets the held touches (a reset of the engine).
  static void ForgetTouches();

  void OnEnable() override;

 private:
  class Receiver;
  static PointerRouter& Router();
};

}  // namespace engine
