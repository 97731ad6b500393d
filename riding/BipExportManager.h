// The settings of the authoring tool that bakes animation clips into
// captured motions: the skeleton, the clips and the number of frames.
#pragma once
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"

class BipExportManager : public engine::Component {
 public:
  engine::Ref<engine::Transform> bipRoot;
  std::string bipSceneObjectFirstWord = "Bip";
  engine::Ref<engine::AnimationClip> baseAnimationClip;
  engine::Ref<engine::AnimationClip> captureAnimationClip;
  int captureFrameCount = 30;

  template <class F>
  static void Declare(F& f) {
    f.field("bipRoot", &BipExportManager::bipRoot);
    f.field("bipSceneObjectFirstWord", &BipExportManager::bipSceneObjectFirstWord);
    f.field("baseAnimationClip", &BipExportManager::baseAnimationClip);
    f.field("captureAnimationClip", &BipExportManager::captureAnimationClip);
    f.field("captureFrameCount", &BipExportManager::captureFrameCount);
  }
};
