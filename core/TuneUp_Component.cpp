#include "core/TuneUp_Component.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace {
// The first sibling whose registered type name ends with the given kind, for
// kinds the engine has no type of its own for. Components deriving from this
// base are skipped, so a game class named like a kind ("MotorbikeCamera") is
// never taken for it.
engine::Component* Sibling(const engine::GameObject* go, const std::string& kind) {
  for (auto& c : go->components()) {
    const std::string& n = c->typeName();
    if (c->destroyed() || dynamic_cast<const TuneUp_Component*>(c.get()) || n.size() < kind.size()) continue;
    if (n.compare(n.size() - kind.size(), kind.size(), kind) == 0) return c.get();
  }
  return nullptr;
}
}  // namespace

void TuneUp_Component::RefreshTuneUpComponent() {
  if (!updateTuneUpComponent || !gameObject()) return;
  engine::GameObject* go = gameObject();
  _animation = go->GetComponent<engine::Animation>();
  _audio = go->GetComponent<engine::AudioSource>();
  _camera = go->GetComponent<engine::Camera>();
  _collider = Sibling(go, "Collider");
  _collider2D = Sibling(go, "Collider2D");
  _constantForce = Sibling(go, "ConstantForce");
  _gameObject = go;
  _hingeJoint = Sibling(go, "HingeJoint");
  _light = go->GetComponent<engine::Light>();
  _renderer = Sibling(go, "Renderer");
  _rigidbody = Sibling(go, "Rigidbody");
  _rigidbody2D = Sibling(go, "Rigidbody2D");
  _transform = go->transform();
  updateTuneUpComponent = false;
}
