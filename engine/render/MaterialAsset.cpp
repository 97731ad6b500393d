/*
 * Sets a material's lit flag from its shader name whenever that is set.
 */
#include "engine/render/MaterialAsset.h"

#include "engine/scene/Content.h"

namespace engine {

REGISTER_COMPONENT(MaterialAsset);

void MaterialAsset::set_shader(const std::string& name) {
  shader_ = name;
  lit = name.rfind("Unlit", 0) != 0;
}

}  // namespace engine
