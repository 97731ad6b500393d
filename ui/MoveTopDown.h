// Bobs its own rectangle up and down by 10 units, half a second each way,
// for as long as it is enabled.
#pragma once
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class MoveTopDown : public engine::Component {
 public:
  static constexpr float DISTANCE = 10;
  static constexpr float HALF_TIME = 0.5f;

  void OnEnable() override;
  void OnDisable() override;

  // Starts the endless bob on a rectangle; killing its transform's tweens stops it.
  static void Bob(engine::RectTransform* rect);
};
