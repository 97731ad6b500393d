// Sweeps a cross-section profile (a wall, kerb or rail) along a path: each
// step places the in-profile and the out-profile across the path and joins the
// in-profile to the previous step's; a flat shadow strip can follow on the ground.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "devtools/ContinuousMeshEditor.h"
#include "devtools/MeshEditor.h"

class ContinuousHeightModelMeshEditor {
 public:
  using Profile = std::vector<engine::Vector3>;  // x across the road, y up, z along

  MeshEditor meshEditor;
  ContinuousMeshEditor shadowMeshEditor;
  bool shadow = true;
  float shadowPadding = 1;

  ContinuousHeightModelMeshEditor() = default;
  ContinuousHeightModelMeshEditor(const Profile& outBases, const Profile& inBases, bool flipTriangles);

  const std::optional<Profile>& outBases() const { return _outBases; }
  void set_outBases(const Profile& profile);
  const std::optional<Profile>& inBases() const { return _inBases; }
  void set_inBases(const Profile& profile);
  bool flipTriangles() const { return _flipTriangles; }
  void set_flipTriangles(bool flip) {
    _flipTriangles = flip;
    _reverseFlipTriangles = !flip;
  }

  void MakeShadowWidth();
  // True when a profile is missing, the in-profile has under 2 points or the two differ in length.
  bool Error() const;
  // One sweep step at a path position; `right` is the horizontal unit direction across the path.
  void Add(const engine::Vector3& position, const engine::Vector3& right);
  void Bridge();
  void EndSection();
  void LastCap();
  void FirstCap() {}
  void Clear();

  float shadowWidth() const { return _shadowWidth; }
  float shadowHalfWidth() const { return _shadowHalfWidth; }
  float height() const { return _height; }
  const std::vector<float>& UVvs() const { return _UVvs; }
  const std::vector<float>& inBasesXZLength() const { return _inBasesXZLength; }
  const std::vector<float>& outBasesXZLength() const { return _outBasesXZLength; }

 private:
  using Pair = std::array<engine::Vector3, 2>;  // path position, right direction
  static std::vector<float> XZLengths(const Profile& profile);

  std::optional<Profile> _inBases, _outBases;
  std::vector<float> _inBasesXZLength, _outBasesXZLength;
  std::vector<float> _UVvs;
  float _height = 0;
  bool _flipTriangles = false;
  bool _reverseFlipTriangles = true;
  bool _first = true;
  float _UVu = 0;
  Pair _beginVector{};
  Pair _beforeVector{};
  float _shadowWidth = 0;
  float _shadowHalfWidth = 0;
};
