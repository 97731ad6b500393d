// A triangle mesh built at run time: vertex, normal, texture-coordinate and
// triangle arrays. The renderer uploads it again whenever it changes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Mesh {
 public:
  Mesh();
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<int>& triangles() const { return triangles_; }
  // For a skinned mesh, the bone of each vertex (an index into its renderer's
  // bones); empty for a mesh that moves with its object.
  const std::vector<int>& boneIndices() const { return boneIndices_; }
  void set_boneIndices(std::vector<int>&& b);
  // The copying forms reuse the mesh's own storage: a mesh rebuilt every
  // frame from arrays of the same size allocates nothing.
  void set_vertices(std::vector<Vector3>&& v);
  void set_vertices(const std::vector<Vector3>& v);
  void set_normals(std::vector<Vector3>&& n);
  void set_normals(const std::vector<Vector3>& n);
  void set_uv(std::vector<Vector2>&& uv);
  void set_uv(const std::vector<Vector2>& uv);
  // Indices of three vertices per triangle, clockwise seen from the front.
  // Indices outside the vertex array are refused (the triangles stay empty).
  bool set_triangles(std::vector<int>&& t);
  bool set_triangles(const std::vector<int>& t);
  void Clear();
  // Face normals averaged at each vertex.
  void RecalculateNormals();
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // A coarser shape the renderer draws instead from farther than `from`
  // metres (as seen by a 60 degree camera): past there its detail spans a
  // pixel or two, and a software rasteriser pays for every triangle.
  const Mesh* farDetail() const { return far_.get(); }
  float farFrom() const { return farFrom_; }
  void set_farDetail(std::shared_ptr<Mesh> far, float from);

  // Identity and change counter the renderer's upload cache keys on.
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  // Grows with every change of any mesh (the physics world's cue to look at mesh shapes).
  static uint64_t changeStamp() { return changeStamp_; }

  // A unit cube centred on the origin with one face per side (24 vertices).
  static std::shared_ptr<Mesh> CreateCube();
  // A unit square in the x-y plane facing -z (towards a default camera).
  static std::shared_ptr<Mesh> CreateQuad();
  // A 10 by 10 square in the x-z plane facing up.
  static std::shared_ptr<Mesh> CreatePlane();
  // "Cube", "Quad" or "Plane"; null for any other name.
  static std::shared_ptr<Mesh> CreatePrimitive(const std::string& name);
  // An authored shape, content/<path>.json: {"vertices": [[x, y, z], ...],
  // "normals": [...], "uv": [[u, v], ...], "triangles": [i, ...]} (normals
  // computed when left out), and for a skinned mesh "bones": [i, ...], one
  // bone index per vertex, and "far": {"from": metres, ...} a coarser shape
  // of the same fields (see farDetail). Each path is read once and shared;
  // null with a log line naming the path when it is missing or broken.
  static std::shared_ptr<Mesh> Load(const std::string& path);
  static void UnloadAll();

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
  std::vector<int> boneIndices_;
  std::shared_ptr<Mesh> far_;
  float farFrom_ = 0;
  void Changed() {
    ++version_;
    ++changeStamp_;
  }
  bool CheckTriangles(const std::vector<int>& t) const;
  uint64_t id_;
  uint64_t version_ = 1;
  inline static uint64_t changeStamp_ = 1;
};

}  // namespace engine
