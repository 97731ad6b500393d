// One row of the events screen: the event's number, title, reward, progress
// bar or claim button, and the claimed mark.
#pragma once
#include "app/GameData.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "ui/UIScrollViewHelperUILinker.h"
#include "ui/UITweenColor.h"

// Holds references and leaves the decisions to UI_Event::FillRow, which rewrites the row for the
// event at its itemIndex.
class UI_Event_UILinker : public UIScrollViewHelperUILinker {
 public:
  // Points into the game data's event table and is set again at each fill. The claim pays through
  // it, so the table must not be rebuilt while rows are in use.
  GameData::EventData* data = nullptr;
  engine::Ref<engine::UISprite> frame;
  engine::Ref<engine::GameObject> rewardFrame;
  engine::Ref<engine::UISprite> rewardFrameSprite;
  engine::Ref<UITweenColor> rewardFrameTweenColor;
  engine::Ref<engine::UILabel> number, title, experience;
  engine::Ref<engine::GameObject> coinIcon, oilIcon;
  engine::Ref<engine::UILabel> value;
  // Shown for events still in progress; a claimable row shows the button instead, and a claimed
  // one the achieve mark.
  engine::Ref<engine::UISlider> completeSlider;
  engine::Ref<engine::UILabel> completeValue;
  engine::Ref<engine::UIButton> getRewardButton;
  engine::Ref<engine::GameObject> achieve;

  // The reward frame glows with its colour tween.
  void Update() override;

  // Publishes the authored references by name. The event pointer is left out because it is set at
  // run time.
  template <class F>
  static void Declare(F& f) {
    UIScrollViewHelperUILinker::Declare(f);
    using T = UI_Event_UILinker;
    f.field("frame", &T::frame).field("rewardFrame", &T::rewardFrame);
    f.field("rewardFrameSprite", &T::rewardFrameSprite).field("rewardFrameTweenColor", &T::rewardFrameTweenColor);
    f.field("number", &T::number).field("title", &T::title).field("experience", &T::experience);
    f.field("coinIcon", &T::coinIcon).field("oilIcon", &T::oilIcon).field("value", &T::value);
    f.field("completeSlider", &T::completeSlider).field("completeValue", &T::completeValue);
    f.field("getRewardButton", &T::getRewardButton).field("achieve", &T::achieve);
  }
};
