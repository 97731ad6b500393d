// The skid marks of a race scene: quads of one shared mesh at world
// positions. Each tire controller owns a block of quads; the mesh is rebuilt
// late in a frame, once, when some controller changed it. Made from its
// template on first use and gone with the scene.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

class TireSkidManager : public SingletonComponent<TireSkidManager> {
 public:
  static inline const std::string ASSET_PATH = "Prefab/Tool/TireSkidManager";
  static constexpr int POLY_BLOCK_COUNT = 20;
  static constexpr int POLY_USER_COUNT = 20;
  static constexpr int POLY_MAX_COUNT = 400;

  static TireSkidManager* instance();

  std::vector<engine::Vector3> vertices = std::vector<engine::Vector3>(POLY_MAX_COUNT * 4);
  std::vector<engine::Vector3> normals = std::vector<engine::Vector3>(POLY_MAX_COUNT * 4);
  std::vector<engine::Vector2> UVs = std::vector<engine::Vector2>(POLY_MAX_COUNT * 4);
  std::vector<int> triangles = std::vector<int>(POLY_MAX_COUNT * 6);
  std::shared_ptr<engine::Mesh> _mesh;
  bool _refresh = false;

  template <class F>
  static void Declare(F&) {}

  // The first quad of the next free block. Once every block is taken the
  // blocks are handed out again from the first, so marks overwrite old ones.
  int NewPolyIndex();
  void Refresh() { _refresh = true; }
  int polyIndex() const { return _polyIndex; }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<TireSkidManager> instance_;
  int _polyIndex = 0;
};
