// Draws the mesh of the object's MeshFilter with a simple material: a colour,
// an optional texture, lit by the directional and ambient light or unlit.
// Renderers may share one material; `material()` gives a renderer a copy of
// its own on first use, so a change reaches no other renderer.
#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct Material {
  Color color = Color::white();
  std::shared_ptr<Texture2D> mainTexture;
  // Shown in place of mainTexture when set (a camera's target).
  std::shared_ptr<RenderTexture> renderTexture;
  bool lit = true;

  template <class F>
  static void Declare(F& f) {
    f.field("color", &Material::color);
    f.field("lit", &Material::lit);
  }
};

class MeshRenderer : public Component {
 public:
  template <class F>
  static void Declare(F& f) {
    f.field("material", &MeshRenderer::sharedMaterial_);
  }

  // The material drawn with, perhaps shared with other renderers; never null.
  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void set_sharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own material, copied from the shared one on first use.
  Material& material();
  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<MeshRenderer*>& allRenderers();

 private:
  static std::vector<MeshRenderer*>& Registry();
  std::shared_ptr<Material> sharedMaterial_ = std::make_shared<Material>();
  bool instanced_ = false;  // sharedMaterial_ is this renderer's own copy
};

}  // namespace engine
