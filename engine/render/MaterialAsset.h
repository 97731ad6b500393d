// A material authored once in content ("Materials/TreeCard") and shared by
// every renderer that names it, so a change of its colour or shader reaches
// all of them at once.
#pragma once
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/DataObject.h"

namespace engine {

class MaterialAsset : public DataObject, public Material {
 public:
  // The program it draws with: "Standard" is lit; any name that starts with
  // "Unlit" draws the colour and texture without lighting.
  const std::string& shader() const { return shader_; }
  void set_shader(const std::string& name);

  template <class F>
  static void Declare(F& f) {
    f.field("color", &MaterialAsset::color).field("shader", &MaterialAsset::shader_);
  }
  void OnEnable() override { set_shader(shader_); }

 private:
  std::string shader_ = "Standard";
};

}  // namespace engine
