// A panel of the widget toolkit: it draws the widgets below it (down to the
// next panel) in depth order, at its own drawing depth among the panels of
// its UI root, faded by its alpha and, when it clips, cut to its clip region
// (base region moved by the clip offset, in the panel's local units). A panel
// that clips outside shows its widgets everywhere but in that region, as a
// dark cover with a spotlight cut into it.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "engine/math/Vector.h"
#include "engine/scene/Content.h"
#include "engine/ui/UIRect.h"

namespace engine {

class UIWidget;

enum class UIClipping { None = 0, Clip = 1, ClipOutside = 2 };

class UIPanel : public UIRect {
 public:
  int depth() const { return depth_; }
  void set_depth(int d) { depth_ = d; }
  float alpha() const override { return alpha_; }
  void set_alpha(float a) override { alpha_ = a; }
  UIClipping clipping = UIClipping::None;
  Vector2 clipOffset;
  // Centre x, centre y, width, height.
  Vector4 baseClipRegion{0, 0, 300, 200};

  bool hasClipping() const { return clipping != UIClipping::None; }
  bool clipsOutside() const { return clipping == UIClipping::ClipOutside; }
  // The base region moved by the clip offset.
  Vector4 finalClipRegion() const {
    return {baseClipRegion.x + clipOffset.x, baseClipRegion.y + clipOffset.y, baseClipRegion.z, baseClipRegion.w};
  }
  // The clip region's size; without clipping the UI root's virtual screen.
  Vector2 GetViewSize();
  // Whether a world point lies inside the clip regions of this panel and of
  // the panels it sits in.
  bool IsVisible(const Vector3& world);

  uint64_t enableSequence() const { return sequence_; }
  static const std::vector<UIPanel*>& list();
  // The widgets of this panel for the drawing pass under way (scratch kept
  // between frames).
  std::vector<UIWidget*> drawList;

  void OnEnable() override;
  void OnDisable() override;

  template <class F>
  static void Declare(F& f) {
    f.field("depth", &UIPanel::depth_);
    f.field("alpha", &UIPanel::alpha_);
    f.field("clipping", &UIPanel::clipping);
    f.field("clipOffset", &UIPanel::clipOffset);
    f.field("baseClipRegion", &UIPanel::baseClipRegion);
  }

 protected:
  bool panelOnOwnObject() const override { return false; }

 private:
  using Registry = InstanceRegistry<UIPanel>;
  int depth_ = 0;
  float alpha_ = 1;
  uint64_t sequence_ = 0;
};

}  // namespace engine
