// Finds what a touch on the canvas UI hits and turns touches into clicks.
// Canvases with an enabled raycaster take part; the hit is the graphic drawn
// in front (the canvas sorting, then the hierarchy order) among those that are
// raycast targets, lie under the point and are not in a branch whose canvas
// groups let touches through. The hit graphic takes the touch even when the
// button above it is not interactable, as a panel in front blocks the ones
// behind it. Presses, releases and clicks come from the shared pointer path
// of both UI systems (ScreenUI), once per frame after input sampling.
#pragma once
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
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

  // The canvas UI's topmost touch target under the point (the hit graphic's
  // button, else the graphic's object) and the sorting canvas it lies in.
  static GameObject* PointerTarget(const Vector2& screen, Canvas*& sortingCanvas);
  // Presses and clicks the buttons the shared pointer path gives the touches to.
  static PointerReceiver& receiver();


 private:
  class Receiver;
};

}  // namespace engine
