// The shop's sliding list panels and their tab records: a panel moves
// between its shown place and a hidden one by clamped linear interpolation
// on the game clock, and is switched off once it has slid out. The garage
// and the race menu use the same records.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "ui/UIScrollViewHelper.h"

class ShopInside {
 public:
  engine::Ref<engine::Transform> transform;
  engine::Ref<UIScrollViewHelper> uiScrollViewHelper;
  engine::Vector3 hidePositionOffset;

  // The current place becomes the shown one; the hidden one is offset from it.
  void Initialize(bool show);
  bool show() const { return _show; }
  void set_show(bool on);
  bool visible() const { return _visible; }
  // The frame step: t = game-clock step / the fade time, clamped to 0..1.
  void Update();
  // Lands at the target at once.
  void EndUpdate();
  const engine::Vector3& targetPosition() const { return _targetPosition; }

  template <class F>
  static void Declare(F& f) {
    f.field("transform", &ShopInside::transform).field("uiScrollViewHelper", &ShopInside::uiScrollViewHelper);
    f.field("hidePositionOffset", &ShopInside::hidePositionOffset);
  }

 private:
  void Land();
  bool _show = false, _visible = false;
  engine::Vector3 _showPosition, _hidePosition, _targetPosition;
};

// One tab of the shop: its toggle, its new-product badge and its label.
class ShopBottom {
 public:
  engine::Ref<engine::Transform> transform;
  engine::Ref<engine::UIToggle> uiToggle;
  engine::Ref<engine::GameObject> newBadge;
  engine::Ref<engine::UILabel> label;
  engine::Vector3 hidePositionOffset;

  template <class F>
  static void Declare(F& f) {
    f.field("transform", &ShopBottom::transform).field("uiToggle", &ShopBottom::uiToggle);
    f.field("newBadge", &ShopBottom::newBadge).field("label", &ShopBottom::label);
    f.field("hidePositionOffset", &ShopBottom::hidePositionOffset);
  }
};

// A showroom camera preset of the shop; applying one changes nothing.
class ShopCameraEffect {
 public:
  float cameraFieldOfView = 30;
  engine::Vector3 cameraBasePosition, cameraBaseRotation;
  float cameraBeginRotationAngle = 45;
  engine::Vector3 cameratouchZoomPositionOffset{-0.215f, 0, 0};
  engine::Vector3 touchRotationAreaX{0.812f, -0.008f, 1.3f};
  void Update() {}

  template <class F>
  static void Declare(F& f) {
    f.field("cameraFieldOfView", &ShopCameraEffect::cameraFieldOfView);
    f.field("cameraBasePosition", &ShopCameraEffect::cameraBasePosition);
    f.field("cameraBaseRotation", &ShopCameraEffect::cameraBaseRotation);
    f.field("cameraBeginRotationAngle", &ShopCameraEffect::cameraBeginRotationAngle);
    f.field("cameratouchZoomPositionOffset", &ShopCameraEffect::cameratouchZoomPositionOffset);
    f.field("touchRotationAreaX", &ShopCameraEffect::touchRotationAreaX);
  }
};
