/*
 * Owns the arrays behind the one skid mesh. Awake fills in the normals, UVs and triangles, which
 * this code then leaves alone; the tire controllers write only vertices into the blocks they got
 * from NewPolyIndex and raise `_refresh`. LateUpdate uploads all arrays at most once a frame,
 * however many tires moved.
 */
#include "riding/TireSkidManager.h"

#include "engine/core/Debug.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(TireSkidManager);

TireSkidManager* TireSkidManager::instance() { return InstanceOf(instance_, ASSET_PATH.c_str(), false); }

int TireSkidManager::NewPolyIndex() {
  // The start of the last block, 380, still fits (380 + 20 = 400); at 400 the count starts over.
  if (_polyIndex + POLY_BLOCK_COUNT > POLY_MAX_COUNT) {
    engine::Debug::LogWarning("TireSkidManager: all " + std::to_string(POLY_MAX_COUNT / POLY_BLOCK_COUNT) +
                              " blocks of skid marks are taken; blocks are shared from the first again");
    _polyIndex = 0;
  }
  int index = _polyIndex;
  _polyIndex += POLY_BLOCK_COUNT;
  return index;
}

void TireSkidManager::Awake() {
  instance_ = this;
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
  if (!filter->mesh) filter->mesh = std::make_shared<engine::Mesh>();
  _mesh = filter->mesh;
  _mesh->name = "Tire Skid";
  for (int q = 0; q < POLY_MAX_COUNT; ++q) {
    int k = q * 4;
    UVs[k] = {0, 0};
    UVs[k + 1] = {1, 0};
    UVs[k + 2] = {0, 1};
    UVs[k + 3] = {1, 1};
    // The marks lie on the road and are seen from above.
    for (int i = 0; i < 4; ++i) normals[k + i] = {0, 1, 0};
    int t = q * 6;
    // Both triangles share the edge from k + 1 to k + 2 and wind the same way, so they face the
    // same side.
    triangles[t] = k;
    triangles[t + 1] = k + 2;
    triangles[t + 2] = k + 1;
    triangles[t + 3] = k + 1;
    triangles[t + 4] = k + 2;
    triangles[t + 5] = k + 3;
  }
}

void TireSkidManager::LateUpdate() {
  if (!_refresh || !_mesh) return;
  _refresh = false;
  _mesh->Clear();
  _mesh->set_vertices(vertices);
  _mesh->set_normals(normals);
  _mesh->set_uv(UVs);
  _mesh->set_triangles(triangles);
}

void TireSkidManager::OnDestroy() {
  // Clears the reference only if it still names this object, so a manager that woke later stays
  // registered.
  if (instance_.get() == this) instance_ = nullptr;
}
