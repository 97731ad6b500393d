// The widget toolkit's touch handling, on the camera of a UI root. The
// shared pointer path of both UI systems (ScreenUI) routes every finger and
// the mouse pointer each frame: a widget touch goes to the topmost enabled
// touch area under it, ranked by camera
// depth, then panel depth, then widget depth, and only where the panels
// above the area show it. Press, release, click, drag and hover reach every
// component of the touched object that is a UIEventReceiver.
#pragma once
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class Transform;

class UICamera : public Component, public PointerReceiver {
 public:
  // The touch and the camera of the event being delivered (null outside one).
  static inline const PointerEvent* currentTouch = nullptr;
  static inline UICamera* current = nullptr;

  Camera* cachedCamera() const { return GetComponent<Camera>(); }
  // The world point under a pixel on the plane of an object (its local z = 0).
  bool ScreenToPlane(const Vector2& screen, const Transform* plane, Vector3& world) const;
  // The UI camera whose root holds the object, or null.
  static UICamera* FindFor(const GameObject* go);
  static const std::vector<UICamera*>& list();
  // The pointer router of both UI systems.
  static PointerRouter& router();

  void OnEnable() override;
  void OnDisable() override;

  GameObject* HitTest(const Vector2& screen) override;
  void OnPointerPress(GameObject* target, bool pressed, const PointerEvent& e) override;
  void OnPointerClick(GameObject* target, const PointerEvent& e) override;
  void OnPointerDragStart(GameObject* target, const PointerEvent& e) override;
  void OnPointerDrag(GameObject* target, const PointerEvent& e) override;
  void OnPointerDragEnd(GameObject* target, const PointerEvent& e) override;
  void OnPointerHover(GameObject* target, bool over, const PointerEvent& e) override;
  void OnPointerScroll(GameObject* target, const Vector2& notches) override;

  template <class F>
  static void Declare(F&) {}

 private:
  using Registry = InstanceRegistry<UICamera>;
  template <class Fn>
  void Deliver(GameObject* target, const PointerEvent& e, Fn fn);
  std::vector<Component*> receivers_;
};

}  // namespace engine
