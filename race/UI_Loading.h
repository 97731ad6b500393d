// The older full-screen loading screen: one of its authored pictures with a
// random loading tip, a while on screen, a fade to black, and then the
// pending race is started through the race request. Nothing in the game
// opens it; it runs where a scene holds it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/UI.h"

class AudioObject;

class UI_Loading : public UI {
 public:
  // Each picture has a child label "Subtitle" for the tip.
  std::vector<engine::Ref<engine::Transform>> shows;
  std::string audioID;
  float viewTime = 2;
  float fadeOutTime = 0.5f;
  engine::Ref<AudioObject> _audio;

  template <class F>
  static void Declare(F& f) {
    UI::Declare(f);
    f.field("shows", &UI_Loading::shows).field("audioID", &UI_Loading::audioID);
    f.field("viewTime", &UI_Loading::viewTime).field("fadeOutTime", &UI_Loading::fadeOutTime);
  }

  // The picture shown; -1 before the start.
  int shown() const { return _shown; }

  void Start() override;

 private:
  engine::Routine Process();
  int _shown = -1;
};
