/*
 * Loads the font file at bakeSize when enabled, and gives out the default font while none is
 * loaded.
 */
#include "engine/ui/UIFont.h"

#include "engine/scene/Resources.h"

namespace engine {

REGISTER_TYPE(UIFont, "UIFont");

void UIFont::OnEnable() {
  if (fontPath.empty()) return;
  std::string path = fontPath[0] == '/' ? fontPath : Resources::ContentPath(fontPath);
  font_ = Font::Load(path, bakeSize);
}

Font* UIFont::font() const { return font_ ? font_.get() : Font::Default(); }

}  // namespace engine
