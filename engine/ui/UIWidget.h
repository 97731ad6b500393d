// A widget of the toolkit: a rectangle of whole units with a pivot, a drawing
// depth inside its panel, a colour and alpha, and the quads it draws in its
// own local space. The plain widget draws nothing and serves as a container
// whose alpha fades what lies below it; sprites, labels and textures fill
// quads of their own.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Content.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Texture2D;
class RenderTexture;

enum class UIPivot { TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
enum class UIAspect { Free = 0, BasedOnWidth = 1, BasedOnHeight = 2 };

// One textured rectangle in the widget's local space, v up.
struct UIQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
  Color color;  // times the widget's colour
};

class UIWidget : public UIRect {
 public:
  int depth() const { return depth_; }
  void set_depth(int d) { depth_ = d; }
  int width() const { return width_; }
  int height() const { return height_; }
  // With a kept aspect the other side follows.
  void set_width(int w);
  void set_height(int h);
  void SetDimensions(int w, int h);
  Vector2 localSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  UIPivot pivot() const { return pivot_; }
  void set_pivot(UIPivot p);
  // The pivot as fractions of the size from the bottom-left corner.
  Vector2 pivotOffset() const;
  const Color& color() const { return color_; }
  void set_color(const Color& c) { color_ = c; }
  float alpha() const override { return color_.a; }
  void set_alpha(float a) override { color_.a = a; }
  UIAspect keepAspectRatio() const { return keepAspect_; }
  // Switching to a kept aspect takes the current width over height.
  void set_keepAspectRatio(UIAspect a);
  float aspectRatio() const { return aspectRatio_; }

  // The local rectangle covered, from the pivot and size: x0, y0, x1, y1.
  Vector4 drawingDimensions() const;
  // Takes the natural size of what the widget shows (sprite, text, texture).
  virtual void MakePixelPerfect() {}
  // The geometry must be built again before the next draw.
  void MarkAsChanged() { changed_ = true; }
  // What the widget draws with; neither set means a plain colour.
  virtual const Texture2D* mainTexture() const { return nullptr; }
  virtual const RenderTexture* mainRenderTexture() const { return nullptr; }
  // The quads in local space, built again when something changed.
  const std::vector<UIQuad>& geometry();

  uint64_t enableSequence() const { return sequence_; }
  // Every enabled widget on an active object.
  static const std::vector<UIWidget*>& list();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class F>
  static void Declare(F& f) {
    f.field("depth", &UIWidget::depth_);
    f.field("width", &UIWidget::width_);
    f.field("height", &UIWidget::height_);
    f.field("pivot", &UIWidget::pivot_);
    f.field("color", &UIWidget::color_);
    f.field("keepAspectRatio", &UIWidget::keepAspect_);
    f.field("aspectRatio", &UIWidget::aspectRatio_);
  }

 protected:
  bool panelOnOwnObject() const override { return true; }
  virtual void OnFill(std::vector<UIQuad>& /*quads*/) {}
  // After the size changed (labels lay their text out again).
  virtual void OnResize() {}

  int depth_ = 0;
  int width_ = 100;
  int height_ = 100;
  UIPivot pivot_ = UIPivot::Center;
  Color color_ = Color::white();
  UIAspect keepAspect_ = UIAspect::Free;
  float aspectRatio_ = 1;

 private:
  using Registry = InstanceRegistry<UIWidget>;
  std::vector<UIQuad> quads_;
  bool changed_ = true;
  uint64_t sequence_ = 0;
};

}  // namespace engine
