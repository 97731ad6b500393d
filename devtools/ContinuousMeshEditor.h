// Lays a flat strip along a path from pairs of edge points (left, right); the
// texture's v grows with the distance travelled along the left edge.
#pragma once
#include <array>

#include "devtools/MeshEditor.h"

class ContinuousMeshEditor {
 public:
  using Pair = std::array<engine::Vector3, 2>;  // left edge, right edge

  MeshEditor meshEditor;
  float width = 1;  // the distance one texture length covers; must be above 0

  ContinuousMeshEditor() { meshEditor.set_autoMakeTriangles(true); }

  void Add(const engine::Vector3& leftPosition, const engine::Vector3& rightPosition, bool uvReverse = false);
  // Joins the section's last pair back to its first one.
  void Bridge();
  // The next pair starts a new section, not joined to this one.
  void EndSection();
  void Clear();
  std::shared_ptr<engine::Mesh> BuildMesh() const { return meshEditor.BuildMesh(); }

  bool sectionOpen() const { return !_first; }
  float UVv() const { return _UVv; }

 private:
  bool _first = true;
  float _UVv = 0;
  Pair _beginVector{};
  Pair _beforeVector{};
};
