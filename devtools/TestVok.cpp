/*
 * Starts an endless tween of the picture to pointB and keeps it in moveTween, through which the
 * other two methods pause and resume it.
 */
#include "devtools/TestVok.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/tween/TweenShortcuts.h"

REGISTER_COMPONENT(TestVok);

void TestVok::StartMoving() {
  if (!imageTransform) return;
  engine::Tween* t = engine::DOMove(imageTransform->transform(), pointB, duration);
  if (!t) return;
  // Yoyo runs every second loop backwards, so a duration of 5 brings the picture home after 10
  // seconds.
  t->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Yoyo);
  moveTween = t;
}

void TestVok::StopMovement() {
  std::string text;
  if (engine::Tween* t = moveTween.get()) {
    t->Pause();
    char buf[64];
    std::snprintf(buf, sizeof buf, "Tween %p", static_cast<const void*>(t));
    text = buf;
  }
  engine::Debug::Log("========== moveTween ====== " + text);
}

void TestVok::ContinueMovement() {
  if (engine::Tween* t = moveTween.get()) t->Play();
}
