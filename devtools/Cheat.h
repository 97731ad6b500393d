// The developer cheat panel of the lobby: a scene-placed singleton whose
// counter the settings popup arms each time it opens, and the panel's buttons
// that add coins and experience, reload the lobby and close the panel. The
// arming presses open the panel only in a developer run. A scene without the
// panel has no instance.
#pragma once
#include "core/OstelSingleton.h"
#include "engine/canvas/Image.h"
#include "engine/core/Ref.h"
#include "engine/scene/Content.h"

class Cheat : public Ostel::Tools::Singleton<Cheat> {
 public:
  static constexpr int PLUS_COINS = 10000;
  static constexpr int PLUS_EXPERIENCE = 1000;
  static constexpr int COUNT_WRAP = 7;
  static constexpr int DISARM_MIN = 3, DISARM_MAX = 6;

  bool isCheat = false;
  int countCheat = 0;
  engine::Ref<engine::Image> imgCheat;

  template <class F>
  static void Declare(F& f) {
    Ostel::Tools::Singleton<Cheat>::Declare(f);
    f.field("imgCheat", &Cheat::imgCheat);
    f.method("OnclickClose", &Cheat::OnclickClose).method("OnclickPlusUSD", &Cheat::OnclickPlusUSD);
    f.method("OnclickPlusEXP", &Cheat::OnclickPlusEXP).method("OnclickLoadScene", &Cheat::OnclickLoadScene);
  }

  void Start() override {
    isCheat = false;
    countCheat = 0;
  }

  // One press while armed: the count goes up, and from 7 back to 0.
  void CheckCheat();
  // Disarms once the count lies between 3 and 6, and then opens the panel in a
  // developer run.
  void SetCheat();
  void OnclickClose();
  void OnclickPlusUSD();
  void OnclickPlusEXP();
  void OnclickLoadScene();
};
