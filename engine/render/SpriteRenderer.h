// A flat picture in the world: a sprite (or a plain colour) drawn unlit over
// a rectangle of `size` world units in its object's x-y plane, seen from both
// sides. Sprites draw after the meshes of a camera, lowest sorting order
// first (equal orders in the order they were enabled), and never hide what
// lies behind them. The race minimap's rider icons are sprite renderers.
#pragma once
#include <memory>
#include <vector>

#include "engine/canvas/Sprite.h"
#include "engine/core/InstanceRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  Ref<Sprite> sprite;
  Color color = Color::white();
  Vector2 size{1, 1};
  int sortingOrder = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color);
    f.field("size", &SpriteRenderer::size).field("sortingOrder", &SpriteRenderer::sortingOrder);
  }

  void OnEnable() override;
  void OnDisable() override;
  // Enabled sprite renderers in the order they were enabled.
  static const std::vector<SpriteRenderer*>& allRenderers();

 private:
  using Registry = InstanceRegistry<SpriteRenderer>;
};

}  // namespace engine
