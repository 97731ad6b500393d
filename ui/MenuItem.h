// Base of the staged parts of a canvas popup: an item knows a shown and a
// hidden look and moves between them at once (Set_Show, Set_Hide) or as a
// frame-stepped routine after its own delay (Changing_Show, Changing_Hide).
// The routines are started on the item's MenuAnimControl; a newer routine
// takes over from an older one by flipping the item's state.
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace Vantry::UI::MenuAnim {

class MenuItem : public engine::Component {
 public:
  // The state the item is in or moving to (authored start state), and whether a timed change runs.
  bool isShow = false;
  bool isChanging = false;

  virtual bool IsShow() const { return isShow; }
  virtual bool IsChanging() const { return isChanging; }
  virtual void Set_Show() = 0;
  virtual void Set_Hide() = 0;
  virtual engine::Routine Changing_Show(float delay, bool unScaleTime) { return Change(true, delay, unScaleTime); }
  virtual engine::Routine Changing_Hide(float delay, bool unScaleTime) { return Change(false, delay, unScaleTime); }

 protected:
  // The item's routine towards the shown (target true) or hidden look.
  virtual engine::Routine Change(bool target, float delay, bool unScaleTime) = 0;
  // The frame time a routine counts: scaled, or unscaled when asked.
  static float FrameTime(bool unScaleTime);
  // The common delay: while the item still heads for the target, the frame
  // time comes off the delay at the end of each frame.
  static engine::Routine WaitDelay(engine::Ref<MenuItem> item, bool target, float delay, bool unScaleTime);
  // Ends a transition: idle, and hidden objects go inactive.
  void FinishChange(bool target);
  // Activates or deactivates the object unless it already is.
  void SetObjectActive(bool active);
};

}  // namespace Vantry::UI::MenuAnim
