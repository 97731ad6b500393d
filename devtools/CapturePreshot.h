// The authored settings that the editor's picture captures of helmets,
// motorbikes and suits share; the capture is not part of the program.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

template <class T>
class CapturePreshot : public engine::Component {
 public:
  bool resources = true;
  std::vector<engine::Ref<engine::GameObject>> targets;
  std::string savePath;

  template <class F>
  static void Declare(F& f) {
    f.field("resources", &CapturePreshot::resources).field("targets", &CapturePreshot::targets);
    f.field("savePath", &CapturePreshot::savePath);
  }
};
