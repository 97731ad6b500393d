/*
 * Puts the canvas UI into the renderer's shared screen order for as long as some canvas is counted
 * in. CollectUnits updates the layouts and emits one unit per sorting canvas; DrawUnit casts a
 * unit's item back to that canvas and copies its graphics' quads into the batch. Hit tests and
 * touch delivery go to the raycaster. The walk's stack and the quad buffer are shared scratch, so
 * BuildQuads must not start another draw.
 */
#include "engine/canvas/CanvasLayer.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/RectTransform.h"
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
  if (canvases_++ == 0) ScreenUI::Get().Register(this);
}

void CanvasLayer::RemoveCanvas() {
  // An extra removal at zero is ignored, so the count cannot go negative and a later first canvas
  // still registers.
  if (canvases_ > 0 && --canvases_ == 0) ScreenUI::Get().Unregister(this);
}

void CanvasLayer::CollectUnits(std::vector<ScreenUnit>& out) {
  Canvas::UpdateLayouts();
  Canvas::SortedCanvases(sorted_);
  for (Canvas* canvas : sorted_)
    out.push_back({this, canvas, canvas->gameObject(), canvas->shownSequence(), canvas->inModalBand()});
}

void CanvasLayer::DrawUnit(const ScreenUnit& unit, ScreenBatch& batch) {
  ForEachGraphic(static_cast<Canvas*>(unit.item), [&](Graphic* g, int) {
    quads_.clear();
    g->BuildQuads(quads_);
    for (const CanvasQuad& q : quads_) {
      if (q.renderTexture)
        batch.SetTexture(q.renderTexture);
      else
        batch.SetTexture(q.texture);
      ScreenVertex v[4];
      for (int i = 0; i < 4; ++i) v[i] = {q.corners[i].x, q.corners[i].y, q.uvs[i].x, q.uvs[i].y, q.color};
      batch.AddQuad(v[0], v[1], v[2], v[3]);
    }
  });
}

GameObject* CanvasLayer::HitTest(const Vector2& screen, void*& unit) {
  Canvas* sorting = nullptr;
  GameObject* target = GraphicRaycaster::PointerTarget(screen, sorting);
  unit = sorting;
  return target;
}

bool CanvasLayer::ClickPoint(GameObject* go, Vector2& screen) {
  auto* button = go->GetComponent<Button>();
  auto* rect = go->GetComponent<RectTransform>();
  if (!button || !button->enabled() || !button->IsInteractable() || !rect) return false;
  Canvas::UpdateLayouts();
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Opposite corners average to the rectangle's centre even when it is turned.
  screen = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  return true;
}

PointerReceiver& CanvasLayer::receiver() { return GraphicRaycaster::receiver(); }

}  // namespace engine
