/*
 * Keeps the list of enabled panels, stamps each with a sequence number that breaks ties in drawing
 * order, and answers size and visibility questions from the clip regions of a panel and those
 * above it.
 */
#include "engine/ui/UIPanel.h"

#include "engine/render/ScreenUI.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/render/Screen.h"
#include "engine/ui/UIRoot.h"

namespace engine {

REGISTER_COMPONENT(UIPanel);

const std::vector<UIPanel*>& UIPanel::list() { return Registry::list(); }

void UIPanel::OnEnable() {
  UIRect::OnEnable();
  sequence_ = ScreenUI::NextShown();
  Registry::Add(this);
  drawList.reserve(64);
}

void UIPanel::OnDisable() {
  UIRect::OnDisable();
  Registry::Remove(this);
  drawList.clear();
}

Vector2 UIPanel::GetViewSize() {
  if (hasClipping()) return {baseClipRegion.z, baseClipRegion.w};
  if (UIRoot* r = root()) return {r->activeWidth(), static_cast<float>(r->activeHeight())};
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

bool UIPanel::IsVisible(const Vector3& world) {
  for (UIPanel* p = this; p; p = p->panel()) {
    if (!p->hasClipping()) continue;
    glm::vec4 local = glm::inverse(p->localToWorld()) * glm::vec4(world.x, world.y, world.z, 1);
    Vector4 r = p->finalClipRegion();
    bool inside = std::fabs(local.x - r.x) <= r.z * 0.5f && std::fabs(local.y - r.y) <= r.w * 0.5f;
    // A clipping panel hides points that are not inside, and one that clips outside hides points
    // that are, so the point is hidden when the two flags match. Edges count as inside.
    if (inside == p->clipsOutside()) return false;
  }
  return true;
}

}  // namespace engine
