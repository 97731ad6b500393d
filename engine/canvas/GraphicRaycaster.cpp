/*
 * Resolves a screen point to the object that owns a touch, then hands the pointer events to that
 * object. RaycastTopmost refreshes the layouts and offers each eligible graphic, canvas by canvas,
 * to a TopmostHit; ClickTarget climbs from the winner to an enabled button, and PointerTarget
 * joins the two steps. Receiver hit-tests through PointerTarget and gets the target passed back
 * with every later event, so it keeps no state between a press and its click.
 */
#include "engine/canvas/GraphicRaycaster.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasLayer.h"
#include "engine/canvas/DragHandler.h"
#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(GraphicRaycaster);

namespace {
// Climbs from the canvas through the ones enclosing it and stops after the root. One enabled
// raycaster on the way is enough, so a nested canvas without its own still takes touches.
bool TakesPart(Canvas* sorting) {
  for (Canvas* c = sorting; c; c = c->isRootCanvas() ? nullptr : Canvas::Of(c->transform()->parent()))
    if (auto* r = c->GetComponent<GraphicRaycaster>(); r && r->enabled()) return true;
  return false;
}

Button* ButtonOf(GameObject* go) {
  return go ? go->GetComponent<Button>() : nullptr;
}

// Hands a drag to every drag handler of the target's object.
template <class Fn>
void EachDragHandler(GameObject* go, Fn&& fn) {
  if (!go) return;
  // DragHandler is an interface beside Component, as Slider shows, so the handlers are found by a
  // cast. Disabled ones are skipped, and parents are not searched.
  for (const auto& c : go->components())
    if (auto* h = dynamic_cast<DragHandler*>(c.get()); h && c->enabled()) fn(*h);
}
}  // namespace

// What a touch lands on: the hit graphic's button when it has one, else the
// graphic's own object, which takes the touch and does nothing with it.
class GraphicRaycaster::Receiver : public PointerReceiver {
 public:
  GameObject* HitTest(const Vector2& screen) override {
    Canvas* sorting = nullptr;
    return PointerTarget(screen, sorting);
  }
  void OnPointerPress(GameObject* target, bool pressed, const PointerEvent&) override {
    // PointerTarget has already climbed to the button's object, so looking on the target itself is
    // enough; without a button there the press does nothing.
    if (Button* b = ButtonOf(target)) b->SetPressed(pressed);
  }
  void OnPointerClick(GameObject* target, const PointerEvent&) override {
    if (Button* b = ButtonOf(target)) b->Press();
  }
  void OnPointerDragStart(GameObject* target, const PointerEvent& e) override {
    EachDragHandler(target, [&](DragHandler& h) { h.OnBeginDrag(e); });
  }
  void OnPointerDrag(GameObject* target, const PointerEvent& e) override {
    EachDragHandler(target, [&](DragHandler& h) { h.OnDrag(e); });
  }
  void OnPointerDragEnd(GameObject* target, const PointerEvent& e) override {
    EachDragHandler(target, [&](DragHandler& h) { h.OnEndDrag(e); });
  }
  void OnPointerHover(GameObject*, bool, const PointerEvent&) override {}
};

PointerReceiver& GraphicRaycaster::receiver() {
  static Receiver receiver;
  return receiver;
}

GameObject* GraphicRaycaster::PointerTarget(const Vector2& screen, Canvas*& sortingCanvas) {
  Graphic* hit = RaycastTopmost(screen);
  Canvas* canvas = hit ? Canvas::Of(hit->transform()) : nullptr;
  // Taken from the hit graphic, so it is filled in even when no button is found; it is null on a
  // miss.
  sortingCanvas = canvas ? canvas->sortingCanvas() : nullptr;
  if (Button* b = ClickTarget(hit)) return b->gameObject();
  return hit ? hit->gameObject() : nullptr;
}

Graphic* GraphicRaycaster::RaycastTopmost(const Vector2& screen) {
  Canvas::UpdateLayouts();
  static std::vector<Canvas*> canvases;
  Canvas::SortedCanvases(canvases);
  TopmostHit best;
  for (size_t i = 0; i < canvases.size(); ++i) {
    if (!TakesPart(canvases[i])) continue;
    CanvasLayer::ForEachGraphic(canvases[i], [&](Graphic* g, int order) {
      // The canvas's place in the sorted list ranks before the order inside it: {2, 0, 0} lies in
      // front of {1, 50, 0}.
      if (g->raycastTarget && g->Raycast(screen) && CanvasGroup::AllowsRaycasts(g->transform()))
        best.Offer(g->gameObject(), {static_cast<int>(i), order, 0});
    });
  }
  return best.target() ? best.target()->GetComponent<Graphic>() : nullptr;
}

Button* GraphicRaycaster::ClickTarget(const Graphic* hit) {
  if (!hit) return nullptr;
  // A disabled button is passed over and the climb goes on, so an enabled one further up can still
  // take the click.
  for (const Transform* t = hit->transform(); t; t = t->parent())
    if (auto* b = t->gameObject()->GetComponent<Button>(); b && b->enabled()) return b;
  return nullptr;
}

}  // namespace engine
