#include "devtools/SimplePathControl.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(SimplePathControl);

namespace {
// The mouse's left button is pointer 0 and its right button pointer 1.
bool Released(int pointer) {
  for (auto& t : engine::Input::touches())
    if (t.fingerId == pointer && t.phase == engine::TouchPhase::Ended) return true;
  return false;
}
}  // namespace

void SimplePathControl::Start() { animator = gameObject()->GetComponent<engine::CameraPathAnimation>(); }

void SimplePathControl::Update() {
  engine::CameraPathAnimation* path = animator.get();
  if (!path) return;
  if (Released(0)) {
    if (path->isPlaying())
      path->Pause();
    else
      path->Resume();
  }
  // Back to the start, playing whether it played or not.
  if (Released(1)) path->Play();
}
