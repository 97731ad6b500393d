// Base of what a canvas draws: a colour, whether touches can hit it, and the
// screen quads it draws (built headless, so tests and hit tests see the same
// geometry the renderer draws).
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture2D;
class RenderTexture;

// One textured quad in screen pixels; corners lower-left, upper-left,
// upper-right, lower-right, with texture fractions in the same order.
struct CanvasQuad {
  Vector2 corners[4];
  Vector2 uvs[4];
  Color color;
  const Texture2D* texture = nullptr;  // null: plain colour
  const RenderTexture* renderTexture = nullptr;  // shown in place of texture when set
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Multiplies the colour when drawn; buttons tint their target graphic with it.
  Color tint = Color::white();

  template <class F>
  static void Declare(F& f) {
    f.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
  }

  // A graphic that appears shows its canvas again: the canvas comes above
  // what was opened before (fly effects, overlays that fill a standing canvas).
  void OnEnable() override;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The colour as drawn: colour x tint, alpha x the canvas groups above.
  Color DrawColor() const;
  // True when the screen point lies on the graphic's rectangle.
  virtual bool Raycast(const Vector2& screen) const;
  // Appends what the graphic draws this frame.
  virtual void BuildQuads(std::vector<CanvasQuad>& out) const;

 protected:
  mutable Ref<RectTransform> rect_;  // the object's own rectangle, found on first use
  // A quad over part of the rectangle (local coordinates) with a UV rectangle.
  void PushLocalQuad(std::vector<CanvasQuad>& out, const Rect& local, const Rect& uv, const Color& c,
                     const Texture2D* tex) const;
};

}  // namespace engine
