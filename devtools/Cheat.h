// The developer cheat panel of the lobby: a scene-placed singleton whose
// counter the settings popup arms each time it opens. A scene without the
// panel has no instance.
#pragma once
#include "core/OstelSingleton.h"
#include "engine/scene/Content.h"

class Cheat : public Ostel::Tools::Singleton<Cheat> {
 public:
  bool isCheat = false;
  int countCheat = 0;

  void Start() override {
    isCheat = false;
    countCheat = 0;
  }

  template <class F>
  static void Declare(F& f) {
    Ostel::Tools::Singleton<Cheat>::Declare(f);
  }
};
