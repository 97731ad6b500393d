/*
 * Keeps a lamp's flag and its renderer in step, writing only on a change.
 */
#include "riding/BrakeLightController.h"

#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(BrakeLightController);

void BrakeLightController::Awake() {
  // An assigned renderer wins; the flag starts from its state.
  if (!_renderer) _renderer = GetComponent<engine::MeshRenderer>();
  _active = _renderer && _renderer->enabled();
}

void BrakeLightController::set_active(bool value) {
  if (value == _active) return;
  _active = value;
  if (_renderer) _renderer->set_enabled(value);
}
