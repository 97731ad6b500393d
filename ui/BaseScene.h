// Base of a scene component that takes the back key when the box stack is empty.
#pragma once
#include "engine/scene/Component.h"

class BaseScene : public engine::Component {
 public:
  virtual void OnEscapeWhenStackBoxEmpty() = 0;
};
