/*
 * Stores mesh arrays, builds the primitive shapes and loads authored shapes from JSON. The array
 * setters and Clear call Changed, which raises the mesh's version and the stamp shared by all
 * meshes, so that caches can tell their copy is old. Triangles are checked against the vertices
 * present at that moment, so vertices must be set first. Load passes a file through ReadShape,
 * which builds a mesh only when every field is sound, and shares the result by path.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <map>

#include "engine/core/Debug.h"
#include "engine/io/JsonReader.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {
// Atomic, so that ids stay distinct even when meshes are made on several threads; the first id is
// 1.
std::atomic<uint64_t> nextResourceId{1};
std::map<std::string, std::shared_ptr<Mesh>>& Loaded() {
  static std::map<std::string, std::shared_ptr<Mesh>> meshes;
  return meshes;
}
}

uint64_t NextGraphicsResourceId() { return nextResourceId++; }

Mesh::Mesh() : id_(NextGraphicsResourceId()) {}
// Ids are not handed out again, so nothing kept under this one could serve a later mesh.
Mesh::~Mesh() { Renderer::Current().ForgetResource(id_); }

void Mesh::set_vertices(std::vector<Vector3>&& v) {
  vertices_ = std::move(v);
  Changed();
}
void Mesh::set_vertices(const std::vector<Vector3>& v) {
  vertices_.assign(v.begin(), v.end());
  Changed();
}
void Mesh::set_normals(std::vector<Vector3>&& n) {
  normals_ = std::move(n);
  Changed();
}
void Mesh::set_normals(const std::vector<Vector3>& n) {
  normals_.assign(n.begin(), n.end());
  Changed();
}
void Mesh::set_uv(std::vector<Vector2>&& uv) {
  uv_ = std::move(uv);
  Changed();
}
void Mesh::set_uv(const std::vector<Vector2>& uv) {
  uv_.assign(uv.begin(), uv.end());
  Changed();
}

bool Mesh::CheckTriangles(const std::vector<int>& t) const {
  int n = vertexCount();
  bool ok = t.size() % 3 == 0;
  // With 4 vertices, the list 0, 1, 4 fails on the 4. An empty list passes, which is how a mesh
  // may drop its triangles.
  for (int i : t) ok = ok && i >= 0 && i < n;
  if (!ok) Debug::LogError("Mesh " + name + ": triangle indices must come in threes and name existing vertices");
  return ok;
}

bool Mesh::set_triangles(std::vector<int>&& t) {
  // Counted as a change before the check, because a refused list also alters the mesh: it empties
  // the triangles.
  Changed();
  if (!CheckTriangles(t)) {
    triangles_.clear();
    return false;
  }
  triangles_ = std::move(t);
  return true;
}

bool Mesh::set_triangles(const std::vector<int>& t) {
  Changed();
  if (!CheckTriangles(t)) {
    triangles_.clear();
    return false;
  }
  triangles_.assign(t.begin(), t.end());
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  triangles_.clear();
  boneIndices_.clear();
  Changed();
}

// Sums the face normals at each vertex, then scales the sums to unit length. The cross products
// are added unscaled; their length is twice the triangle's area, so large faces weigh more than
// small ones. The triangles must still fit the vertices: after setting a shorter vertex array, set
// the triangles anew before calling this.
void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const Vector3& a = vertices_[triangles_[i]];
    const Vector3& b = vertices_[triangles_[i + 1]];
    const Vector3& c = vertices_[triangles_[i + 2]];
    // With clockwise front faces in our left-handed frame, (b - a) x (c - a) is the outward normal.
    Vector3 f = Vector3::Cross(b - a, c - a);
    n[triangles_[i]] += f;
    n[triangles_[i + 1]] += f;
    n[triangles_[i + 2]] += f;
  }
  for (auto& v : n) v = v.normalized();
  set_normals(std::move(n));
}

std::shared_ptr<Mesh> Mesh::CreateCube() {
  auto m = std::make_shared<Mesh>();
  m->name = "Cube";
  std::vector<Vector3> v, nrm;
  std::vector<Vector2> uv;
  std::vector<int> t;
  // Each face: its outward normal and the right and up axes of a viewer
  // looking at it from outside (right = normal x up), so that the winding
  // bottom-left, top-left, top-right is clockwise from outside.
  struct Face {
    Vector3 n, right, up;
  };
  const Face faces[] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (towards -z)
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
  };
  for (const Face& f : faces) {
    // Each face has four vertices of its own, so that corners keep a flat normal per face; base
    // runs 0, 4, 8 up to 20.
    int base = static_cast<int>(v.size());
    Vector3 c = f.n * 0.5f;
    // For the front face c is (0, 0, -0.5), so this first corner is (-0.5, -0.5, -0.5).
    v.push_back(c - f.right * 0.5f - f.up * 0.5f);
    v.push_back(c - f.right * 0.5f + f.up * 0.5f);
    v.push_back(c + f.right * 0.5f + f.up * 0.5f);
    v.push_back(c + f.right * 0.5f - f.up * 0.5f);
    for (int i = 0; i < 4; ++i) nrm.push_back(f.n);
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Vertices go in before the triangles, which would be refused against an empty vertex array.
  m->set_vertices(std::move(v));
  m->set_normals(std::move(nrm));
  m->set_uv(std::move(uv));
  m->set_triangles(std::move(t));
  return m;
}

std::shared_ptr<Mesh> Mesh::CreateQuad() {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  m->set_vertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  m->set_normals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  m->set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m->set_triangles({0, 1, 2, 0, 2, 3});
  return m;
}

std::shared_ptr<Mesh> Mesh::CreatePlane() {
  auto m = std::make_shared<Mesh>();
  m->name = "Plane";
  // The winding faces up: the first triangle's edges (0, 0, 10) and (10, 0, 10) have the cross
  // product (0, 100, 0).
  m->set_vertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
  m->set_normals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  m->set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m->set_triangles({0, 1, 2, 0, 2, 3});
  return m;
}

void Mesh::set_boneIndices(std::vector<int>&& b) {
  boneIndices_ = std::move(b);
  Changed();
}

// Makes a new mesh on each call, unlike Load, so a caller may change the result without touching
// another's.
std::shared_ptr<Mesh> Mesh::CreatePrimitive(const std::string& name) {
  if (name == "Cube") return CreateCube();
  if (name == "Quad") return CreateQuad();
  if (name == "Plane") return CreatePlane();
  return nullptr;
}

namespace {
// The mesh fields of one object (the file's root, or its far shape); null
// when any is broken, with the reason logged at its path.
std::shared_ptr<Mesh> ReadShape(JsonReader& r, const Json& j, const std::string& name) {
  // The far shape is read with the same reader as the root, so only errors added from here on
  // count against this shape.
  int errorsBefore = r.errors();
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;
  r.ForEach(j, "vertices", [&](const Json& p) {
    float f[3];
    if (r.ReadFloats(p, f, 3, 3)) v.push_back({f[0], f[1], f[2]});
  }, JsonReader::Required);
  r.ForEach(j, "normals", [&](const Json& p) {
    float f[3];
    if (r.ReadFloats(p, f, 3, 3)) n.push_back({f[0], f[1], f[2]});
  });
  r.ForEach(j, "uv", [&](const Json& p) {
    float f[2];
    if (r.ReadFloats(p, f, 2, 2)) uv.push_back({f[0], f[1]});
  });
  std::vector<int> bones;
  r.ForEach(j, "bones", [&](const Json& i) {
    int index = 0;
    if (r.ReadValue(i, index, 0, 255)) bones.push_back(index);
  });
  // Taken after the vertices are read, as it bounds the triangle indices: 24 vertices allow 0 to
  // 23.
  int last = static_cast<int>(v.size()) - 1;
  r.ForEach(j, "triangles", [&](const Json& i) {
    int index = 0;
    if (r.ReadValue(i, index, 0, last)) t.push_back(index);
  }, JsonReader::Required);
  // Per-vertex arrays of another length would be read past their end.
  auto oneEach = [&](const char* member, size_t count) {
    // A count of 0 means the optional array was left out.
    if (count == 0 || count == v.size()) return;
    auto at = r.Enter(member);
    r.Error(std::to_string(count) + " entries for " + std::to_string(v.size()) + " vertices");
  };
  // Lengths are compared only when every entry was read. A bad entry is not stored, so its array
  // would come out short and raise a second, misleading error.
  if (r.errors() == errorsBefore) {
    oneEach("normals", n.size());
    oneEach("uv", uv.size());
    oneEach("bones", bones.size());
    if (t.size() % 3 != 0) {
      auto at = r.Enter("triangles");
      r.Error(std::to_string(t.size()) + " indices do not make whole triangles");
    }
  }
  if (r.errors() > errorsBefore) return nullptr;
  auto m = std::make_shared<Mesh>();
  m->name = name;
  m->set_vertices(std::move(v));
  m->set_normals(std::move(n));
  m->set_uv(std::move(uv));
  m->set_triangles(std::move(t));
  m->set_boneIndices(std::move(bones));
  // Needs the vertices and triangles in place, so it comes after the setters.
  if (m->normals().empty()) m->RecalculateNormals();
  return m;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Load(const std::string& path) {
  auto& loaded = Loaded();
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;
  JsonReader r(Resources::ContentPath(path + ".json"));
  Json j;
  if (!r.ParseFile(j) || !r.ExpectObject(j)) return nullptr;
  std::shared_ptr<Mesh> m = ReadShape(r, j, path);
  if (!m) return nullptr;
  if (const Json* far = r.Find(j, "far")) {
    auto at = r.Enter("far");
    float from = 0;
    // A broken far shape costs only speed: the mesh loads without it.
    if (r.ExpectObject(*far) && r.Read(*far, "from", from, 0.0f, 1e6f, JsonReader::Required))
      if (std::shared_ptr<Mesh> shape = ReadShape(r, *far, path + " (far)")) m->set_farDetail(std::move(shape), from);
  }
  // Only a mesh that loaded is remembered; after a failure the next call reads the file again.
  loaded[path] = m;
  return m;
}

// Does not raise this mesh's version, since its own arrays stay the same; the far mesh has an id
// and version of its own.
void Mesh::set_farDetail(std::shared_ptr<Mesh> far, float from) {
  far_ = std::move(far);
  farFrom_ = from;
}

// Drops only the cache's share of each mesh. One still held elsewhere lives on, and a later Load
// of its path makes a separate mesh with a new id.
void Mesh::UnloadAll() { Loaded().clear(); }

}  // namespace engine
