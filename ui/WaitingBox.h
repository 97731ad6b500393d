// The busy indicator of the canvas layer: one box made from "UI/Popups/WaitingBox"
// on first use, with a full-size and a minimised look and a 40 s time-out
// unless the caller gives another.
#pragma once
#include "engine/scene/GameObject.h"
#include "ui/WaitingBoxBase.h"

class WaitingBox : public WaitingBoxBase {
 public:
  static inline engine::Ref<WaitingBox> instance;
  bool _isMinimise = false;
  engine::Ref<engine::GameObject> main;
  engine::Ref<engine::GameObject> minimise;

  template <class F>
  static void Declare(F& f) {
    WaitingBoxBase::Declare(f);
    f.field("main", &WaitingBox::main).field("minimise", &WaitingBox::minimise);
  }

  // Makes the box on first use (none when its template is missing) and activates it.
  static WaitingBox* Setup();
  void ShowWaiting(bool useTimeout = true, const std::string& status = "", bool isShowCancelButton = false,
                   bool isMinimise = false);
  // Shown with a time-out of `time` seconds instead of 40.
  void ShowWaiting(float time);
  void ShowWaiting(int time) { ShowWaiting(static_cast<float>(time)); }
  // The same, running `action` when the time-out fires.
  void ShowWaiting(float time, Action action, bool isMinimise = false);
  void ShowWaiting(int time, Action action, bool isMinimise = false) {
    ShowWaiting(static_cast<float>(time), std::move(action), isMinimise);
  }
  void ForceHideWaiting(bool isLockEscape = false);
  // One more user: shown without time-out, empty status, no cancel button, full size.
  void ShowQueue();
  // Writes the status text when the box exists.
  static void UpdateTextStatus(const std::string& text);
  void ToMinimise();
  void ToMaximise();

 protected:
  void ApplyLook() override;
};
