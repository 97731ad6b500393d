#include "engine/canvas/GraphicRaycaster.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(GraphicRaycaster);

namespace {
const bool g_resetInstalled = (AddResetHook([] { GraphicRaycaster::ForgetTouches(); }), true);

bool TakesPart(Canvas* sorting) {
  for (Canvas* c = sorting; c; c = c->isRootCanvas() ? nullptr : Canvas::Of(c->transform()->parent()))
    if (auto* r = c->GetComponent<GraphicRaycaster>(); r && r->enabled()) return true;
  return false;
}

Button* ButtonOf(GameObject* go) {
  return go ? go->GetComponent<Button>() : nullptr;
}
}  // namespace

// What a touch lands on: the hit graphic's button when it has one, else the
// graphic's own object, which takes the touch and does nothing with it.
class GraphicRaycaster::Receiver : public PointerReceiver {
 public:
  GameObject* HitTest(const Vector2& screen) override {
    Graphic* hit = RaycastTopmost(screen);
    if (Button* b = ClickTarget(hit)) return b->gameObject();
    return hit ? hit->gameObject() : nullptr;
  }
  void OnPointerPress(GameObject* target, bool pressed, const PointerEvent&) override {
    if (Button* b = ButtonOf(target)) b->SetPressed(pressed);
  }
  void OnPointerClick(GameObject* target, const PointerEvent&) override {
    if (Button* b = ButtonOf(target)) b->Press();
  }
  void OnPointerDragStart(GameObject*, const PointerEvent&) override {}
  void OnPointerDrag(GameObject*, const PointerEvent&) override {}
  void OnPointerDragEnd(GameObject*, const PointerEvent&) override {}
  void OnPointerHover(GameObject*, bool, const PointerEvent&) override {}
};

PointerRouter& GraphicRaycaster::Router() {
  static PointerRouter router;
  return router;
}

Graphic* GraphicRaycaster::RaycastTopmost(const Vector2& screen) {
  Canvas::UpdateLayouts();
  static std::vector<Canvas*> canvases;
  Canvas::SortedCanvases(canvases);
  TopmostHit best;
  for (size_t i = 0; i < canvases.size(); ++i) {
    if (!TakesPart(canvases[i])) continue;
    CanvasLayer::ForEachGraphic(canvases[i], [&](Graphic* g, int order) {
      if (g->raycastTarget && g->Raycast(screen) && CanvasGroup::AllowsRaycasts(g->transform()))
        best.Offer(g->gameObject(), {static_cast<int>(i), order, 0});
    });
  }
  return best.target() ? best.target()->GetComponent<Graphic>() : nullptr;
}

Button* GraphicRaycaster::ClickTarget(const Graphic* hit) {
  if (!hit) return nullptr;
  for (const Transform* t = hit->transform(); t; t = t->parent())
    if (auto* b = t->gameObject()->GetComponent<Button>(); b && b->enabled()) return b;
  return nullptr;
}

void GraphicRaycaster::ProcessTouches() {
  static Receiver receiver;
  Router().Process(receiver);
}

void GraphicRaycaster::ForgetTouches() { Router().Reset(); }

void GraphicRaycaster::OnEnable() { World::AddHandlerOnce(World::Get().afterInputHandlers, &ProcessTouches); }

}  // namespace engine
