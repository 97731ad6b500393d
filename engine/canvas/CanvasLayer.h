// The canvas UI's part of the shared order of both UI systems (ScreenUI):
// its units are the sorting canvases, back to front in their sorting order,
// drawn through the renderer's screen batch with the graphics of a canvas in
// hierarchy order; each graphic adds the quads it builds. Its touches are the
// raycaster's.
#pragma once
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/render/ScreenUI.h"
#include "engine/scene/GameObject.h"

namespace engine {

class CanvasLayer : public ScreenUISystem {
 public:
  static constexpr int SCREEN_ORDER = 1000;

  static CanvasLayer& Get();
  // Canvases count themselves in and out.
  void AddCanvas();
  void RemoveCanvas();

  void CollectUnits(std::vector<ScreenUnit>& out) override;
  void DrawUnit(const ScreenUnit& unit, ScreenBatch& batch) override;
  GameObject* HitTest(const Vector2& screen, void*& unit) override;
  PointerReceiver& receiver() override;
  bool ClickPoint(GameObject* go, Vector2& screen) override;
  bool HasUnits() const override { return canvases_ > 0; }
  int screenOrder() const override { return SCREEN_ORDER; }

  // Calls visit(graphic, order) for every drawn graphic of a sorting canvas in
  // hierarchy order, leaving out the branches of canvases that sort on their own.
  template <class Fn>
  static void ForEachGraphic(Canvas* canvas, Fn&& visit);

 private:
  CanvasLayer() = default;
  static std::vector<Transform*>& Stack();
  int canvases_ = 0;
  std::vector<Canvas*> sorted_;
  std::vector<CanvasQuad> quads_;
};

template <class Fn>
void CanvasLayer::ForEachGraphic(Canvas* canvas, Fn&& visit) {
  std::vector<Transform*>& stack = Stack();
  size_t base = stack.size();  // the stack is shared: a visit may not start another walk
  stack.push_back(canvas->transform());
  int order = 0;
  while (stack.size() > base) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject* go = t->gameObject();
    if (go->destroyed() || !go->activeInHierarchy()) continue;
    if (t != canvas->transform())
      if (auto* nested = go->GetComponent<Canvas>(); nested && nested->enabled() && nested->sortingCanvas() == nested)
        continue;
    if (auto* g = go->GetComponent<Graphic>(); g && g->enabled()) visit(g, order++);
    auto& ch = t->children();
    for (auto c = ch.rbegin(); c != ch.rend(); ++c) stack.push_back(*c);
  }
}

}  // namespace engine
