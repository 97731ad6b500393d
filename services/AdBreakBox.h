// The second ad-break popup, made from "UI/Popups/AdBreakBox": it waits 1 s
// (scaled) after Show, runs its callback and closes itself. Nothing in the
// game opens it.
#pragma once
#include "engine/core/Ref.h"
#include "services/AdBreakPopupBase.h"

class AdBreakBox : public AdBreakPopupBase {
 public:
  static constexpr float WAIT_TIME = 1;
  static inline engine::Ref<AdBreakBox> instance;

  static AdBreakBox* Setup();
  static void ShowAdBreak(Action action);

 protected:
  float waitTime() const override { return WAIT_TIME; }
  bool closesAfterCallback() const override { return true; }
};
