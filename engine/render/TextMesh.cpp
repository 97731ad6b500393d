#include "engine/render/TextMesh.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(TextMesh);

std::vector<TextMesh*>& TextMesh::Registry() {
  static std::vector<TextMesh*> all;
  return all;
}

const std::vector<TextMesh*>& TextMesh::allTexts() { return Registry(); }

void TextMesh::OnEnable() { Registry().push_back(this); }

void TextMesh::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
