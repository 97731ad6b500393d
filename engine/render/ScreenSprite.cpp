#include "engine/render/ScreenSprite.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(ScreenSprite);

std::vector<ScreenSprite*>& ScreenSprite::Registry() {
  static std::vector<ScreenSprite*> sprites;
  return sprites;
}
const std::vector<ScreenSprite*>& ScreenSprite::allSprites() { return Registry(); }
void ScreenSprite::OnEnable() { Registry().push_back(this); }
void ScreenSprite::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
