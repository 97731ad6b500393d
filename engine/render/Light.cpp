#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(Light);

std::vector<Light*>& Light::Registry() {
  static std::vector<Light*> lights;
  return lights;
}
const std::vector<Light*>& Light::allLights() { return Registry(); }
void Light::OnEnable() { Registry().push_back(this); }
void Light::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
