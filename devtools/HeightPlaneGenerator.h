// Raises a vertical band of fixed height along a polyline of ground points.
#pragma once
#include "core/floatMinMax.h"
#include "devtools/MeshEditor.h"

class HeightPlaneGenerator {
 public:
  floatMinMax widthUVRatio{1, 1};  // a fresh draw per point scales the texture's u
  float height = 1;
  floatMinMax heightUV{0, 1};  // v at the foot and at the top of the band

  explicit HeightPlaneGenerator(bool flipTriangles = false);

  MeshEditor& meshEditor() { return _meshEditor; }
  // Adds the point and the point `height` above it.
  void AddVertices(const engine::Vector3& v);
  void Clear();
  std::shared_ptr<engine::Mesh> BuildMesh() const { return _meshEditor.BuildMesh(); }

 private:
  MeshEditor _meshEditor;
  engine::Vector3 _before{};
  float _distanceUV = 0;
};
