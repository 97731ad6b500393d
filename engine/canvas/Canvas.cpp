/*
 * Sizes root canvases to the screen, lays out the rectangles under them and decides the order in
 * which canvases draw. Enabling a canvas gives it a shown stamp and puts it in the registry, which
 * both the layout pass and the sorting walk. Of is the base of the hierarchy questions: root and
 * sorting canvases are found by calling it again and again from the parent upward.
 */
#include "engine/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/CanvasLayer.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/SortingLayer.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenUI.h"
#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(Canvas);

const std::vector<Canvas*>& Canvas::allCanvases() { return Registry::list(); }

void Canvas::set_sortingLayerName(const std::string& name) {
  sortingLayerName_ = SortingLayer::IDToName(SortingLayer::NameToID(name));
}

int Canvas::sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName_); }

void Canvas::set_sortingLayerID(int id) {
  // An ID that is not a known layer falls back to the default layer.
  sortingLayerName_ = SortingLayer::IsValid(id) ? SortingLayer::IDToName(id) : "Default";
}

// The walk includes t itself, so callers looking for a canvas above pass the parent. Disabled
// canvases and inactive objects are skipped, not treated as the end.
Canvas* Canvas::Of(const Transform* t) {
  for (; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) continue;
    if (auto* c = go->GetComponent<Canvas>(); c && c->enabled()) return c;
  }
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  Transform* p = transform()->parent();
  return !p || !Of(p);
}

Canvas* Canvas::rootCanvas() {
  // Of cannot give null in this loop, because isRootCanvas is false only when Of finds a canvas
  // above.
  Canvas* c = this;
  while (!c->isRootCanvas()) c = Of(c->transform()->parent());
  return c;
}

Canvas* Canvas::sortingCanvas() {
  Canvas* c = this;
  while (!c->overrideSorting && !c->isRootCanvas()) c = Of(c->transform()->parent());
  return c;
}

namespace {
// Camera canvases draw with their camera, before the overlay canvases.
float CameraRank(const Canvas& c) {
  // The huge rank puts other canvases after any ordinary camera depth. A camera canvas without a
  // camera ranks as depth 0.
  if (c.renderMode != RenderMode::ScreenSpaceCamera) return 1e30f;
  Camera* cam = c.worldCamera.get();
  return cam ? cam->depth : 0.0f;
}
}  // namespace

bool Canvas::inModalBand() const {
  if (modal) return true;
  Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  return root && root->modal;
}

bool Canvas::DrawsBefore(const Canvas& o) const {
  bool ma = inModalBand(), mb = o.inModalBand();
  // When just one of the two is modal, this one draws first exactly when the other is the modal
  // one.
  if (ma != mb) return mb;
  float ra = CameraRank(*this), rb = CameraRank(o);
  if (ra != rb) return ra < rb;
  int la = SortingLayer::GetLayerValueFromID(sortingLayerID());
  int lb = SortingLayer::GetLayerValueFromID(o.sortingLayerID());
  if (la != lb) return la < lb;
  if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
  // Farther camera canvases draw first.
  if (renderMode == RenderMode::ScreenSpaceCamera && planeDistance != o.planeDistance)
    return planeDistance > o.planeDistance;
  // The shown stamp breaks the remaining ties, so of two equal canvases the later shown lies on
  // top.
  return sequence_ < o.sequence_;
}

bool Canvas::inStackedGroup() const {
  if (stacked) return true;
  Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  return root && root->stacked;
}

void Canvas::SortedCanvases(std::vector<Canvas*>& out) {
  out.clear();
  static std::vector<Canvas*> plain, stack;
  plain.clear();
  stack.clear();
  // Nested canvases that follow another's sorting are left out. A stacked canvas in the modal band
  // sorts with the plain ones.
  for (Canvas* c : Registry::list())
    if (c->sortingCanvas() == c) (c->inStackedGroup() && !c->inModalBand() ? stack : plain).push_back(c);
  auto before = [](const Canvas* a, const Canvas* b) { return a->DrawsBefore(*b); };
  std::sort(plain.begin(), plain.end(), before);
  if (stack.empty()) {
    out.swap(plain);
    return;
  }
  std::sort(stack.begin(), stack.end(), before);
  // Each box goes right above the highest canvas shown before it (and above
  // the boxes under it), below the modal band: it covers what it was opened
  // over, and a canvas shown later covers it where that canvas sorts higher.
  size_t modalFrom = 0;
  while (modalFrom < plain.size() && !plain[modalFrom]->inModalBand()) ++modalFrom;
  // p counts the plain canvases already written, and floor keeps a box from going below the one
  // before it. With plain canvases A (stamp 1) and B (stamp 3) and a box with stamp 2, at becomes
  // 1 and the order is A, box, B.
  size_t p = 0, floor = 0;
  for (Canvas* box : stack) {
    size_t at = floor;
    for (size_t i = 0; i < modalFrom; ++i)
      if (plain[i]->shownSequence() < box->shownSequence()) at = std::max(at, i + 1);
    for (; p < at; ++p) out.push_back(plain[p]);
    out.push_back(box);
    floor = at;
  }
  while (p < plain.size()) out.push_back(plain[p++]);
}

void Canvas::FitScreen() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || !isRootCanvas()) return;
  int sw = Screen::width(), sh = Screen::height();
  auto* scaler = GetComponent<CanvasScaler>();
  float k = scaler && scaler->enabled() ? scaler->ScaleFor(sw, sh) : 1.0f;
  float w = static_cast<float>(sw), h = static_cast<float>(sh);
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->pivot = {0.5f, 0.5f};
  // Size times scale must cover the screen: at 1920 by 1080 with k = 2 the rectangle is 960 by
  // 540, drawn at scale 2.
  rt->sizeDelta = {w / k, h / k};
  Transform* t = transform();
  // World positions under a root canvas are screen pixels, wherever it hangs.
  Vector3 want{w * 0.5f, h * 0.5f, 0};
  if (!(t->position() == want)) t->set_position(want);
  // Scale and rotation too are the screen's, not those of a parent (a
  // widget root's units, a turned holder).
  Vector3 scale{k, k, k};
  if (const Transform* parent = t->parent()) {
    Vector3 p = parent->lossyScale();
    // Dividing by the parent's scale cancels it: under a parent of 0.01 with k = 1 the local scale
    // is 100. An axis scaled to 0 uses k, which avoids a division by zero.
    scale = {p.x != 0 ? k / p.x : k, p.y != 0 ? k / p.y : k, p.z != 0 ? k / p.z : k};
  }
  if (!(t->localScale() == scale)) t->set_localScale(scale);
  // A quaternion and its negative are the same rotation, so w near 1 or -1 both count as
  // unrotated.
  if (std::fabs(t->rotation().w) < 1 - 1e-6f) t->set_rotation(Quaternion::identity());
}

void Canvas::UpdateLayouts() {
  static std::vector<Transform*> stack;
  for (Canvas* c : Registry::list()) {
    if (!c->isRootCanvas()) continue;
    c->FitScreen();
    stack.clear();
    for (Transform* ch : c->transform()->children()) stack.push_back(ch);
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      GameObject* go = t->gameObject();
      // Skipping here drops the whole subtree, since children are pushed only after their parent
      // is laid out.
      if (go->destroyed() || !go->activeInHierarchy()) continue;
      if (auto* rt = go->GetComponent<RectTransform>()) rt->Relayout();
      for (Transform* ch : t->children()) stack.push_back(ch);
    }
  }
}

void Canvas::Awake() {
  // The declared field writes the member directly, so a loaded name passes through the setter
  // here.
  set_sortingLayerName(sortingLayerName_);
  FitScreen();
}

void Canvas::OnEnable() {
  // The pass covers every registered canvas, so one handler serves them all.
  World::AddHandlerOnce(World::Get().frameStartHandlers, &UpdateLayouts);
  MarkShown();
  Registry::Add(this);
  CanvasLayer::Get().AddCanvas();
  FitScreen();
}

void Canvas::MarkShown() { sequence_ = ScreenUI::NextShown(); }

void Canvas::OnDisable() {
  Registry::Remove(this);
  CanvasLayer::Get().RemoveCanvas();
}

}  // namespace engine
