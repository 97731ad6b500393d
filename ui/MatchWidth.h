// Sets the orthographic size of the camera it sits on so that an authored
// scene width fills a 1080 by 2340 portrait frame.
#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class MatchWidth : public engine::Component {
 public:
  static constexpr float FRAME_WIDTH = 1080;
  static constexpr float FRAME_HEIGHT = 2340;
  float sceneWidth = 10;
  engine::Ref<engine::Camera> _camera;

  template <class F>
  static void Declare(F& f) {
    f.field("sceneWidth", &MatchWidth::sceneWidth);
  }
  void Start() override;
};
