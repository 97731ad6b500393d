// The small busy indicator of the canvas layer, made from
// "UI/Popups/WaitingBoxSmall" on first use: the waiting box without the
// minimised look. Its queue shows the box only for the first user.
#pragma once
#include "ui/WaitingBoxBase.h"

class WaitingSmallBox : public WaitingBoxBase {
 public:
  static inline engine::Ref<WaitingSmallBox> instance;

  template <class F>
  static void Declare(F& f) {
    WaitingBoxBase::Declare(f);
  }

  static WaitingSmallBox* Setup();
  void ShowWaiting(bool useTimeout = true, const std::string& status = "", bool isShowCancelButton = false);
  void ShowWaiting(float time);
  void ShowWaiting(int time) { ShowWaiting(static_cast<float>(time)); }
  void ShowWaiting(float time, Action action);
  void ShowWaiting(int time, Action action) { ShowWaiting(static_cast<float>(time), std::move(action)); }
  void ShowQueue();
  static void UpdateTextStatus(const std::string& text);
};
