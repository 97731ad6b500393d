// A picture for canvas images: a rectangle of a texture file in content/
// (the whole texture when no rectangle is given), with a border for sliced
// drawing. Authored as a data object: {"data": {"type": "Sprite",
// "texture": "UI/Textures/panel.png", "rect": [x, y, w, h], "border": [l, b, r, t]}}.
#pragma once
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Content.h"
#include "engine/scene/DataObject.h"

namespace engine {

class Sprite : public DataObject {
 public:
  std::string texturePath;
  Rect rect;       // pixels of the texture, origin bottom-left
  Vector4 border;  // left, bottom, right, top, in pixels

  template <class F>
  static void Declare(F& f) {
    f.field("texture", &Sprite::texturePath).field("rect", &Sprite::rect).field("border", &Sprite::border);
  }

  void OnEnable() override;
  // Null when the texture file is missing or cannot be decoded.
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void set_texture(std::shared_ptr<Texture2D> t);
  // Width and height in pixels.
  Vector2 size() const { return {rect.width, rect.height}; }
  // The rectangle as fractions of the texture.
  Rect uvRect() const;

  // One decoded texture per content path, shared by every sprite of it.
  static std::shared_ptr<Texture2D> LoadTexture(const std::string& contentPath);
  static void ForgetTextures();

 private:
  std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine
