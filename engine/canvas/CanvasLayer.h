// Draws the canvas UI through the renderer's screen batch: one screen layer
// for every canvas, shown while any canvas is enabled, drawn above the widget
// toolkit's UI roots and the screen sprites. Canvases draw from the back to
// the front in their sorting order, and inside a canvas the graphics in
// hierarchy order; each graphic adds the quads it builds.
#pragma once
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/render/ScreenLayer.h"
#include "engine/scene/GameObject.h"

namespace engine {

class CanvasLayer : public ScreenLayer {
 public:
  static constexpr int SCREEN_ORDER = 1000;

  static CanvasLayer& Get();
  // Canvases count themselves in and out.
  void AddCanvas();
  void RemoveCanvas();

  int screenOrder() const override { return SCREEN_ORDER; }
  void DrawScreen(ScreenBatch& batch) override;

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
