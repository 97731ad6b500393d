// Base of the widget toolkit's widgets and panels: an alpha that multiplies
// down the hierarchy, and cached look-ups of what lies above (the nearest
// widget or panel, the panel that draws it, the UI root).
#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class UIPanel;
class UIRoot;

class UIRect : public Component {
 public:
  virtual float alpha() const = 0;
  virtual void set_alpha(float a) = 0;
  // Own alpha times that of every widget and panel above.
  float finalAlpha();
  // The nearest widget or panel on an ancestor object (not this object).
  UIRect* parentRect();
  // For a widget the panel that draws it (on its own object or above); for a
  // panel the panel it sits in.
  UIPanel* panel();
  UIRoot* root();
  // The object's local space to world space.
  glm::mat4 localToWorld() const;

  void OnEnable() override { ++stamp_; }
  void OnDisable() override { ++stamp_; }
  void OnDestroy() override { ++stamp_; }

  // A drawing pass of the UI roots memoises final alphas; outside one they
  // are worked out afresh.
  static void BeginPass() { ++pass_; }
  static void EndPass() { ++pass_; }

 protected:
  virtual bool panelOnOwnObject() const = 0;

 private:
  void Resolve();
  static inline uint64_t stamp_ = 1;  // grows when a widget or panel comes or goes
  static inline uint64_t pass_ = 1;
  uint64_t resolvedStamp_ = 0;
  uint64_t resolvedParents_ = 0;
  uint64_t alphaPass_ = 0;
  float finalAlpha_ = 1;
  Ref<UIRect> parent_;
  Ref<UIPanel> panel_;
  Ref<UIRoot> root_;
};

}  // namespace engine
