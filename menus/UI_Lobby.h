// The lobby screen: the selected motorbike on its stand under the top bar;
// its back key and the bar's quit button quit the game. Also the statics
// that a restart resets and the first-game flag.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "ui/UI_BasicMonitor.h"

class UI_Top;

class UI_Lobby : public UI_BasicMonitor {
 public:
  // The lobby's first entry after a start: how its information panel opens.
  static inline bool firstRun = true;
  // The lobby reopens the race choice on entry.
  static inline bool ui_RaceLoad = false;

  static inline const std::string IS_FIRST_GAME_PLAY_KEY = "isFirstGamePlay";
  // The loading tips: their number and the translation key of tip `index`.
  static constexpr int EXPLAIN_COUNT = 10;
  static std::string GetExplainMessage(int index);
  // Plain preference "isFirstGamePlay", written without a flush.
  static bool isFirstGamePlay();
  static void set_isFirstGamePlay(bool value);

  // The top of the showroom stand the selected motorbike is put on.
  engine::Ref<engine::Transform> motorbikeStand;

  UI_Top* top() const { return _top.get(); }

  void OnBack() override;
  void OnReturn() override { set_visible(true); }
  void Awake() override;
  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("motorbikeStand", &UI_Lobby::motorbikeStand);
  }

 private:
  engine::Ref<UI_Top> _top;
};
