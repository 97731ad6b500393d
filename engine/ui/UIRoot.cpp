/*
 * Scales each root's virtual screen to the window and draws its panels through its camera.
 * Enabling a root registers one shared WidgetScreens with ScreenUI; the last root disabled takes
 * it out. WidgetScreens lists the panels as units, then BeginDraw opens an alpha pass and sorts
 * widgets into each panel's drawList, and DrawUnit draws one panel from that list. The lists must
 * be filled first, since a panel with an empty one draws nothing. Pointer events go the other way,
 * through WidgetScreens to a UICamera.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "engine/render/ScreenBatch.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenUI.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButtonColor.h"
#include "engine/ui/UICamera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProjection.h"
#include "engine/ui/UIWidget.h"

namespace engine {

REGISTER_COMPONENT(UIRoot);

namespace {

// A panel's clip region on the screen, in pixels.
ScreenClip RegionOnScreen(UIPanel* p, const UIProjection& proj) {
  Vector4 r = p->finalClipRegion();
  glm::mat4 m = proj.viewProj * p->localToWorld();
  // Takes the bounding box of the four projected corners, so a rotated panel gets the upright
  // rectangle around its region.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int corner = 0; corner < 4; ++corner) {
    float lx = r.x + ((corner & 1) ? 0.5f : -0.5f) * r.z;
    float ly = r.y + ((corner & 2) ? 0.5f : -0.5f) * r.w;
    Vector2 s = proj.ClipToScreen(m * glm::vec4(lx, ly, 0, 1));
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  // Both edges are rounded and the size is their difference. Edges 10.4 and 20.6 give x 10 and
  // width 11; rounding the width of 10.2 by itself would lose a pixel.
  ScreenClip c{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
  c.width = static_cast<int>(std::lround(x1)) - c.x;
  c.height = static_cast<int>(std::lround(y1)) - c.y;
  return c;
}

// The clip rectangle of a panel and of the panels it sits in, in pixels,
// leaving out the regions that clip outside; false when none of them clips.
bool PanelClip(UIPanel* panel, const UIProjection& proj, ScreenClip& out) {
  bool any = false;
  for (UIPanel* p = panel; p; p = p->panel()) {
    if (!p->hasClipping() || p->clipsOutside()) continue;
    ScreenClip c = RegionOnScreen(p, proj);
    // The first region is copied because out holds nothing meaningful yet. When no region clips,
    // out is left untouched and the caller must not use it.
    out = any ? ScreenClip::Intersect(out, c) : c;
    any = true;
  }
  return any;
}

// The parts of `area` around `hole`: the bands below and above it, then
// left and right of it; empty ones have no size.
std::array<ScreenClip, 4> Around(const ScreenClip& area, const ScreenClip& hole) {
  // For an area of 100 by 100 at the origin and a hole at (30, 40) of 20 by 10, the bands are
  // 100x40, 100x50, 30x10 and 50x10. They never overlap, so nothing translucent is blended twice.
  ScreenClip h = ScreenClip::Intersect(area, hole);
  if (h.width <= 0 || h.height <= 0) return {area, ScreenClip{}, ScreenClip{}, ScreenClip{}};
  return {ScreenClip{area.x, area.y, area.width, h.y - area.y},
          ScreenClip{area.x, h.y + h.height, area.width, area.y + area.height - (h.y + h.height)},
          ScreenClip{area.x, h.y, h.x - area.x, h.height},
          ScreenClip{h.x + h.width, h.y, area.x + area.width - (h.x + h.width), h.height}};
}

}  // namespace

const std::vector<UIRoot*>& UIRoot::list() { return Registry::list(); }

float UIRoot::fitRatio() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (!(w > 0 && h > 0)) return 1;
  // A 960 by 720 window has aspect 1.333 against 1.778 for 16:9, giving 0.75. A wider window is
  // capped at 1, so it shows more width instead of growing the widgets.
  float virtualAspect = manualWidth > 0 ? static_cast<float>(manualWidth) / activeHeight() : 16.0f / 9.0f;
  return std::min(1.0f, (w / h) / virtualAspect);
}

float UIRoot::activeWidth() const {
  float h = static_cast<float>(Screen::height());
  // At 960 by 720 this is 720 * 960 / 720 / 0.75 = 1280, the full virtual width; at 1440 by 720
  // the ratio is 1 and the width 1440.
  return h > 0 ? activeHeight() * static_cast<float>(Screen::width()) / h / fitRatio()
               : static_cast<float>(activeHeight());
}

float UIRoot::pixelSizeAdjustment() const {
  return Screen::height() > 0 ? static_cast<float>(activeHeight()) / Screen::height() / fitRatio() : 1.0f;
}

Camera* UIRoot::camera() const {
  // The cached camera serves only while it is still a direct child of this root; otherwise the
  // child is looked up again by name.
  if (camera_ && camera_->transform()->parent() == transform()) return camera_.get();
  Transform* t = transform()->Find("Camera");
  camera_ = t ? t->gameObject()->GetComponent<Camera>() : nullptr;
  return camera_.get();
}

void UIRoot::UpdateScale() {
  // The camera sees two world units from bottom to top (orthographic size 1).
  float s = 2.0f / activeHeight() * fitRatio();
  Vector3 want{s, s, s};
  Vector3 now = transform()->localScale();
  // This runs on every Update, so the scale is written only when it differs.
  if (now.x != want.x || now.y != want.y || now.z != want.z) transform()->set_localScale(want);
}

namespace {
// The widget toolkit's part of the shared order: the panels of every root.
class WidgetScreens : public ScreenUISystem {
 public:
  static WidgetScreens& Get() {
    // Never deleted, so the pointer registered with ScreenUI stays valid until the process ends.
    static WidgetScreens* screens = new WidgetScreens();
    return *screens;
  }
  void CollectUnits(std::vector<ScreenUnit>& out) override {
    roots_.assign(UIRoot::list().begin(), UIRoot::list().end());
    // A stable insertion sort: a handful of roots, and no scratch buffer
    // (the standard stable sort takes one every frame).
    for (size_t i = 1; i < roots_.size(); ++i)
      for (size_t j = i; j > 0 && roots_[j]->screenOrder() < roots_[j - 1]->screenOrder(); --j)
        std::swap(roots_[j], roots_[j - 1]);
    for (UIRoot* r : roots_) {
      Camera* cam = r->camera();
      if (!cam || !cam->isActiveAndEnabled()) continue;
      // CollectPanels clears panels_ first, so one buffer serves each root in turn.
      r->CollectPanels(panels_);
      for (UIPanel* p : panels_) out.push_back({this, p, p->gameObject(), p->enableSequence()});
    }
  }
  void BeginDraw() override {
    UIRect::BeginPass();
    // The draw lists are filled for every root here, before DrawUnit reads them.
    for (UIRoot* r : UIRoot::list()) r->PrepareDraw();
  }
  void DrawUnit(const ScreenUnit& unit, ScreenBatch& batch) override {
    // The cast holds because CollectUnits stores a UIPanel* in each unit's item.
    auto* p = static_cast<UIPanel*>(unit.item);
    if (UIRoot* r = p->root()) r->DrawPanelOnScreen(*p, batch);
  }
  void EndDraw() override { UIRect::EndPass(); }
  GameObject* HitTest(const Vector2& screen, void*& unit) override {
    UICamera* first = UICamera::list().empty() ? nullptr : UICamera::list().front();
    GameObject* hit = first ? first->HitTest(screen) : nullptr;
    // Reports the panel above the hit object, the same kind of pointer that CollectUnits puts in a
    // unit's item.
    unit = hit ? hit->GetComponentInParent<UIPanel>() : nullptr;
    return hit;
  }
  bool ClickPoint(GameObject* go, Vector2& screen) override {
    auto* area = go->GetComponent<UIBoxCollider>();
    if (!area || !area->enabled()) return false;
    // A disabled button offers no click point even with its collider enabled. On each false
    // return, screen keeps its old value.
    if (auto* button = go->GetComponent<UIButtonColor>(); button && !button->isEnabled()) return false;
    UICamera* camera = UICamera::FindFor(go);
    Camera* cam = camera ? camera->cachedCamera() : nullptr;
    if (!cam) return false;
    Vector3 at = cam->WorldToScreenPoint(go->transform()->TransformPoint(area->center));
    screen = {at.x, at.y};
    return true;
  }
  PointerReceiver& receiver() override { return receiver_; }
  bool HasUnits() const override { return !UIRoot::list().empty(); }
  int screenOrder() const override {
    // The lowest order among the roots; without roots it stays INT_MAX.
    int order = INT_MAX;
    for (UIRoot* r : UIRoot::list()) order = std::min(order, r->screenOrder());
    return order;
  }

 private:
  // Hands each event to the UI camera of the target's root.
  class Forward : public ForwardingReceiver {
   public:
    GameObject* HitTest(const Vector2& screen) override {
      UICamera* c = UICamera::list().empty() ? nullptr : UICamera::list().front();
      return c ? c->HitTest(screen) : nullptr;
    }

   protected:
    PointerReceiver* For(GameObject* target) override {
      if (UICamera* c = UICamera::FindFor(target)) return c;
      // A target with no UI camera of its own falls back to the first in the list, or null when
      // there is none.
      return UICamera::list().empty() ? nullptr : UICamera::list().front();
    }
  };
  std::vector<UIRoot*> roots_;
  std::vector<UIPanel*> panels_;
  Forward receiver_;
};
}  // namespace

void UIRoot::OnEnable() {
  Registry::Add(this);
  ScreenUI::Get().Register(&WidgetScreens::Get());
}

void UIRoot::OnDisable() {
  Registry::Remove(this);
  // The root must leave the list before this check, or the last one would still find itself there.
  if (Registry::list().empty()) ScreenUI::Get().Unregister(&WidgetScreens::Get());
}

int UIRoot::screenOrder() const {
  Camera* c = camera();
  // Rounds down, so depth -0.5 sorts as -1 where a plain cast would give 0. Depths 1.2 and 1.8
  // both become 1 and tie.
  return c ? static_cast<int>(std::floor(c->depth)) : 0;
}

void UIRoot::DrawPanel(UIPanel& p, const UIProjection& proj, const ScreenClip& clip, ScreenBatch& batch) {
  batch.SetClip(&clip);
  for (UIWidget* w : p.drawList) {
    float alpha = w->finalAlpha();
    // Checked before geometry() so that invisible widgets cost no geometry or texture work.
    if (alpha < 0.001f) continue;
    const std::vector<UIQuad>& quads = w->geometry();
    if (quads.empty()) continue;
    if (const RenderTexture* rt = w->mainRenderTexture())
      batch.SetTexture(rt);
    else
      batch.SetTexture(w->mainTexture());
    Color tint = w->color();
    // finalAlpha already includes the widget's own alpha(), so it replaces the tint's alpha
    // instead of multiplying it.
    tint.a = alpha;
    // Clip space is linear in the local x and y before the divide, so the
    // widget's origin and axes give every corner with two multiplies.
    glm::mat4 m = proj.viewProj * w->localToWorld();
    const glm::vec4 origin = m[3], ax = m[0], ay = m[1];
    auto corner = [&](float x, float y) { return proj.ClipToScreen(origin + ax * x + ay * y); };
    for (const UIQuad& q : quads) {
      Vector2 a = corner(q.x0, q.y0), b = corner(q.x0, q.y1), c = corner(q.x1, q.y1), d = corner(q.x1, q.y0);
      float minX = std::min({a.x, b.x, c.x, d.x}), maxX = std::max({a.x, b.x, c.x, d.x});
      float minY = std::min({a.y, b.y, c.y, d.y}), maxY = std::max({a.y, b.y, c.y, d.y});
      // Skips quads whose bounding box misses the clip rectangle or only touches its edge; those
      // partly inside are still cut by the batch's clip.
      if (maxX <= clip.x || minX >= clip.x + clip.width || maxY <= clip.y || minY >= clip.y + clip.height) continue;
      Color col{q.color.r * tint.r, q.color.g * tint.g, q.color.b * tint.b, q.color.a * tint.a};
      batch.AddQuad({a.x, a.y, q.u0, q.v0, col}, {b.x, b.y, q.u0, q.v1, col}, {c.x, c.y, q.u1, q.v1, col},
                    {d.x, d.y, q.u1, q.v0, col});
    }
  }
}

void UIRoot::CollectPanels(std::vector<UIPanel*>& out) const {
  out.clear();
  for (UIPanel* p : UIPanel::list())
    if (p->root() == this && p->isActiveAndEnabled()) out.push_back(p);
  std::sort(out.begin(), out.end(), [](const UIPanel* a, const UIPanel* b) {
    // std::sort is not stable, so the enable sequence settles equal depths and keeps the order
    // from changing between frames.
    return a->depth() != b->depth() ? a->depth() < b->depth() : a->enableSequence() < b->enableSequence();
  });
}

void UIRoot::PrepareDraw() {
  // Inactive panels are cleared too, so no list keeps widget pointers from an earlier frame.
  for (UIPanel* p : UIPanel::list())
    if (p->root() == this) p->drawList.clear();
  for (UIWidget* w : UIWidget::list()) {
    UIPanel* p = w->panel();
    if (p && p->isActiveAndEnabled() && p->root() == this) p->drawList.push_back(w);
  }
  for (UIPanel* p : UIPanel::list())
    if (p->root() == this)
      std::sort(p->drawList.begin(), p->drawList.end(), [](const UIWidget* a, const UIWidget* b) {
        return a->depth() != b->depth() ? a->depth() < b->depth() : a->enableSequence() < b->enableSequence();
      });
}

void UIRoot::DrawPanelOnScreen(UIPanel& panel, ScreenBatch& batch) {
  Camera* cam = camera();
  if (!cam || !cam->isActiveAndEnabled() || panel.drawList.empty()) return;
  UIProjection proj(*cam);
  ScreenClip viewport{static_cast<int>(std::lround(proj.pixels.x)), static_cast<int>(std::lround(proj.pixels.y)),
                      static_cast<int>(std::lround(proj.pixels.width)),
                      static_cast<int>(std::lround(proj.pixels.height))};
  ScreenClip clip;
  bool clipped = PanelClip(&panel, proj, clip);
  // PanelClip fills clip only when it returns true; otherwise the viewport alone is the limit.
  clip = clipped ? ScreenClip::Intersect(clip, viewport) : viewport;
  if (clip.width <= 0 || clip.height <= 0) return;
  // The viewport always clips, so a camera that covers part of the screen
  // keeps its widgets to that part.
  if (!panel.clipsOutside()) {
    DrawPanel(panel, proj, clip, batch);
    return;
  }
  // The hole is left out by drawing the panel once for each non-empty band, up to four times; a
  // quad that spans several bands is added in each and cut to it.
  for (const ScreenClip& band : Around(clip, RegionOnScreen(&panel, proj)))
    if (band.width > 0 && band.height > 0) DrawPanel(panel, proj, band, batch);
}

}  // namespace engine
