// A framed picture driven through its material: the picture, its tint and a brightness.
#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class Frame2D : public engine::Component {
 public:
  engine::Ref<engine::MaterialAsset> material;

  template <class F>
  static void Declare(F& f) {
    f.field("material", &Frame2D::material);
  }

  // Starts dark until a picture is set.
  void Awake() override;

  std::shared_ptr<engine::Texture2D> texture() const;
  // Shows the picture untinted.
  void set_texture(std::shared_ptr<engine::Texture2D> picture);
  engine::Color color() const;
  void set_color(const engine::Color& c);
  // The tint's red part; setting v gives the grey (v, v, v, 1).
  float bright() const { return color().r; }
  void set_bright(float v) { set_color(engine::Color{v, v, v, 1}); }
};
