/*
 * Enabling the atlas builds the name index and loads the picture; lookups and texture coordinates
 * rely on both. The index holds positions in the sprite list, so a changed list needs OnEnable
 * again.
 */
#include "engine/ui/UIAtlas.h"

#include "engine/core/Debug.h"
#include "engine/io/File.h"
#include "engine/scene/Resources.h"

namespace engine {

REGISTER_TYPE(UIAtlas, "UIAtlas");

void UIAtlas::OnEnable() {
  index_.clear();
  // When two sprites share a name, emplace keeps the first.
  for (size_t i = 0; i < sprites.size(); ++i) index_.emplace(sprites[i].name, i);
  std::string path = Resources::ContentPath(texturePath);
  texture_ = std::make_shared<Texture2D>(1, 1);
  if (texturePath.empty() || !texture_->LoadImageFile(path)) {
    Debug::LogError("UIAtlas " + name() + ": cannot read its picture " + path);
    return;
  }
  texture_->Apply();
}

const UISpriteData* UIAtlas::GetSprite(const std::string& spriteName) const {
  auto it = index_.find(spriteName);
  return it == index_.end() ? nullptr : &sprites[it->second];
}

void UIAtlas::UV(float x, float y, float w, float h, float& u0, float& v0, float& u1, float& v1) const {
  float tw = static_cast<float>(texture_ ? texture_->width() : 1), th = static_cast<float>(texture_ ? texture_->height() : 1);
  u0 = x / tw;
  u1 = (x + w) / tw;
  // The flip makes v grow upwards: y 10 and h 20 in a picture 100 high give v0 0.7 and v1 0.9.
  v0 = 1 - (y + h) / th;
  v1 = 1 - y / th;
}

}  // namespace engine
