/*
 * Turns a touch of finger 0 that began this frame into one CheckCheat followed by SetCheat on the
 * Cheat instance.
 */
#include "devtools/CheatBox.h"

#include "devtools/Cheat.h"
#include "engine/input/Input.h"

REGISTER_COMPONENT(CheatBox);

void CheatBox::Update() {
  bool down = false;
  for (const engine::Touch& t : engine::Input::touches())
    if (t.phase == engine::TouchPhase::Began && t.fingerId == 0) down = true;
  if (!down) return;
  Cheat* cheat = Cheat::Instance();
  if (!cheat) return;
  cheat->CheckCheat();
  cheat->SetCheat();
}
