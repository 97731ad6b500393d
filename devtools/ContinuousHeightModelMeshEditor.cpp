/*
 * Sweeps two cross-section profiles along a path to build a textured strip mesh, with an optional
 * flat shadow strip. The profile setters work out sideways offsets and texture coordinates, which
 * Add then uses to place both profiles at a path point and join them to the previous point's.
 * Bridge closes the path into a loop, and EndSection makes the next Add start a separate strip.
 */
#include "devtools/ContinuousHeightModelMeshEditor.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;
using engine::Vector3;

ContinuousHeightModelMeshEditor::ContinuousHeightModelMeshEditor(const Profile& outBases, const Profile& inBases,
                                                                 bool flipTriangles) {
  set_outBases(outBases);
  set_inBases(inBases);
  set_flipTriangles(flipTriangles);
}

// Gives each point's horizontal distance from the origin, negative when x is negative, so x = -3,
// z = 4 gives -5. Add uses it as a signed offset along right.
std::vector<float> ContinuousHeightModelMeshEditor::XZLengths(const Profile& profile) {
  std::vector<float> lengths;
  lengths.reserve(profile.size());
  for (auto& p : profile) {
    float l = std::sqrt(p.x * p.x + p.z * p.z);
    lengths.push_back(p.x < 0 ? -l : l);
  }
  return lengths;
}

void ContinuousHeightModelMeshEditor::set_outBases(const Profile& profile) {
  _outBases = profile;
  _outBasesXZLength = XZLengths(profile);
  // Both setters call this because it does nothing until the two profiles are present with equal
  // sizes.
  MakeShadowWidth();
}

void ContinuousHeightModelMeshEditor::set_inBases(const Profile& profile) {
  _inBases = profile;
  _inBasesXZLength = XZLengths(profile);
  // Each v is the length along the profile up to that point, divided by the total: segments of 1
  // and 3 give 0, 0.25 and 1.
  _UVvs.assign(profile.size(), 0);
  _height = 0;
  for (size_t k = 1; k < profile.size(); ++k) {
    _height += Vector3::Distance(profile[k], profile[k - 1]);
    _UVvs[k] = _height;
  }
  for (auto& v : _UVvs) v /= _height;
  MakeShadowWidth();
}

void ContinuousHeightModelMeshEditor::MakeShadowWidth() {
  if (!_inBases || !_outBases || _inBases->size() != _outBases->size()) return;
  float widest = _shadowWidth;
  for (size_t k = 0; k < _inBasesXZLength.size(); ++k)
    widest = std::max(widest, std::fabs(_inBasesXZLength[k] - _outBasesXZLength[k]));
  _shadowWidth = widest + shadowPadding;
  _shadowHalfWidth = _shadowWidth / 2;
}

// A single point has no segment to sweep, and Add pairs the profiles with one set of v values, so
// sizes must match.
bool ContinuousHeightModelMeshEditor::Error() const {
  return !_inBases || !_outBases || _inBases->size() < 2 || _inBases->size() != _outBases->size();
}

void ContinuousHeightModelMeshEditor::Add(const Vector3& position, const Vector3& right) {
  if (Error()) return;
  bool first = _first;
  float distance = 0;
  if (first)
    _beginVector = {position, right};
  else
    distance = Vector3::Distance(position, _beforeVector[0]);
  _beforeVector = {position, right};
  // u grows by 1 for each stretch of path as long as the profile, which keeps the texture's
  // proportions; the first point adds 0.
  _UVu += distance / _height;

  const Profile& in = *_inBases;
  const Profile& out = *_outBases;
  for (size_t k = 0; k < in.size(); ++k) {
    float l = _inBasesXZLength[k];
    // The height comes from the profile alone, so position.y doesn't raise the vertices.
    meshEditor.AddVertices(Vector3{position.x + right.x * l, in[k].y, position.z + right.z * l});
    meshEditor.AddUV(Vector2{_UVu, _UVvs[k]});
  }
  for (size_t k = 0; k < out.size(); ++k) {
    float l = _outBasesXZLength[k];
    meshEditor.AddVertices(Vector3{position.x + right.x * l, out[k].y, position.z + right.z * l});
    meshEditor.AddUV(Vector2{_UVu, _UVvs[k]});
  }
  if (shadow) {
    float h = _shadowHalfWidth;
    shadowMeshEditor.Add(Vector3{position.x - right.x * h, 0.1f, position.z - right.z * h},
                         Vector3{position.x + right.x * h, 0.1f, position.z + right.z * h}, false);
  }
  if (first) {
    _first = false;
    return;
  }
  int L = static_cast<int>(in.size());
  // Each Add appends 2 * L vertices, so the previous point's start 4 * L from the end. With L = 3
  // and two points, base is 0 and the first quad uses 0, 1, 6 and 7.
  int base = static_cast<int>(meshEditor.vertices.size()) - 4 * L;
  for (int k = 0; k <= L - 2; ++k)
    meshEditor.MakePoly(base + k, base + k + 1, base + 2 * L + k, base + 2 * L + k + 1, _reverseFlipTriangles);
}

void ContinuousHeightModelMeshEditor::Bridge() {
  if (_first) return;
  Pair begin = _beginVector;
  // The start is added again as new vertices, so the closing piece continues u instead of running
  // back to 0.
  Add(begin[0], begin[1]);
  shadowMeshEditor.Bridge();
}

void ContinuousHeightModelMeshEditor::EndSection() {
  _first = true;
  _UVu = 0;
  _beginVector = {};
  _beforeVector = {};
  shadowMeshEditor.EndSection();
}

void ContinuousHeightModelMeshEditor::LastCap() {
  if (!_first) EndSection();
}

void ContinuousHeightModelMeshEditor::Clear() {
  meshEditor.Clear();
  shadowMeshEditor.Clear();
  // The open section must end as well, since the vertices that the next Add would join to are
  // gone. The profiles stay set.
  EndSection();
}
