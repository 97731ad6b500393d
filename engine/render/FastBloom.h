// A camera effect: what is brighter than the threshold glows over its
// surroundings. Drawn at a quarter of the view's size (a bright pass and
// two blur passes), so it stays cheap on a software rasteriser; headless
// runs keep the switch and draw nothing.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class FastBloom : public Component {
 public:
  float threshold = 0.7f;  // brightness (0..1 per channel) above which a pixel glows
  float intensity = 0.6f;  // how strongly the glow is added

  template <class F>
  static void Declare(F& f) {
    f.field("threshold", &FastBloom::threshold).field("intensity", &FastBloom::intensity);
  }
};

}  // namespace engine
