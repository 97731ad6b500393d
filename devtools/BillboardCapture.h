// The editor's capture of billboard pictures: only its authored settings
// remain; the capture is not part of the program.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

class BillboardCapture : public engine::Component {
 public:
  static inline const std::string RESOURCE_PATH = "Billboard Manager/Resources/";

  engine::Ref<engine::Camera> camera;
  int imageWidth = 512;
  int imageHeight = 512;
  std::vector<engine::Ref<engine::GameObject>> targets;

  template <class F>
  static void Declare(F& f) {
    f.field("camera", &BillboardCapture::camera).field("imageWidth", &BillboardCapture::imageWidth);
    f.field("imageHeight", &BillboardCapture::imageHeight).field("targets", &BillboardCapture::targets);
  }
};
