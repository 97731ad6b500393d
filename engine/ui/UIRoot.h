// The root of a widget toolkit UI ("UI Root (2D)", "UI Root (3D)"): it scales
// a fixed virtual height (720 units by default) to the window, so one widget
// unit is one pixel of a 720-pixel-high screen, and draws its panels through
// the camera on its child named "Camera" after the 3D cameras: its panels are
// units of the shared order of both UI systems (ScreenUI), roots by camera
// depth and then panels by depth, each panel's widgets by depth, quads
// sharing a texture and a clip rectangle batched together.
#pragma once
#include <vector>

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

  int activeHeight() const { return manualHeight > 0 ? manualHeight : 720; }
  // The virtual width for the window's shape.
  float activeWidth() const;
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
    f.field("manualHeight", &UIRoot::manualHeight);
  }

 private:
  static std::vector<UIRoot*>& Registry();
  // The panel's widgets, in their order, cut to one clip rectangle.
  static void DrawPanel(UIPanel& p, const UIProjection& proj, const ScreenClip& clip, ScreenBatch& batch);
  mutable Ref<Camera> camera_;
  std::vector<UIPanel*> panels_;
};

}  // namespace engine
