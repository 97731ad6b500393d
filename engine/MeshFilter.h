// Holds the mesh a MeshRenderer on the same object draws; an authored
// "primitive" ("Cube", "Quad", "Plane") builds one when the object wakes.
#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Content.h"
#include "engine/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::string primitive;

  template <class F>
  static void Declare(F& f) {
    f.field("primitive", &MeshFilter::primitive);
  }
  void Awake() override;
};

}  // namespace engine
