/*
 * Keeps the overlay's items, grabs the input while a modal one is among them, and hands each
 * frame's touches to the topmost modal item. The list holds plain pointers it doesn't own; an
 * item's destructor takes it off.
 */
#include "engine/render/OverlayLayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
const bool g_resetInstalled = (AddResetHook([] { OverlayLayer::Get().Clear(); }), true);
}  // namespace

OverlayItem::~OverlayItem() { OverlayLayer::Get().Remove(this); }

OverlayLayer& OverlayLayer::Get() {
  // Never destroyed: items held in statics may go after everything else.
  static OverlayLayer* layer = new OverlayLayer();
  return *layer;
}

void OverlayLayer::Add(OverlayItem* item) {
  if (!item) return;
  if (!Contains(item)) items_.push_back(item);
  ShowLayer();
  // Remove leaves this handler in place, so Frame has to cope with an empty list.
  World::AddHandlerOnce(World::Get().afterInputHandlers, &OverlayLayer::Frame);
  Refresh();
}

void OverlayLayer::Remove(OverlayItem* item) {
  if (!Contains(item)) return;
  // Erased before Refresh, so modal() is not asked of an item that is being destroyed.
  std::erase(items_, item);
  if (items_.empty()) HideLayer();
  Refresh();
}

bool OverlayLayer::Contains(const OverlayItem* item) const {
  return std::find(items_.begin(), items_.end(), item) != items_.end();
}

void OverlayLayer::Refresh() {
  bool modal = std::any_of(items_.begin(), items_.end(), [](const OverlayItem* i) { return i->modal(); });
  // Only a change is handed on: the grab is the overlay's alone while it holds one.
  if (modal != grabbing_) Input::SetGrabbed(modal);
  grabbing_ = modal;
}

void OverlayLayer::Clear() {
  items_.clear();
  frameItems_.clear();
  HideLayer();
  if (grabbing_) Input::SetGrabbed(false);
  grabbing_ = false;
}

void OverlayLayer::Frame() {
  OverlayLayer& layer = Get();
  if (layer.items_.empty()) return;
  OverlayItem* top = nullptr;
  // Later items draw above earlier ones, so the last modal one found is the topmost.
  for (OverlayItem* item : layer.items_)
    if (item->modal()) top = item;
  layer.frameItems_.assign(layer.items_.begin(), layer.items_.end());
  float dt = Time::unscaledDeltaTime();
  // An item called earlier may have removed or destroyed this one; Contains compares pointers
  // alone, so a gone item is skipped without being touched.
  for (OverlayItem* item : layer.frameItems_)
    if (layer.Contains(item)) item->OnOverlayFrame(dt, item == top ? &Input::allTouches() : nullptr);
}

void OverlayLayer::DrawScreen(ScreenBatch& batch) {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  for (OverlayItem* item : items_) item->DrawOverlay(batch, w, h);
}

}  // namespace engine
