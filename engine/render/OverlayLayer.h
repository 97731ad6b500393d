// The full-screen overlay: one screen layer drawn above every other (the UI
// roots, the canvases, screen sprites and texts), for what stands over the
// whole game, such as an advert. Its items draw in the order they were added.
// While a modal item is on it, the overlay grabs the input (Input::SetGrabbed):
// the topmost modal item alone reads the touches, once per frame after they
// are sampled, and nothing beneath sees a touch, a key or the stick.
#pragma once
#include <climits>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/ScreenLayer.h"

namespace engine {

class OverlayItem {
 public:
  // An item that goes takes itself off the overlay.
  virtual ~OverlayItem();
  // Draws in screen pixels (origin bottom-left) over a screen of that size.
  virtual void DrawOverlay(ScreenBatch& batch, float width, float height) = 0;
  // A modal item takes the input while it is on the overlay.
  virtual bool modal() const { return false; }
  // Once per frame, after input sampling, with the frame's unscaled time; the
  // topmost modal item is handed the frame's touches, the others null.
  virtual void OnOverlayFrame(float /*unscaledDeltaTime*/, const std::vector<Touch>* /*touches*/) {}
};

class OverlayLayer : public ScreenLayer {
 public:
  static constexpr int SCREEN_ORDER = INT_MAX;
  static OverlayLayer& Get();

  // Adding an item twice keeps it once, where it was.
  void Add(OverlayItem* item);
  void Remove(OverlayItem* item);
  bool Contains(const OverlayItem* item) const;
  const std::vector<OverlayItem*>& items() const { return items_; }
  // Whether a modal item is on the overlay (the input is grabbed).
  bool takesInput() const { return grabbing_; }
  // Tells the overlay that an item's modal() may have changed.
  void Refresh();
  // Drops every item without a call (a reset of the engine).
  void Clear();

  int screenOrder() const override { return SCREEN_ORDER; }
  void DrawScreen(ScreenBatch& batch) override;

 private:
  OverlayLayer() = default;
  static void Frame();
  std::vector<OverlayItem*> items_;
  std::vector<OverlayItem*> frameItems_;  // the frame's copy: items may leave while it runs
  bool grabbing_ = false;
};

}  // namespace engine
