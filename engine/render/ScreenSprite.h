// A picture drawn in screen space over every camera: a rectangle in pixels
// (origin bottom-left) with a tint, showing a texture, a render texture or a
// plain colour. Higher sorting orders draw later.
#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class ScreenSprite : public Component, public ScreenLayer {
 public:
  Rect rect{0, 0, 64, 64};
  Color color = Color::white();
  int sortingOrder = 0;
  std::shared_ptr<Texture2D> texture;
  std::shared_ptr<RenderTexture> renderTexture;

  template <class F>
  static void Declare(F& f) {
    f.field("rect", &ScreenSprite::rect);
    f.field("color", &ScreenSprite::color);
    f.field("sortingOrder", &ScreenSprite::sortingOrder);
  }
  void OnEnable() override { ShowLayer(); }
  void OnDisable() override { HideLayer(); }
  int screenOrder() const override { return sortingOrder; }
  void DrawScreen(ScreenBatch& batch) override;
};

}  // namespace engine
