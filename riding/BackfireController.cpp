/*
 * Runs an endless routine that sleeps until set_active(true) shows the mesh, rescales it a random
 * number of times with a short wait after each, then calls set_active(false) to hide it and sleeps
 * again.
 */
#include "riding/BackfireController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

REGISTER_COMPONENT(BackfireController);

void BackfireController::Awake() {
  _renderer = GetComponent<engine::MeshRenderer>();
  _active = false;
  // Hidden directly, because set_active(false) returns early while _active is already false and
  // would leave the mesh showing.
  if (_renderer) _renderer->set_enabled(false);
  _transform = transform();
}

void BackfireController::Start() {
  StopAllCoroutines();
  StartCoroutine(FlameProcess());
}

void BackfireController::set_active(bool value) {
  if (value == _active) return;
  _active = value;
  if (_renderer) _renderer->set_enabled(value);
}

engine::Routine BackfireController::FlameProcess() {
  counts_ = intRandomBox(SHOW_MIN_COUNT, SHOW_MAX_COUNT, 50);
  scales_ = Vector3RandomBox(randomMinScale, randomMaxScale, 50);
  delays_ = floatRandomBox(SHOW_MIN_DELAY, SHOW_MAX_DELAY, 50);
  for (;;) {
    while (!_active) co_await engine::NextFrame();
    int n = counts_.random();
    for (int i = 0; i < n; ++i) {
      _transform->set_localScale(scales_.random());
      co_await engine::Seconds(delays_.random());
    }
    set_active(false);
  }
}
