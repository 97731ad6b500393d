/*
 * Holds a tree of transforms where local values are the truth and world values are worked out on
 * demand by asking the parent, up to the root. Setters of world values convert into the parent's
 * space, store the local result and end in Changed(), which marks the branch stale and tells
 * watchers below. Reads then refresh the pose and the matrix separately. Watcher counts are summed
 * up the ancestors, so each change of parent has to move them too.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

void Transform::DetachFromParent() {
  if (!parent_) return;
  // Must run while parent_ is still set: the old ancestors give back the watchers this branch
  // brought them.
  if (watchedBelow_ > 0) parent_->CountWatchers(-watchedBelow_);
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
  ++parentStamp_;
  MarkWorldStale();
}

void Transform::MarkWorldStale() {
  // Both flags must be stale to stop here. After a read of position() alone the matrix is still
  // stale but the pose is kept, here and perhaps below, so the walk has to go on.
  if (poseStale_ && matrixStale_) return;
  poseStale_ = matrixStale_ = true;
  for (Transform* c : children_) c->MarkWorldStale();
}

void Transform::UpdateWorldPose() const {
  if (!parent_) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  } else {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    worldRotation_ = parent_->rotation() * localRotation_;
    // Scales multiply axis by axis and ignore rotation, so under a turned, unevenly scaled parent
    // this can differ from what the matrix does.
    worldScale_ = Vector3::Scale(parent_->lossyScale(), localScale_);
  }
  poseStale_ = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (!matrixStale_) return worldMatrix_;
  const Vector3 p = localPosition_, s = localScale_;
  const Quaternion q = localRotation_;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Each of the first three columns is a rotated axis times its scale, the fourth is the position;
  // the formula needs a unit quaternion. A quarter turn about y has yy = wy = 0.5, so at scale 1
  // the x column is (0, 0, -1) and the z column (1, 0, 0).
  glm::mat4 local(glm::vec4((1 - 2 * (yy + zz)) * s.x, 2 * (xy + wz) * s.x, 2 * (xz - wy) * s.x, 0),
                  glm::vec4(2 * (xy - wz) * s.y, (1 - 2 * (xx + zz)) * s.y, 2 * (yz + wx) * s.y, 0),
                  glm::vec4(2 * (xz + wy) * s.z, 2 * (yz - wx) * s.z, (1 - 2 * (xx + yy)) * s.z, 0),
                  glm::vec4(p.x, p.y, p.z, 1));
  worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
  matrixStale_ = false;
  return worldMatrix_;
}

void TransformWatcher::Watch(Transform* t) {
  // Already watching makes this a no-op, even for another transform: Unwatch() comes first.
  if (watched_ || !t) return;
  watched_ = t;
  t->AddWatcher(this);
}

void TransformWatcher::Unwatch() {
  if (!watched_) return;
  watched_->RemoveWatcher(this);
  watched_ = nullptr;
}

void Transform::AddWatcher(TransformWatcher* w) {
  watchers_.push_back(w);
  CountWatchers(1);
}

void Transform::RemoveWatcher(TransformWatcher* w) {
  auto it = std::find(watchers_.begin(), watchers_.end(), w);
  if (it == watchers_.end()) return;
  watchers_.erase(it);
  CountWatchers(-1);
}

void Transform::CountWatchers(int n) {
  for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += n;
}

void Transform::NotifyWatchers() {
  // Only the branches that hold watchers are walked.
  for (TransformWatcher* w : watchers_) w->OnTransformChanged();
  for (Transform* c : children_)
    if (c->watchedBelow_ > 0) c->NotifyWatchers();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // IsChildOf counts the transform itself and refuses any move that would close a loop, which
  // would make the upward walks endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // Read before detaching, since these values depend on the old parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  DetachFromParent();
  parent_ = parent;
  ++parentStamp_;
  if (parent) {
    parent->children_.push_back(this);
    if (watchedBelow_ > 0) parent->CountWatchers(watchedBelow_);
  }
  if (worldPositionStays) {
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent is 0 takes
    // the world scale as it is. The direct write is covered by Changed() in set_position.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    set_position(wp);
    set_rotation(wr);
  } else {
    Changed();
  }
  // A child lives in its parent's scene.
  if (parent) gameObject()->sceneHandle_ = parent->gameObject()->sceneHandle_;
  gameObject()->UpdateActiveInHierarchy();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts places with this transform already taken out: moving A to 2 in A, B, C leaves
  // B, C and then gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  // Empty parts are skipped, so "Body//Wheel" equals "Body/Wheel" and an empty path returns this
  // transform. The first live child with a matching name is taken, without going back to try a
  // later namesake.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) {
      const Transform* next = nullptr;
      for (Transform* c : cur->children_)
        if (c->gameObject()->name() == part && !c->gameObject()->destroyed()) {
          next = c;
          break;
        }
      if (!next) return nullptr;
      cur = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

Vector3 Transform::position() const {
  if (poseStale_) UpdateWorldPose();
  return worldPosition_;
}

void Transform::set_position(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

Quaternion Transform::rotation() const {
  if (poseStale_) UpdateWorldPose();
  return worldRotation_;
}

void Transform::set_rotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
  Changed();
}

Vector3 Transform::lossyScale() const {
  if (poseStale_) UpdateWorldPose();
  return worldScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  // Scale, then rotate, then move. With position (10, 0, 0), a y turn of 90 and scale 2, (0, 0, 1)
  // becomes (0, 0, 2), (2, 0, 0), then (12, 0, 0).
  Vector3 local = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // Undoes the outermost ancestor first. An axis scaled to 0 has no inverse and yields 0.
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
  return {localScale_.x != 0 ? v.x / localScale_.x : 0, localScale_.y != 0 ? v.y / localScale_.y : 0,
          localScale_.z != 0 ? v.z / localScale_.z : 0};
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
  return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  Vector3 r = Quaternion::Inverse(localRotation_) * inParent;
  return {localScale_.x != 0 ? r.x / localScale_.x : 0, localScale_.y != 0 ? r.y / localScale_.y : 0,
          localScale_.z != 0 ? r.z / localScale_.z : 0};
}

void Transform::Translate(const Vector3& d, bool worldSpace) {
  // TransformDirection leaves scale out, so a local step keeps its length in world units.
  set_position(position() + (worldSpace ? d : TransformDirection(d)));
}

void Transform::Rotate(const Vector3& eulers, bool worldSpace) {
  Quaternion q = Quaternion::Euler(eulers);
  if (worldSpace)
    set_rotation(q * rotation());
  else
    set_localRotation(localRotation_ * q);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  Vector3 d = target - position();
  // Closer than about 1e-6 there is no usable direction, so the rotation stays.
  if (d.sqrMagnitude() > 1e-12f) set_rotation(Quaternion::LookRotation(d, up));
}

}  // namespace engine
