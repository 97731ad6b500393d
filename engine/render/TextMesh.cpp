/*
 * OnEnable and OnDisable add and remove each text in the registry that allTexts() returns.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(TextMesh);

const std::vector<TextMesh*>& TextMesh::allTexts() { return Registry::list(); }

void TextMesh::OnEnable() { Registry::Add(this); }

void TextMesh::OnDisable() { Registry::Remove(this); }

}  // namespace engine
