/*
 * Finds the object under a screen point and hands pointer events to the receivers on it. HitTest
 * searches the boxes of every registered UICamera, not just this one's, and offers each hit with
 * its depths so that the topmost wins. The OnPointer methods all go through Deliver, which sets
 * current and currentTouch for the length of the calls. Enabling and disabling keep the registry
 * up to date.
 */
#include "engine/ui/UICamera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/ScreenUI.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProjection.h"
#include "engine/ui/UIRoot.h"

namespace engine {

REGISTER_COMPONENT(UICamera);

const std::vector<UICamera*>& UICamera::list() { return Registry::list(); }

PointerRouter& UICamera::router() { return ScreenUI::Get().router(); }

void UICamera::OnEnable() { Registry::Add(this); }

void UICamera::OnDisable() { Registry::Remove(this); }


// Matches the camera of the nearest root at or above the object; null when there is no root, the
// root has no camera, or no enabled UICamera shares it.
UICamera* UICamera::FindFor(const GameObject* go) {
  UIRoot* root = go ? go->GetComponentInParent<UIRoot>() : nullptr;
  Camera* cam = root ? root->camera() : nullptr;
  for (UICamera* c : Registry::list())
    if (c->cachedCamera() == cam && cam) return c;
  return nullptr;
}

// Takes the screen ray into the plane's local space, finds where z is 0 there and brings that
// point back to world space. Returns false, leaving world untouched, without a camera or plane or
// when the ray runs parallel to it.
bool UICamera::ScreenToPlane(const Vector2& screen, const Transform* plane, Vector3& world) const {
  Camera* cam = cachedCamera();
  if (!cam || !plane) return false;
  UIProjection proj(*cam);
  glm::vec3 o, d;
  proj.ScreenRay(screen, o, d);
  glm::mat4 m = UIProjection::LocalToWorld(plane);
  glm::mat4 inv = glm::inverse(m);
  glm::vec4 lo = inv * glm::vec4(o, 1), ld = inv * glm::vec4(d, 0);
  if (std::fabs(ld.z) < 1e-12f) return false;
  // Solves lo.z + t * ld.z = 0: a start at z 10 with a direction of z -2 gives t 5.
  float t = -lo.z / ld.z;
  glm::vec4 w = m * glm::vec4(lo.x + t * ld.x, lo.y + t * ld.y, 0, 1);
  world = {w.x, w.y, w.z};
  return true;
}

GameObject* UICamera::HitTest(const Vector2& screen) {
  TopmostHit best;
  for (UICamera* uc : Registry::list()) {
    Camera* cam = uc->cachedCamera();
    // A camera takes part only while it is active and the point lies within its own part of the
    // screen.
    if (!cam || !cam->isActiveAndEnabled() || !cam->pixelRect().Contains(screen)) continue;
    UIProjection proj(*cam);
    glm::vec3 o, d;
    proj.ScreenRay(screen, o, d);
    // Floor rounds down for negative depths too: -0.5 becomes -1, where a plain cast would give 0.
    int cameraDepth = static_cast<int>(std::floor(cam->depth));
    for (UIBoxCollider* c : UIBoxCollider::list()) {
      if (!c->isActiveAndEnabled()) continue;
      UIRoot* root = c->GetComponentInParent<UIRoot>();
      // Each box is tested only with the camera of its own root; another camera's ray would hit it
      // in the wrong place.
      if (!root || root->camera() != cam) continue;
      Vector3 hit;
      if (!c->Raycast({o.x, o.y, o.z}, {d.x, d.y, d.z}, hit)) continue;
      UIPanel* panel = c->GetComponentInParent<UIPanel>();
      // A point the panel does not show cannot be touched, even though the box reaches there.
      if (panel && !panel->IsVisible(hit)) continue;
      // A box outside any panel gets the lowest possible panel depth.
      best.Offer(c->gameObject(), {cameraDepth, panel ? panel->depth() : INT_MIN, c->widgetDepth()});
    }
  }
  return best.target();
}

// Calls fn on each enabled receiver of the target. The event is held by pointer, so currentTouch
// must not be kept after the call.
template <class Fn>
void UICamera::Deliver(GameObject* target, const PointerEvent& e, Fn fn) {
  if (!target || target->destroyed()) return;
  // Copied first: a receiver may add components to the object (a colour tween).
  receivers_.clear();
  for (auto& c : target->components())
    if (!c->destroyed() && dynamic_cast<UIEventReceiver*>(c.get())) receivers_.push_back(c.get());
  const PointerEvent* outerTouch = currentTouch;
  UICamera* outerCamera = current;
  currentTouch = &e;
  current = this;
  for (size_t i = 0; i < receivers_.size(); ++i) {
    Component* c = receivers_[i];
    // Checked again here because an earlier receiver may have destroyed or disabled this one.
    if (c->destroyed() || !c->enabled()) continue;
    // The list holds only components that passed this same cast, so it cannot yield null.
    fn(*dynamic_cast<UIEventReceiver*>(c));
  }
  currentTouch = outerTouch;
  current = outerCamera;
}

void UICamera::OnPointerPress(GameObject* target, bool pressed, const PointerEvent& e) {
  Deliver(target, e, [pressed](UIEventReceiver& r) { r.OnPress(pressed); });
}
void UICamera::OnPointerClick(GameObject* target, const PointerEvent& e) {
  Deliver(target, e, [](UIEventReceiver& r) { r.OnClick(); });
}
void UICamera::OnPointerDragStart(GameObject* target, const PointerEvent& e) {
  Deliver(target, e, [](UIEventReceiver& r) { r.OnDragStart(); });
}
void UICamera::OnPointerDrag(GameObject* target, const PointerEvent& e) {
  Deliver(target, e, [&e](UIEventReceiver& r) { r.OnDrag(e.delta); });
}
void UICamera::OnPointerDragEnd(GameObject* target, const PointerEvent& e) {
  Deliver(target, e, [](UIEventReceiver& r) { r.OnDragEnd(); });
}
void UICamera::OnPointerHover(GameObject* target, bool over, const PointerEvent& e) {
  Deliver(target, e, [over](UIEventReceiver& r) { r.OnHover(over); });
}
// Scrolling arrives without a pointer event, so one is made up at the mouse position with id -1.
// Only the vertical notches are passed on.
void UICamera::OnPointerScroll(GameObject* target, const Vector2& notches) {
  PointerEvent e;
  e.pointerId = -1;
  e.position = Input::mousePosition();
  Deliver(target, e, [&notches](UIEventReceiver& r) { r.OnScroll(notches.y); });
}

}  // namespace engine
