// Hides its object, or returns it to its object pool, a set time of scaled
// game time after each enabling.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class DisableMe : public engine::Component {
 public:
  bool isPool = false;
  float time = 1;

  template <class F>
  static void Declare(F& f) {
    f.field("isPool", &DisableMe::isPool).field("time", &DisableMe::time);
  }

  void OnEnable() override;
  void OnDestroy() override;
};
