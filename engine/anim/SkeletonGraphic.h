// A 2D skeletal animation drawn on the canvas: each slot's picture is a quad
// placed by its bone, tinted by the graphic's colour, the skeleton's colour
// and the slot's colour. One skeleton unit is one canvas unit, with the
// skeleton's origin at the object's pivot. Animations advance with the
// scaled frame time each frame.
#pragma once
#include <memory>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/Ref.h"

namespace engine {

class SkeletonGraphic : public Graphic {
 public:
  Ref<SkeletonData> skeletonDataAsset;
  std::string initialSkinName;
  std::string startingAnimation;
  bool startingLoop = false;
  float timeScale = 1;
  bool freeze = false;

  template <class F>
  static void Declare(F& f) {
    Graphic::Declare(f);
    f.field("skeletonDataAsset", &SkeletonGraphic::skeletonDataAsset);
    f.field("initialSkinName", &SkeletonGraphic::initialSkinName);
    f.field("startingAnimation", &SkeletonGraphic::startingAnimation);
    f.field("startingLoop", &SkeletonGraphic::startingLoop).field("timeScale", &SkeletonGraphic::timeScale);
    f.field("freeze", &SkeletonGraphic::freeze);
  }

  // Builds the skeleton and its animation state from the data; with
  // overwrite an existing one is built again (tracks and skin are dropped).
  void Initialize(bool overwrite);
  bool IsValid() const { return skeleton_ != nullptr; }
  Skeleton* skeleton() const { return skeleton_.get(); }
  SkeletonAnimationState* AnimationState() const { return state_.get(); }
  // Skins made at run time (combined skins) live with the widget.
  Skin* MakeSkin(const std::string& name);

  void Awake() override;
  void Update() override;
  void BuildQuads(std::vector<CanvasQuad>& out) const override;

 private:
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<SkeletonAnimationState> state_;
  std::vector<std::unique_ptr<Skin>> ownSkins_;
};

}  // namespace engine
