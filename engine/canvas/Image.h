// A canvas picture: a sprite (or a plain colour without one) drawn over the
// rectangle, whole, sliced by the sprite's border, or filled part-way.
#pragma once
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/Ref.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
// Horizontal fills from the left (origin 0) or the right (1); vertical from
// the bottom (0) or the top (1).
enum class FillMethod { Horizontal = 0, Vertical = 1 };

class Image : public Graphic {
 public:
  Ref<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;

  template <class F>
  static void Declare(F& f) {
    Graphic::Declare(f);
    // "type" names the component in templates, so the image type is authored as "imageType".
    f.field("sprite", &Image::sprite).field("imageType", &Image::type).field("fillMethod", &Image::fillMethod);
    f.field("fillOrigin", &Image::fillOrigin).field("fillAmount", &Image::fillAmount_);
  }

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void set_fillAmount(float v);
  void BuildQuads(std::vector<CanvasQuad>& out) const override;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
