// The root of a widget toolkit UI ("UI Root (2D)", "UI Root (3D)"): it fits
// a virtual screen (16:9 of 720 units by default) into the window, scaled by
// the smaller of the two ratios, so one widget unit is one pixel of a
// 1280 by 720 screen and a narrow window shows the whole width, and draws its panels through
// the camera on its child named "Camera" after the 3D cameras: its panels are
// units of the shared order of both UI systems (ScreenUI), roots by camera
// depth and then panels by depth, each panel's widgets by depth, quads
// sharing a texture and a clip rectangle batched together.
#pragma once
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class ScreenBatch;
class UIPanel;
struct ScreenClip;
struct UIProjection;

class UIRoot : public Component {
 public:
  int manualHeight = 720;
  int manualWidth = 0;  // 0: 16:9 of the height

  int activeHeight() const { return manualHeight > 0 ? manualHeight : 720; }
  // The virtual width the window shows: the whole virtual screen, and more
  // in a window wider than it.
  float activeWidth() const;
  // The share of the height-fitting scale kept, 1 unless the window is
  // narrower than the virtual screen.
  float fitRatio() const;
  // Virtual units per screen pixel.
  float pixelSizeAdjustment() const;
  // The camera on the child named "Camera", or null.
  Camera* camera() const;
  // Applies the scale for the current window (done each frame too).
  void UpdateScale();

  static const std::vector<UIRoot*>& list();

  void Awake() override { UpdateScale(); }
  void Update() override { UpdateScale(); }
  void OnEnable() override;
  void OnDisable() override;
  // The camera's depth, where the root sorts among the others.
  int screenOrder() const;
  // Its active panels, back to front (depth, then the order they were shown).
  void CollectPanels(std::vector<UIPanel*>& out) const;
  // Fills the draw lists of its panels, each in widget order.
  void PrepareDraw();
  // One panel's widgets through the root's camera.
  void DrawPanelOnScreen(UIPanel& panel, ScreenBatch& batch);

  template <class F>
  static void Declare(F& f) {
    f.field("manualHeight", &UIRoot::manualHeight).field("manualWidth", &UIRoot::manualWidth);
  }

 private:
  using Registry = InstanceRegistry<UIRoot>;
  // The panel's widgets, in their order, cut to one clip rectangle.
  static void DrawPanel(UIPanel& p, const UIProjection& proj, const ScreenClip& clip, ScreenBatch& batch);
  mutable Ref<Camera> camera_;
  std::vector<UIPanel*> panels_;
};

}  // namespace engine
