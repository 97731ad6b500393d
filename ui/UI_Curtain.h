// A curtain over the view: one full-screen coloured sprite whose alpha the
// fade routines animate by the game clock's step, reporting their progress
// each frame to a callback (curtain, progress 0..1, complete). The opener
// runs the routines on its own screen, acts on the progress and closes the
// curtain from the last completion call.
#pragma once
#include <functional>

#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/UISprite.h"
#include "ui/UI.h"

class UI_Curtain : public UI {
 public:
  using Callback = std::function<void(UI_Curtain*, float, bool)>;

  engine::Ref<engine::UISprite> UI_curtain;

  // Opens a curtain of the begin colour's red, green and blue at the begin
  // alpha (the colour's own alpha is not used).
  static UI_Curtain* Show(engine::Component* parent, float beginAlpha, const engine::Color& beginColor);
  // Transparent black, for fading out of the view.
  static UI_Curtain* Show_0(engine::Component* parent) { return Show(parent, 0, {0, 0, 0, 1}); }
  // Opaque black, for fading into the view.
  static UI_Curtain* Show_1(engine::Component* parent) { return Show(parent, 1, {0, 0, 0, 1}); }

  float value() const;
  void set_value(float alpha);
  engine::Color color() const;
  // Takes red, green and blue; keeps the alpha.
  void set_color(const engine::Color& c);

  // Transparent to opaque over `time` seconds, then a hold of completeTime.
  engine::Routine Fade_01_Process(float time, float completeTime, Callback onProcess);
  // Opaque to transparent; the callback gets the fade's progress, not the alpha.
  engine::Routine Fade_10_Process(float time, float completeTime, Callback onProcess);
  // Both halves run on the curtain itself, whoever runs the outer routine.
  engine::Routine Fade_010_Process(float visibleTime, float visibleCompleteTime, Callback onVisible, float removeTime,
                                   float removeCompleteTime, Callback onRemove);
  engine::Routine Fade_101_Process(float removeTime, float removeCompleteTime, Callback onRemove, float visibleTime,
                                   float visibleCompleteTime, Callback onVisible);
  void Fade_01(float time, float completeTime, Callback onProcess);
  void Fade_10(float time, float completeTime, Callback onProcess);
  void Fade_010(float visibleTime, float visibleCompleteTime, Callback onVisible, float removeTime,
                float removeCompleteTime, Callback onRemove);
  void Fade_101(float removeTime, float removeCompleteTime, Callback onRemove, float visibleTime,
                float visibleCompleteTime, Callback onVisible);

  template <class F>
  static void Declare(F& f) {
    UI::Declare(f);
    f.field("UI_curtain", &UI_Curtain::UI_curtain);
  }

  // Runs a fade on the curtain and waits, in the caller, until it ended (or
  // the curtain closed or went).
  engine::Routine RunHere(engine::Routine fade);

 private:
  static float Step();
  engine::Color _color{0, 0, 0, 1};
  float _alpha = 0;
};
