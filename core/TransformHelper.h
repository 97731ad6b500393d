// Remembers a part's rest pose when it wakes and places the part as rest pose
// plus offset, so per-frame offsets never accumulate.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

// Keeps two poses. The default one is captured in Awake and is what the offset methods build on;
// the memory one is a declared field and has no effect until the SetMemoryToDefault methods copy
// it over. Methods that use _transform need Awake to have run, since the pointer is null before
// that.
class TransformHelper : public engine::Component {
 public:
  engine::Vector3 memoryPosition;
  engine::Quaternion memoryRotation;
  // Position set by the last three-float PositionFixed; the Vector3 overload leaves it alone.
  engine::Vector3 _v;

  // The remembered pose is authored with the model (an authoring tool's Memory()).
  template <class F>
  static void Declare(F& f) {
    f.field("memoryPosition", &TransformHelper::memoryPosition).field("memoryRotation", &TransformHelper::memoryRotation);
  }

  void Awake() override;
  void SetDefaultPosition() { _defaultPosition = _transform->localPosition(); }
  void SetDefaultPosition(const engine::Vector3& v) { _defaultPosition = v; }
  void SetDefaultRotation() { _defaultRotation = _transform->localRotation(); }
  void DefaultPosition() { _transform->set_localPosition(_defaultPosition); }
  void DefaultRotation() { _transform->set_localRotation(_defaultRotation); }
  void DefaultRotation(const engine::Quaternion& q) { _transform->set_localRotation(q); }
  void PositionFixed(const engine::Vector3& v) { _transform->set_localPosition(_defaultPosition + v); }
  void PositionFixed(float x, float y, float z) {
    _v = _defaultPosition + engine::Vector3(x, y, z);
    _transform->set_localPosition(_v);
  }
  // Goes back to the default position first so that calls don't add up. Translate then moves along
  // the part's own axes, so the current rotation matters here, unlike in PositionFixed.
  void TranslateFixed(const engine::Vector3& v) {
    _transform->set_localPosition(_defaultPosition);
    _transform->Translate(v);
  }
  void TranslateFixed(float x, float y, float z) { TranslateFixed(engine::Vector3(x, y, z)); }
  // The offset is multiplied on the right, so it turns about the axes of the default rotation, not
  // the parent's.
  void RotateFixed(const engine::Vector3& v) { _transform->set_localRotation(_defaultRotation * engine::Quaternion::Euler(v)); }
  void RotateFixed(float x, float y, float z) { RotateFixed(engine::Vector3(x, y, z)); }
  // Records the current pose but leaves the default as it was.
  void Memory() {
    memoryPosition = _transform->localPosition();
    memoryRotation = _transform->localRotation();
  }
  void SetMemoryToDefaultPosition() { _defaultPosition = memoryPosition; }
  void SetMemoryToDefaultRotation() { _defaultRotation = memoryRotation; }

  const engine::Vector3& defaultPosition() const { return _defaultPosition; }
  const engine::Quaternion& defaultRotation() const { return _defaultRotation; }

 private:
  engine::Transform* _transform = nullptr;
  engine::Vector3 _defaultPosition;
  engine::Quaternion _defaultRotation;
};
