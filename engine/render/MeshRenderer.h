// Draws the mesh of the object's MeshFilter with a simple material: a colour,
// an optional texture, lit by the directional and ambient light or unlit.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "engine/math/Bounds.h"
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

class MaterialAsset;

class MeshRenderer : public Component {
 public:
  // The renderer's own material, used while no shared material is set.
  Material material;
  // An authored material shared with other renderers ({"asset": "Materials/..."}).
  Ref<MaterialAsset> sharedMaterial;
  // A material made at run time that renderers may share; drawn, when set,
  // in place of the other two. Not authored, not cloned.
  std::shared_ptr<Material> runtimeMaterial;

  template <class F>
  static void Declare(F& f) {
    f.field("material", &MeshRenderer::material).field("sharedMaterial", &MeshRenderer::sharedMaterial);
  }
  // What the renderer draws with.
  const Material& drawnMaterial() const;
  // Makes `runtimeMaterial` a new copy of what the renderer draws now, and
  // returns it: a change of the copy reaches no other renderer until it is shared.
  Material& CopyMaterial();
  // Draws from now on with what `other` draws with (its material, shared
  // asset and run-time copy), so a later change of a shared one reaches both.
  void ShareMaterialOf(const MeshRenderer& other);
  // The world-space box around the mesh of the object's MeshFilter; empty at
  // the object's position when there is none.
  virtual Bounds bounds() const;
  // Whether it is a SkinnedMeshRenderer (the renderer draws those apart).
  bool skinned() const { return skinned_; }
  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<MeshRenderer*>& allRenderers();

 protected:
  bool skinned_ = false;

 private:
  using Registry = InstanceRegistry<MeshRenderer>;
};

}  // namespace engine
