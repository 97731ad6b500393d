// Position, rotation and scale of a GameObject in its parent's space, with the
// hierarchy of children and conversions between local and world space. The
// world pose and the local-to-world matrix are kept once worked out, until a
// change of this transform or of one above it marks them stale.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/scene/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// Told when the world pose of a watched transform may have changed (its own
// local values, an ancestor's, or its parent). Physics keeps its dirty list so.
class TransformWatcher {
 public:
  virtual void OnTransformChanged() = 0;

 protected:
  ~TransformWatcher() = default;
  // Starts hearing of the transform (once), and stops again.
  void Watch(Transform* t);
  void Unwatch();

 private:
  Transform* watched_ = nullptr;
};

class Transform : public Component {
 public:
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  void set_parent(Transform* parent) { SetParent(parent, true); }
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* other) const;
  // Finds a descendant by a path of child names separated by "/".
  Transform* Find(const std::string& path) const;
  const std::vector<Transform*>& children() const { return children_; }

  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(const Vector3& p) {
    localPosition_ = p;
    Changed();
  }
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(const Quaternion& q) {
    localRotation_ = Quaternion::Normalize(q);
    Changed();
  }
  Vector3 localScale() const { return localScale_; }
  void set_localScale(const Vector3& s) {
    localScale_ = s;
    Changed();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(const Vector3& e) {
    localRotation_ = Quaternion::Euler(e);
    Changed();
  }

  Vector3 position() const;
  void set_position(const Vector3& p);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  // This object's local space to world space (translation, rotation, scale).
  const glm::mat4& localToWorldMatrix() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& d, bool worldSpace = false);
  void Rotate(const Vector3& eulers, bool worldSpace = false);
  void LookAt(const Vector3& target, const Vector3& up = Vector3::up());
  // Turns about the world axis through a world point by `degrees`: the
  // position swings round the axis and the orientation turns with it.
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);

  // Grows with every change of any transform's local values or parent, so a
  // cache of world poses (the physics world) knows when it must look again.
  static uint64_t changeStamp() { return changeStamp_; }
  // Grows only when some transform changes its parent, so caches of what
  // lies above an object (its panel, its UI root) know when to look again.
  static uint64_t parentStamp() { return parentStamp_; }

  // A watcher hears of every change of this transform's world pose until it
  // is removed; watchers must leave before their transform is destroyed.
  void AddWatcher(TransformWatcher* w);
  void RemoveWatcher(TransformWatcher* w);

 private:
  friend class GameObject;
  friend class World;
  void DetachFromParent();
  void Changed() {
    ++changeStamp_;
    MarkWorldStale();
    if (watchedBelow_ > 0) NotifyWatchers();
  }
  // Marks the kept world values of this transform and every descendant
  // stale. A transform whose values are kept has kept parents, so a stale
  // transform has only stale descendants and the walk stops there.
  void MarkWorldStale();
  void UpdateWorldPose() const;
  void NotifyWatchers();
  // Adds n to the watcher count of this transform and of every ancestor.
  void CountWatchers(int n);
  inline static uint64_t changeStamp_ = 0;
  inline static uint64_t parentStamp_ = 0;
  std::vector<TransformWatcher*> watchers_;
  int watchedBelow_ = 0;  // watchers on this transform and its descendants
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  // The kept world values: the pose, worked out as the chain of parents
  // gives it, and the matrix.
  mutable bool poseStale_ = true;
  mutable bool matrixStale_ = true;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_ = Vector3::one();
  mutable glm::mat4 worldMatrix_{1.0f};
};

}  // namespace engine
