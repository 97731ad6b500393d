// A canvas picture of a whole texture made at run time (a camera's render
// texture, a decoded picture), or of part of it through a rectangle of
// texture coordinates. The race HUD shows the minimap camera's picture in one.
#pragma once
#include <memory>

#include "engine/canvas/Graphic.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture2D> texture;
  // Shown in place of `texture` when set.
  std::shared_ptr<RenderTexture> renderTexture;
  Rect uvRect{0, 0, 1, 1};

  template <class F>
  static void Declare(F& f) {
    Graphic::Declare(f);
    f.field("uvRect", &RawImage::uvRect);
  }

  void BuildQuads(std::vector<CanvasQuad>& out) const override;
};

}  // namespace engine
