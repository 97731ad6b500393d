// The editor's capture of the minimap pictures: only its authored settings
// remain; the capture is not part of the program.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MaterialAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"

class MiniMapCaptruePreshot : public engine::Component {
 public:
  std::vector<std::string> targets;  // the minimap textures, by content path
  engine::Ref<engine::Transform> miniMapCaptureModel;
  engine::Ref<engine::MaterialAsset> miniMapCaptrueMaterial;
  std::string savePath;

  template <class F>
  static void Declare(F& f) {
    f.field("targets", &MiniMapCaptruePreshot::targets);
    f.field("miniMapCaptureModel", &MiniMapCaptruePreshot::miniMapCaptureModel);
    f.field("miniMapCaptrueMaterial", &MiniMapCaptruePreshot::miniMapCaptrueMaterial);
    f.field("savePath", &MiniMapCaptruePreshot::savePath);
  }
};
