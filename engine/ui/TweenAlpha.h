// Tweens the alpha of the widget or panel on the object (a container widget
// fades everything below it).
#pragma once
#include "engine/ui/UITweener.h"

namespace engine {

class GameObject;

class TweenAlpha : public UITweener {
 public:
  float from = 1;
  float to = 1;

  float value() const { return value_; }
  static TweenAlpha* Begin(GameObject* go, float duration, float to);

  template <class F>
  static void Declare(F& f) {
    UITweener::Declare(f);
    f.field("from", &TweenAlpha::from);
    f.field("to", &TweenAlpha::to);
  }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  float value_ = 1;
};

}  // namespace engine
