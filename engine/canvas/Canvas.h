// The root of a canvas UI tree. A root canvas covers the screen: its
// RectTransform is sized to the screen in pixels with the origin at the
// lower-left corner, so world positions under it are screen pixels. A canvas
// drawn by a camera (screen-space camera) maps onto the screen the same way;
// the camera and the plane distance only decide where it sorts against other
// canvases. Canvases sort by render mode (camera canvases first, by camera
// depth), sorting layer, sorting order and then the order they were enabled.
// A nested canvas sorts with its root unless it overrides the sorting. A
// modal canvas (and what sorts inside it) draws in the shared order's modal
// band, above every canvas and widget panel that is not modal. A stacked
// canvas (a popup box of a box stack) sorts with the other stacked canvases
// by those rules, and goes right above the highest other canvas shown before
// it: a box opened later lies above a screen's canvases whatever render mode
// either uses, and a canvas shown after it lies above it where that canvas
// sorts above the ones the box covers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class RectTransform;

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  int sortingOrder = 0;
  bool overrideSorting = false;
  bool modal = false;
  bool stacked = false;

  template <class F>
  static void Declare(F& f) {
    f.field("renderMode", &Canvas::renderMode).field("worldCamera", &Canvas::worldCamera);
    f.field("planeDistance", &Canvas::planeDistance).field("sortingOrder", &Canvas::sortingOrder);
    f.field("overrideSorting", &Canvas::overrideSorting).field("sortingLayerName", &Canvas::sortingLayerName_);
    f.field("modal", &Canvas::modal).field("stacked", &Canvas::stacked);
  }

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void set_sortingLayerName(const std::string& name);
  int sortingLayerID() const;
  void set_sortingLayerID(int id);

  // No canvas above it in the hierarchy.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The canvas whose sorting this one follows: itself when it is a root or
  // overrides the sorting, else the nearest such canvas above it.
  Canvas* sortingCanvas();
  // In the modal band: itself or its root canvas is modal.
  bool inModalBand() const;
  // Itself or its root canvas is stacked.
  bool inStackedGroup() const;
  // Compares draw order: true when this canvas draws before the other.
  bool DrawsBefore(const Canvas& other) const;

  // The shared shown stamp of its last enabling (ScreenUI::NextShown).
  uint64_t shownSequence() const { return sequence_; }
  // Takes a new shown stamp, as when it is enabled.
  void MarkShown();
  // Enabled canvases in the order they were enabled.
  static const std::vector<Canvas*>& allCanvases();
  // Enabled canvases that sort on their own, from the back to the front:
  // the stacked and the other canvases each in their own order, each stacked
  // one right above the highest canvas shown before it, the modal band last.
  static void SortedCanvases(std::vector<Canvas*>& out);
  // The layout pass: root canvases take the screen size and every rectangle
  // under an enabled canvas keeps its anchored position.
  static void UpdateLayouts();
  // The nearest enabled canvas at or above a transform, or null.
  static Canvas* Of(const Transform* t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FitScreen();
  std::string sortingLayerName_ = "Default";
  uint64_t sequence_ = 0;
  using Registry = InstanceRegistry<Canvas>;
};

}  // namespace engine
