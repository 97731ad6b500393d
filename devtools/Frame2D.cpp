/*
 * Picture and tint live in the material alone; without one, the setters do nothing and the getters
 * return null or opaque black.
 */
#include "devtools/Frame2D.h"

REGISTER_COMPONENT(Frame2D);

void Frame2D::Awake() { set_color(engine::Color{0, 0, 0, 1}); }

std::shared_ptr<engine::Texture2D> Frame2D::texture() const {
  auto* m = material.get();
  return m ? m->mainTexture : nullptr;
}

void Frame2D::set_texture(std::shared_ptr<engine::Texture2D> picture) {
  auto* m = material.get();
  if (!m) return;
  m->mainTexture = std::move(picture);
  // Replaces any earlier tint, including Awake's black, so a tint has to be set after the picture.
  m->color = engine::Color{1, 1, 1, 1};
}

engine::Color Frame2D::color() const {
  auto* m = material.get();
  return m ? m->color : engine::Color{0, 0, 0, 1};
}

void Frame2D::set_color(const engine::Color& c) {
  if (auto* m = material.get()) m->color = c;
}
