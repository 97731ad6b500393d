// Pushes the top edge of its panel below the screen's top inset (a notch)
// when it wakes.
#pragma once
#include "engine/canvas/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class SafeAreaTop : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> _rectTransform;
  void Awake() override;
};
