// Something that draws in screen space after the 3D cameras: screen sprites
// and texts, the widget toolkit's UI roots, the canvas UI. Each frame the
// renderer asks every shown layer, lowest screenOrder first (equal orders in
// the order they were shown), to add its quads to the one ScreenBatch.
//
// A component implements it and calls ShowLayer() in OnEnable and
// HideLayer() in OnDisable; the renderer never keeps a layer after it is hidden.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/InstanceRegistry.h"

namespace engine {

class ScreenBatch;

class ScreenLayer {
 public:
  virtual ~ScreenLayer();
  virtual int screenOrder() const = 0;
  virtual void DrawScreen(ScreenBatch& batch) = 0;

  static const std::vector<ScreenLayer*>& shownLayers();
  uint64_t shownSequence() const { return sequence_; }

 protected:
  void ShowLayer();
  void HideLayer();

 private:
  using Registry = InstanceRegistry<ScreenLayer>;
  uint64_t sequence_ = 0;
  bool shown_ = false;
};

}  // namespace engine
