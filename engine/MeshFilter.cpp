/*
 * Builds the named primitive on waking unless a mesh is already set, and logs an unknown name.
 */
#include "engine/MeshFilter.h"

#include "engine/Debug.h"

namespace engine {

REGISTER_COMPONENT(MeshFilter);

void MeshFilter::Awake() {
  if (mesh || primitive.empty()) return;
  mesh = Mesh::CreatePrimitive(primitive);
  if (!mesh) Debug::LogError("MeshFilter on " + name() + ": unknown primitive \"" + primitive + "\"");
}

}  // namespace engine
