// A staged part that slides its rectangle between a hidden and a shown
// anchored position at constant speed, straight or past the end and back.
#pragma once
#include "engine/canvas/RectTransform.h"
#include "engine/math/Vector.h"
#include "ui/MenuItem.h"

namespace Vantry::UI::MenuAnim {

class ItemMove : public MenuItem {
 public:
  enum class MoveType { None = 0, PingPong = 1 };

  engine::Vector2 hidePos;
  float hideTime = 0.3f;
  MoveType hideType = MoveType::None;
  float hideForcePingPong = 0;
  engine::Vector2 showPos;
  float showTime = 0.3f;
  MoveType showType = MoveType::None;
  float showForcePingPong = 0;
  engine::Ref<engine::RectTransform> thisRectTF;

  template <class F>
  static void Declare(F& f) {
    f.field("isShow", &ItemMove::isShow).field("hidePos", &ItemMove::hidePos).field("hideTime", &ItemMove::hideTime);
    f.field("hideType", &ItemMove::hideType).field("hideForcePingPong", &ItemMove::hideForcePingPong);
    f.field("showPos", &ItemMove::showPos).field("showTime", &ItemMove::showTime);
    f.field("showType", &ItemMove::showType).field("showForcePingPong", &ItemMove::showForcePingPong);
  }

  engine::Vector2 HidePos() const { return hidePos; }
  void set_HidePos(const engine::Vector2& p) { hidePos = p; }
  engine::Vector2 ShowPos() const { return showPos; }
  void set_ShowPos(const engine::Vector2& p) { showPos = p; }

  void Set_Show() override;
  void Set_Hide() override;

 private:
  engine::RectTransform* Rect();
  engine::Routine Change(bool target, float delay, bool unScaleTime) override;
  // Moves towards `to` at `speed` until it is there; false when a newer routine took over.
  static engine::Routine MoveTo(engine::Ref<ItemMove> self, bool target, engine::Vector2 to, float speed,
                                bool unScaleTime, bool* overtaken);
};

}  // namespace Vantry::UI::MenuAnim
