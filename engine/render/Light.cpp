/*
 * Lists the enabled lights: a light joins the registry when enabled and leaves it when disabled.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(Light);

const std::vector<Light*>& Light::allLights() { return Registry::list(); }
void Light::OnEnable() { Registry::Add(this); }
void Light::OnDisable() { Registry::Remove(this); }

}  // namespace engine
