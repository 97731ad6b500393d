/*
 * Animates the alpha of the curtain's sprite in coroutines that step by the game clock and report
 * to a callback. Fade_01_Process and Fade_10_Process do the stepping; the two-part routines chain
 * them through RunHere, which starts each half on the curtain and waits for a shared flag. The
 * sprite holds the current colour, while _color and _alpha are copies used to rewrite it. The
 * curtain can go during a wait, so a routine tests its Ref before using the curtain again.
 */
#include "ui/UI_Curtain.h"

#include <memory>

#include "core/CTime.h"

REGISTER_COMPONENT(UI_Curtain);

namespace {
// Sets the flag only once the inner routine has run to its end. A fade stopped early leaves it
// false, so RunHere's wait needs its other conditions. The flag is shared because wrapper and
// waiter can end in either order.
engine::Routine Flagged(engine::Routine inner, std::shared_ptr<bool> done) {
  co_await std::move(inner);
  *done = true;
}
}  // namespace

UI_Curtain* UI_Curtain::Show(engine::Component* parent, float beginAlpha, const engine::Color& beginColor) {
  UI_Curtain* curtain = UI::Show<UI_Curtain>(parent);
  if (!curtain) return nullptr;
  curtain->_color = {beginColor.r, beginColor.g, beginColor.b, beginAlpha};
  if (curtain->UI_curtain) curtain->UI_curtain->set_color(curtain->_color);
  return curtain;
}

float UI_Curtain::value() const { return UI_curtain ? UI_curtain->color().a : 0.0f; }

void UI_Curtain::set_value(float alpha) {
  if (!UI_curtain) return;
  // set_color does not update _color, so the sprite is read first; otherwise a tint set since
  // opening would be lost.
  _color = UI_curtain->color();
  _color.a = alpha;
  UI_curtain->set_color(_color);
}

engine::Color UI_Curtain::color() const { return UI_curtain ? UI_curtain->color() : engine::Color::clear(); }

void UI_Curtain::set_color(const engine::Color& c) {
  if (!UI_curtain) return;
  _alpha = UI_curtain->color().a;
  UI_curtain->set_color({c.r, c.g, c.b, _alpha});
}

float UI_Curtain::Step() {
  // Without a clock the step is 0, and a fade with a positive time stands still.
  CTime* clock = CTime::instance();
  return clock ? clock->deltaTime() : 0.0f;
}

// A fade that runs on its opener outlives a curtain destroyed under it; it
// then ends instead of touching the curtain.
engine::Routine UI_Curtain::Fade_01_Process(float time, float completeTime, Callback onProcess) {
  engine::Ref<UI_Curtain> self(this);
  float alpha = 0;
  set_value(alpha);
  if (onProcess) onProcess(this, 0, false);
  for (;;) {
    // A time of zero or less covers the whole range in one step and avoids the division. With 0.5
    // s and a 0.1 s frame each pass adds 0.2, the first one before any wait.
    alpha += time > 0 ? Step() / time : 1.0f;
    if (alpha >= 1) {
      alpha = 1;
      set_value(alpha);
      if (onProcess) onProcess(this, 1, false);
      // The end is reported twice: 1 with false before the hold, 1 with true after it.
      co_await engine::Seconds(completeTime);
      if (!self) co_return;
      if (onProcess) onProcess(this, alpha, true);
      co_return;
    }
    set_value(alpha);
    if (onProcess) onProcess(this, alpha, false);
    co_await engine::NextFrame();
    if (!self) co_return;
  }
}

engine::Routine UI_Curtain::Fade_10_Process(float time, float completeTime, Callback onProcess) {
  engine::Ref<UI_Curtain> self(this);
  float progress = 0, alpha = 1;
  set_value(alpha);
  if (onProcess) onProcess(this, 0, false);
  for (;;) {
    float step = time > 0 ? Step() / time : 1.0f;
    progress += step;
    // Progress and alpha run in opposite directions: over 0.4 s, the first 0.1 s frame takes them
    // to 0.25 and 0.75.
    alpha -= step;
    if (alpha <= 0) {
      alpha = 0;
      progress = 1;
      set_value(alpha);
      if (onProcess) onProcess(this, 1, false);
      co_await engine::Seconds(completeTime);
      if (!self) co_return;
      if (onProcess) onProcess(this, 1, true);
      co_return;
    }
    set_value(alpha);
    if (onProcess) onProcess(this, progress, false);
    co_await engine::NextFrame();
    if (!self) co_return;
  }
}

engine::Routine UI_Curtain::RunHere(engine::Routine fade) {
  engine::Ref<UI_Curtain> self(this);
  auto done = std::make_shared<bool>(false);
  if (!isActiveAndEnabled()) co_return;
  StartCoroutine(Flagged(std::move(fade), done));
  // A closed or destroyed curtain stops its half; the outer routine ends too.
  // The wait is a named object: temporaries inside a co_await expression are
  // destroyed twice by this compiler.
  auto finished = engine::Until([done, self] { return *done || !self || !self->isActiveAndEnabled(); });
  co_await finished;
}

engine::Routine UI_Curtain::Fade_010_Process(float visibleTime, float visibleCompleteTime, Callback onVisible,
                                             float removeTime, float removeCompleteTime, Callback onRemove) {
  engine::Ref<UI_Curtain> self(this);
  co_await RunHere(Fade_01_Process(visibleTime, visibleCompleteTime, std::move(onVisible)));
  // RunHere also returns when the curtain was destroyed, and the next call needs a live one. A
  // closed curtain that still exists passes this test, but RunHere then returns without starting
  // the second half if it is inactive.
  if (!self) co_return;
  co_await RunHere(Fade_10_Process(removeTime, removeCompleteTime, std::move(onRemove)));
}

engine::Routine UI_Curtain::Fade_101_Process(float removeTime, float removeCompleteTime, Callback onRemove,
                                             float visibleTime, float visibleCompleteTime, Callback onVisible) {
  engine::Ref<UI_Curtain> self(this);
  co_await RunHere(Fade_10_Process(removeTime, removeCompleteTime, std::move(onRemove)));
  if (!self) co_return;
  co_await RunHere(Fade_01_Process(visibleTime, visibleCompleteTime, std::move(onVisible)));
}

// Runs on the curtain itself; an opener that wants to wait for the end runs the Process routine
// instead.
void UI_Curtain::Fade_01(float time, float completeTime, Callback onProcess) {
  StartCoroutine(Fade_01_Process(time, completeTime, std::move(onProcess)));
}

void UI_Curtain::Fade_10(float time, float completeTime, Callback onProcess) {
  StartCoroutine(Fade_10_Process(time, completeTime, std::move(onProcess)));
}

void UI_Curtain::Fade_010(float visibleTime, float visibleCompleteTime, Callback onVisible, float removeTime,
                          float removeCompleteTime, Callback onRemove) {
  StartCoroutine(Fade_010_Process(visibleTime, visibleCompleteTime, std::move(onVisible), removeTime,
                                  removeCompleteTime, std::move(onRemove)));
}

void UI_Curtain::Fade_101(float removeTime, float removeCompleteTime, Callback onRemove, float visibleTime,
                          float visibleCompleteTime, Callback onVisible) {
  StartCoroutine(Fade_101_Process(removeTime, removeCompleteTime, std::move(onRemove), visibleTime,
                                  visibleCompleteTime, std::move(onVisible)));
}
