/*
 * Loads sprite textures through a cache shared by content path and converts the sprite's pixel
 * rectangle to texture coordinates. Enabling a sprite with a path loads its texture and passes it
 * to set_texture. Clearing the cache leaves sprites their textures, as they hold shared pointers.
 */
#include "engine/canvas/Sprite.h"

#include <map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/io/File.h"
#include "engine/scene/Resources.h"

namespace engine {

REGISTER_TYPE(Sprite, "Sprite");

namespace {
std::map<std::string, std::shared_ptr<Texture2D>>& TextureCache() {
  static std::map<std::string, std::shared_ptr<Texture2D>> cache;
  return cache;
}
// The initialiser exists for its side effect: it registers the hook during static initialisation.
const bool g_resetInstalled = (AddResetHook([] { Sprite::ForgetTextures(); }), true);
}  // namespace

std::shared_ptr<Texture2D> Sprite::LoadTexture(const std::string& contentPath) {
  auto& cache = TextureCache();
  if (auto it = cache.find(contentPath); it != cache.end()) return it->second;
  auto tex = std::make_shared<Texture2D>(1, 1);
  std::string file = Resources::ContentPath(contentPath);
  if (!tex->LoadImageFile(file)) {
    Debug::LogError("Sprite: texture " + file + " cannot be read as a picture");
    tex.reset();
  }
  // A failed load is stored as null too, so the file is not read or reported again until the cache
  // is cleared.
  cache[contentPath] = tex;
  return tex;
}

void Sprite::ForgetTextures() { TextureCache().clear(); }

void Sprite::OnEnable() {
  if (!texturePath.empty()) set_texture(LoadTexture(texturePath));
}

void Sprite::set_texture(std::shared_ptr<Texture2D> t) {
  texture_ = std::move(t);
  // Only an empty rectangle takes the texture's size; once set, it stays when another texture is
  // given.
  if (texture_ && (rect.width <= 0 || rect.height <= 0))
    rect = {0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

Rect Sprite::uvRect() const {
  if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  // A rectangle at x 32, 64 wide, on a texture 128 wide gives 0.25 and 0.5.
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine
