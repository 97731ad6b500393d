// A target for completion messages sent by name.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class Callback : public engine::Component {
 public:
  template <class F>
  static void Declare(F& f) {
    f.method("OniTweenComlete", &Callback::OniTweenComlete);
  }
  void OniTweenComlete();
};
