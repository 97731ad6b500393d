#include "engine/canvas/CanvasLayer.h"

#include "engine/render/ScreenBatch.h"

namespace engine {

CanvasLayer& CanvasLayer::Get() {
  // Never destroyed: the renderer's list of layers may go first at exit.
  static CanvasLayer* layer = new CanvasLayer();
  return *layer;
}

std::vector<Transform*>& CanvasLayer::Stack() {
  static std::vector<Transform*> stack;
  return stack;
}

void CanvasLayer::AddCanvas() {
  if (canvases_++ == 0) ShowLayer();
}

void CanvasLayer::RemoveCanvas() {
  if (canvases_ > 0 && --canvases_ == 0) HideLayer();
}

void CanvasLayer::DrawScreen(ScreenBatch& batch) {
  Canvas::UpdateLayouts();
  Canvas::SortedCanvases(sorted_);
  for (Canvas* canvas : sorted_)
    ForEachGraphic(canvas, [&](Graphic* g, int) {
      quads_.clear();
      g->BuildQuads(quads_);
      for (const CanvasQuad& q : quads_) {
        batch.SetTexture(q.texture);
        ScreenVertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {q.corners[i].x, q.corners[i].y, q.uvs[i].x, q.uvs[i].y, q.color};
        batch.AddQuad(v[0], v[1], v[2], v[3]);
      }
    });
}

}  // namespace engine
