#include "engine/render/MeshFilter.h"

#include "engine/core/Debug.h"

namespace engine {

REGISTER_COMPONENT(MeshFilter);

void MeshFilter::Awake() {
  if (mesh) return;
  if (!meshPath.empty()) {
    mesh = Mesh::Load(meshPath);  // logs what is wrong with the file
    return;
  }
  if (primitive.empty()) return;
  mesh = Mesh::CreatePrimitive(primitive);
  if (!mesh) Debug::LogError("MeshFilter on " + name() + ": unknown primitive \"" + primitive + "\"");
}

}  // namespace engine
