// The reward list box that opens after a purchase pack is granted.
#pragma once
#include "menus/PopupRewardBase.h"

class RewardIAPBox : public PopupRewardBase {
 public:
  engine::Ref<engine::Button> bgButton;

  template <class F>
  static void Declare(F& f) {
    PopupRewardBase::Declare(f);
    f.field("bgButton", &RewardIAPBox::bgButton);
  }

  // Makes the box from its template on first use and sets its small-reward flag.
  static RewardIAPBox* Setup2(bool smallReward);

 private:
  static inline engine::Ref<RewardIAPBox> _instance;
};
