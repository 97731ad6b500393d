// Tweens the colour (alpha included) of the widget on the object.
#pragma once
#include "engine/math/Color.h"
#include "engine/ui/UITweener.h"

namespace engine {

class GameObject;

class TweenColor : public UITweener {
 public:
  Color from = Color::white();
  Color to = Color::white();

  const Color& value() const { return value_; }
  static TweenColor* Begin(GameObject* go, float duration, const Color& to);

  template <class F>
  static void Declare(F& f) {
    UITweener::Declare(f);
    f.field("from", &TweenColor::from);
    f.field("to", &TweenColor::to);
  }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  Color value_ = Color::white();
};

}  // namespace engine
