/*
 * Collects vertices, UVs and triangle indices and copies them into a new mesh on request. With
 * automatic triangles on, vertices added in pairs form a strip: the fourth closes a quad, and
 * every two after that close another on the last edge.
 */
#include "devtools/MeshEditor.h"

void MeshEditor::set_autoMakeTriangles(bool on) {
  _autoMakeTriangles = on;
  // With more than three vertices present, the last two serve as the open edge of the next quad;
  // otherwise four new ones are needed.
  if (on) _autoMakeTrianglesCount = vertices.size() > 3 ? 2 : 0;
}

void MeshEditor::Clear() {
  vertices.clear();
  UVs.clear();
  triangles.clear();
  _autoMakeTrianglesCount = 0;
}

void MeshEditor::AddVertices(const engine::Vector3& v) {
  vertices.push_back(v);
  if (!_autoMakeTriangles) return;
  if (++_autoMakeTrianglesCount < 4) return;
  // The quad's last two vertices begin the next: after 0, 1, 2, 3 comes 2, 3, 4, 5.
  _autoMakeTrianglesCount = 2;
  int n = static_cast<int>(vertices.size());
  MakePoly(n - 4, n - 3, n - 2, n - 1, flipTriangles);
}

void MeshEditor::AddVertices(const std::vector<engine::Vector3>& vs) {
  for (auto& v : vs) AddVertices(v);
}

// Indices 0 to 3 give (0, 2, 1) and (1, 2, 3), or with flip (0, 1, 2) and (1, 3, 2), which
// reverses the facing.
void MeshEditor::MakePoly(int index1, int index2, int index3, int index4, bool flip) {
  if (flip)
    triangles.insert(triangles.end(), {index1, index2, index3, index2, index4, index3});
  else
    triangles.insert(triangles.end(), {index1, index3, index2, index2, index3, index4});
}

void MeshEditor::MakePoly(const std::vector<int>& indexs, bool flip) {
  if (indexs.size() < 4) return;
  MakePoly(indexs[0], indexs[1], indexs[2], indexs[3], flip);
}

std::shared_ptr<engine::Mesh> MeshEditor::BuildMesh() const {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->set_vertices(vertices);
  mesh->set_uv(UVs);
  mesh->set_triangles(triangles);
  // Normals are computed from the vertices and triangles, so both must be set first.
  mesh->RecalculateNormals();
  return mesh;
}

std::shared_ptr<engine::Mesh> MeshEditor::Save(const std::string&) const { return BuildMesh(); }

void MeshEditor::Save(const std::shared_ptr<engine::Mesh>&, const std::string&) {}

MeshEditor& MeshEditor::operator+=(const MeshEditor& b) {
  // Taken before the vertices are appended: with four already here, b's index 0 becomes 4.
  int offset = static_cast<int>(vertices.size());
  // Copies first: b may be this editor itself.
  std::vector<engine::Vector3> bv = b.vertices;
  std::vector<engine::Vector2> bu = b.UVs;
  std::vector<int> bt = b.triangles;
  vertices.insert(vertices.end(), bv.begin(), bv.end());
  UVs.insert(UVs.end(), bu.begin(), bu.end());
  for (int i : bt) triangles.push_back(i + offset);
  return *this;
}

// Appends to a itself and returns it; no third editor is made.
MeshEditor& operator+(MeshEditor& a, const MeshEditor& b) { return a += b; }
