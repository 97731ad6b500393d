// Collects vertices, texture coordinates and triangles for an engine mesh;
// with the automatic strip on, every new pair of vertices is joined to the
// previous pair by a quad.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

class MeshEditor {
 public:
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> UVs;
  std::vector<int> triangles;
  bool flipTriangles = false;

  bool autoMakeTriangles() const { return _autoMakeTriangles; }
  // Turning it on with more than 3 vertices joins the next pair to the last one.
  void set_autoMakeTriangles(bool on);
  void ResetAutoMakeTriangles() { _autoMakeTrianglesCount = 0; }
  void Clear();

  void AddVertices(const engine::Vector3& v);
  void AddVertices(const std::vector<engine::Vector3>& vs);
  void AddUV(const engine::Vector2& v) { UVs.push_back(v); }
  void AddUV(const std::vector<engine::Vector2>& vs) { UVs.insert(UVs.end(), vs.begin(), vs.end()); }
  void AddTriangles(int index) { triangles.push_back(index); }
  void AddTriangles(const std::vector<int>& indexs) { triangles.insert(triangles.end(), indexs.begin(), indexs.end()); }

  // Two triangles for the quad between the pairs (index1, index2) and (index3, index4).
  void MakePoly(int index1, int index2, int index3, int index4, bool flip);
  void MakePoly(const std::vector<int>& indexs, bool flip);
  void MakePoly(int index1, int index2, int index3, int index4) {
    MakePoly(index1, index2, index3, index4, flipTriangles);
  }

  // A new mesh of the collected geometry with recalculated normals.
  std::shared_ptr<engine::Mesh> BuildMesh() const;
  // Builds the mesh; writing mesh files is an editor feature, so the path is not used.
  std::shared_ptr<engine::Mesh> Save(const std::string& path) const;
  static void Save(const std::shared_ptr<engine::Mesh>& mesh, const std::string& path);

  // Appends b's geometry to this one, its indices moved past this one's vertices.
  MeshEditor& operator+=(const MeshEditor& b);

 private:
  bool _autoMakeTriangles = false;
  int _autoMakeTrianglesCount = 0;
};

// a, changed: b's geometry appended.
MeshEditor& operator+(MeshEditor& a, const MeshEditor& b);
