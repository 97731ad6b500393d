// The editor's picture capture of helmets for the shop: only its authored
// settings remain; the capture is not part of the program.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

class HelmetCaptruePreshot : public engine::Component {
 public:
  bool resources = true;
  std::vector<engine::Ref<engine::GameObject>> targets;
  std::string savePath;

  template <class F>
  static void Declare(F& f) {
    f.field("resources", &HelmetCaptruePreshot::resources).field("targets", &HelmetCaptruePreshot::targets);
    f.field("savePath", &HelmetCaptruePreshot::savePath);
  }
};
