// Bobs a child of a feature button up and down while enabled, and shows or
// hides the button's outline when its template's button events ask.
#pragma once
#include "engine/canvas/Image.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

class AnimButtonFeatureBox : public engine::Component {
 public:
  engine::Ref<engine::GameObject> outLine;
  engine::Ref<engine::GameObject> ogMove;
  engine::Ref<engine::Image> outLineBtn;

  template <class F>
  static void Declare(F& f) {
    f.field("outLine", &AnimButtonFeatureBox::outLine).field("ogMove", &AnimButtonFeatureBox::ogMove);
    f.field("outLineBtn", &AnimButtonFeatureBox::outLineBtn);
    f.method("OnOutLine", &AnimButtonFeatureBox::OnOutLine).method("OffOutLine", &AnimButtonFeatureBox::OffOutLine);
  }

  void OnOutLine();
  void OffOutLine();
  void OnEnable() override;
  void OnDisable() override;
};
