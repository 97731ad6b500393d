// A font for widget labels, authored as a data object naming a TrueType file
// (a path under the content folder, or an absolute path): {"data": {"type":
// "UIFont", "fontPath": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}}.
// Labels without a font use the engine's default font.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/scene/Content.h"
#include "engine/scene/DataObject.h"

namespace engine {

class UIFont : public DataObject {
 public:
  std::string fontPath;
  float bakeSize = 32;

  // The loaded font; the default font when the file cannot be used.
  Font* font() const;
  void OnEnable() override;

  template <class F>
  static void Declare(F& f) {
    f.field("fontPath", &UIFont::fontPath);
    f.field("bakeSize", &UIFont::bakeSize);
  }

 private:
  std::unique_ptr<Font> font_;
};

}  // namespace engine
