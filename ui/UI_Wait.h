// The busy screen: a progress indicator over a dimmed, touch-blocking view,
// closed by its opener or after a given time.
#pragma once
#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/UISprite.h"
#include "ui/UI.h"

class UI_Wait : public UI {
 public:
  static constexpr float UPDATE_TIME = 0.1f;
  static constexpr int CIRCLE_COUNT = 12;
  // Greys from white to faint for a circle spinner (not animated).
  static const std::array<engine::Color, CIRCLE_COUNT> CIRCLE_COLORS;

  engine::Ref<engine::GameObject> UI_androidProgressbar;
  engine::Ref<engine::UISprite> UI_circle;
  std::vector<engine::Ref<engine::UISprite>> UI_circles;

  // autoCloseTime 0 keeps it until the opener closes it.
  static UI_Wait* Show(engine::Component* parent, float autoCloseTime);
  void OnBack() { Close(); }
  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI::Declare(f);
    f.field("UI_androidProgressbar", &UI_Wait::UI_androidProgressbar);
    f.field("UI_circle", &UI_Wait::UI_circle);
    f.field("UI_circles", &UI_Wait::UI_circles);
    f.method("OnBack", &UI_Wait::OnBack);
  }
};
