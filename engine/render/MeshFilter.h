// Holds the mesh a MeshRenderer on the same object draws; an authored
// "primitive" ("Cube", "Quad", "Plane") builds one when the object wakes, and
// an authored "meshPath" loads a shape from the content folder.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::string primitive;
  std::string meshPath;

  template <class F>
  static void Declare(F& f) {
    f.field("primitive", &MeshFilter::primitive);
    f.field("meshPath", &MeshFilter::meshPath);
  }
  void Awake() override;
};

}  // namespace engine
