#include "engine/canvas/GraphicRaycaster.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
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
}  // namespace

Graphic* GraphicRaycaster::RaycastTopmost(const Vector2& screen) {
  Canvas::UpdateLayouts();
  static std::vector<Canvas*> canvases;
  static std::vector<Transform*> stack;
  Canvas::SortedCanvases(canvases);
  // Front to back: the first hit of the front-most canvas wins; inside a
  // canvas the last graphic in hierarchy order is in front.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    if (!TakesPart(canvas)) continue;
    Graphic* best = nullptr;
    stack.clear();
    stack.push_back(canvas->transform());
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      GameObject* go = t->gameObject();
      if (go->destroyed() || !go->activeInHierarchy()) continue;
      if (t != canvas->transform())
        if (auto* nested = go->GetComponent<Canvas>(); nested && nested->enabled() && nested->sortingCanvas() == nested)
          continue;  // sorts on its own
      auto* g = go->GetComponent<Graphic>();
      if (g && g->enabled() && g->raycastTarget && g->Raycast(screen) && CanvasGroup::AllowsRaycasts(t)) best = g;
      auto& ch = t->children();
      for (auto c = ch.rbegin(); c != ch.rend(); ++c) stack.push_back(*c);
    }
    if (best) return best;
  }
  return nullptr;
}

Button* GraphicRaycaster::ClickTarget(const Graphic* hit) {
  if (!hit) return nullptr;
  for (const Transform* t = hit->transform(); t; t = t->parent())
    if (auto* b = t->gameObject()->GetComponent<Button>(); b && b->enabled()) return b;
  return nullptr;
}

bool GraphicRaycaster::Tap(const Vector2& screen) {
  Button* b = ClickTarget(RaycastTopmost(screen));
  if (!b || !b->IsInteractable()) return false;
  b->Press();
  return true;
}

void GraphicRaycaster::ProcessTouches() {
  for (const Touch& touch : Input::touches()) {
    Finger* f = nullptr;
    for (auto& x : fingers_)
      if (x.id == touch.fingerId) f = &x;
    if (touch.phase == TouchPhase::Began) {
      Button* b = ClickTarget(RaycastTopmost(touch.position));
      if (!f) {
        fingers_.push_back({touch.fingerId, nullptr});
        f = &fingers_.back();
      }
      f->pressed = b;
      if (b) b->SetPressed(true);
    } else if (f && (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)) {
      Ref<Button> pressed = f->pressed;
      int id = f->id;
      std::erase_if(fingers_, [id](const Finger& x) { return x.id == id; });
      if (!pressed) continue;
      pressed->SetPressed(false);
      if (touch.phase == TouchPhase::Ended && ClickTarget(RaycastTopmost(touch.position)) == pressed.get())
        pressed->Press();
    }
  }
  if (Input::touches().empty()) ForgetTouches();
}

void GraphicRaycaster::ForgetTouches() {
  for (auto& f : fingers_)
    if (f.pressed) f.pressed->SetPressed(false);
  fingers_.clear();
}

void GraphicRaycaster::OnEnable() { World::AddHandlerOnce(World::Get().afterInputHandlers, &ProcessTouches); }

}  // namespace engine
