/*
 * Finds the nearest parent rect, panel and root in one walk up the transforms, caches them, and
 * multiplies alpha down that parent chain.
 */
#include "engine/ui/UIRect.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProjection.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void UIRect::Resolve() {
  // The cache holds until a widget or panel comes or goes anywhere, or the transform parent stamp
  // moves.
  if (resolvedStamp_ == stamp_ && resolvedParents_ == Transform::parentStamp()) return;
  resolvedStamp_ = stamp_;
  resolvedParents_ = Transform::parentStamp();
  parent_ = nullptr;
  panel_ = nullptr;
  root_ = nullptr;
  for (Transform* t = transform(); t; t = t->parent()) {
    GameObject* go = t->gameObject();
    bool self = t == transform();
    if (!self && !parent_) {
      // A widget wins over a panel on the same ancestor.
      if (UIRect* r = go->GetComponent<UIWidget>()) parent_ = r;
      else if (UIRect* p = go->GetComponent<UIPanel>()) parent_ = p;
    }
    if (!panel_ && (!self || panelOnOwnObject()))
      if (UIPanel* p = go->GetComponent<UIPanel>()) panel_ = p;
    if (!root_)
      if (UIRoot* r = go->GetComponent<UIRoot>()) root_ = r;
    if (parent_ && panel_ && root_) break;
  }
}

UIRect* UIRect::parentRect() {
  Resolve();
  return parent_.get();
}

UIPanel* UIRect::panel() {
  Resolve();
  return panel_.get();
}

UIRoot* UIRect::root() {
  Resolve();
  return root_.get();
}

float UIRect::finalAlpha() {
  // The product is reused until pass_ changes, so widgets under one parent work out its alpha once
  // per pass.
  if (alphaPass_ == pass_) return finalAlpha_;
  UIRect* p = parentRect();
  float a = alpha() * (p ? p->finalAlpha() : 1.0f);
  finalAlpha_ = a;
  alphaPass_ = pass_;
  return a;
}

glm::mat4 UIRect::localToWorld() const { return UIProjection::LocalToWorld(transform()); }

}  // namespace engine
