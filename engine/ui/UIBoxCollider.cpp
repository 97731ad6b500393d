/*
 * Keeps the enabled touch boxes in a shared registry, tests rays against them and gives the depth
 * by which overlapping boxes are ranked. The ray test works in the box's local space, so a rotated
 * or scaled object needs no special case.
 */
#include "engine/ui/UIBoxCollider.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIProjection.h"
#include "engine/ui/UIWidget.h"

namespace engine {

REGISTER_COMPONENT(UIBoxCollider);

const std::vector<UIBoxCollider*>& UIBoxCollider::list() { return Registry::list(); }
void UIBoxCollider::OnEnable() { Registry::Add(this); }
void UIBoxCollider::OnDisable() { Registry::Remove(this); }

bool UIBoxCollider::Raycast(const Vector3& origin, const Vector3& direction, Vector3& hit) const {
  glm::mat4 world = UIProjection::LocalToWorld(transform());
  glm::mat4 inv = glm::inverse(world);
  glm::vec4 o = inv * glm::vec4(origin.x, origin.y, origin.z, 1);
  // The w of 0 keeps the object's translation out of the direction.
  glm::vec4 d = inv * glm::vec4(direction.x, direction.y, direction.z, 0);
  // A ray parallel to the box's plane never crosses it, and dividing by d.z would blow up.
  if (std::fabs(d.z) < 1e-12f) return false;
  float t = (center.z - o.z) / d.z;
  float x = o.x + t * d.x, y = o.y + t * d.y;
  // Half the size lies on either side of the centre, edges included: a width of 100 accepts x up
  // to 50 away. The sign of the size does not matter.
  if (std::fabs(x - center.x) > std::fabs(size.x) * 0.5f || std::fabs(y - center.y) > std::fabs(size.y) * 0.5f)
    return false;
  glm::vec4 w = world * glm::vec4(x, y, center.z, 1);
  hit = {w.x, w.y, w.z};
  return true;
}

namespace {
// The deepest widget depth at or below t (INT_MIN when none); walked without a list.
int DeepestWidget(const Transform* t) {
  int best = INT_MIN;
  if (auto* w = t->gameObject()->GetComponent<UIWidget>()) best = w->depth();
  // An inactive child is skipped together with everything below it.
  for (const Transform* child : t->children())
    if (child->gameObject()->activeSelf()) best = std::max(best, DeepestWidget(child));
  return best;
}
}  // namespace

int UIBoxCollider::widgetDepth() const {
  if (auto* w = GetComponent<UIWidget>()) return w->depth();
  return DeepestWidget(transform());
}

}  // namespace engine
