// The settings the widget organiser runs with on a panel of the scene.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class UIToolkitDepthManager : public engine::Component {
 public:
  float beginZ = 0;
  float zStep = 1;
  int beginDepth = 0;
  bool alwaysTopUILabel = true;

  template <class F>
  static void Declare(F& f) {
    f.field("beginZ", &UIToolkitDepthManager::beginZ).field("zStep", &UIToolkitDepthManager::zStep);
    f.field("beginDepth", &UIToolkitDepthManager::beginDepth);
    f.field("alwaysTopUILabel", &UIToolkitDepthManager::alwaysTopUILabel);
  }
};
