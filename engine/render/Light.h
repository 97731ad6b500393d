// A light source. The renderer lights with directional lights (their forward
// direction) plus the scene's ambient light; other kinds are kept but unlit.
#pragma once
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;

  template <class F>
  static void Declare(F& f) {
    f.field("lightType", &Light::type);  // "type" names the component
    f.field("color", &Light::color);
    f.field("intensity", &Light::intensity);
  }
  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<Light*>& allLights();

 private:
  using Registry = InstanceRegistry<Light>;
};

}  // namespace engine
