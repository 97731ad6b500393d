// Replays one skeletal animation of an icon every few seconds of scaled time,
// the first time in its first frame.
#pragma once
#include <functional>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class IconAnimUI : public engine::Component {
 public:
  std::string nameAnim;
  float timeDelayAnim = 5;
  float timerAnim = 0;
  engine::Ref<engine::SkeletonGraphic> body;

  template <class F>
  static void Declare(F& f) {
    f.field("nameAnim", &IconAnimUI::nameAnim).field("timeDelayAnim", &IconAnimUI::timeDelayAnim);
    f.field("body", &IconAnimUI::body);
  }

  // Plays the animation on track 0 of a widget that has its skeleton data.
  virtual void PlayAnim(const std::string& nameAnim, bool isLoop, std::function<void()> actionDone);
  void Awake() override;
  void Update() override;
};
