// Text standing in the world: lines of the default font laid out in its
// object's x-y plane (centred on the object, line feeds start new lines),
// `characterSize` world units per font pixel, drawn unlit after a camera's
// meshes and sprites, seen from both sides. The race's floating rank labels.
#pragma once
#include <string>
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class TextMesh : public Component {
 public:
  std::string text;
  float fontSize = 32;
  float characterSize = 0.01f;
  float lineSpacing = 1.1f;  // line height in font sizes
  Color color = Color::white();

  template <class F>
  static void Declare(F& f) {
    f.field("text", &TextMesh::text).field("fontSize", &TextMesh::fontSize);
    f.field("characterSize", &TextMesh::characterSize).field("lineSpacing", &TextMesh::lineSpacing);
    f.field("color", &TextMesh::color);
  }

  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<TextMesh*>& allTexts();

 private:
  using Registry = InstanceRegistry<TextMesh>;
};

}  // namespace engine
