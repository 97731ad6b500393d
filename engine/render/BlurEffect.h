// A camera effect: a motion blur that lays each new picture over the last
// one shown, so fast movement smears. One blend pass per frame.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class BlurEffect : public Component {
 public:
  float blurAmount = 0.5f;  // share of the last picture kept, 0..0.95

  template <class F>
  static void Declare(F& f) {
    f.field("blurAmount", &BlurEffect::blurAmount);
  }
};

}  // namespace engine
