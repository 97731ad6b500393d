// What a canvas object does with a drag that starts on it: components that
// derive this (beside Component) hear the begin, each move and the end of a
// drag of the finger that pressed their object's graphic.
#pragma once
#include "engine/input/PointerRouter.h"

namespace engine {

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
  virtual void OnDrag(const PointerEvent& /*e*/) {}
  virtual void OnEndDrag(const PointerEvent& /*e*/) {}
};

}  // namespace engine
