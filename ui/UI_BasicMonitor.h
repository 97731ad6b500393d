// The base of every full screen and of most popup screens: while it has the
// focus, the "Change Camera" button calls OnChangeCamera and otherwise the
// "Escape" (back) button calls OnBack, unless a box of the box stack lies
// above it; at most one of them per frame, over screens and boxes together.
#pragma once
#include "ui/UI.h"

class UI_BasicMonitor : public UI {
 public:
  virtual void OnChangeCamera() {}
  virtual void OnBack() {}

  template <class F>
  static void Declare(F& f) {
    UI::Declare(f);
    f.method("OnBack", &UI_BasicMonitor::CallOnBack);
  }

 protected:
  void OnFocusUpdate() override;

 private:
  // Timed calls and button handlers reach the override through this.
  void CallOnBack() { OnBack(); }
};
