// The lobby screen: the selected motorbike on its stand under the top bar;
// its back key and the bar's quit button quit the game. Also the statics
// that a restart resets and the first-game flag.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "menus/UI_Advertise.h"
#include "ui/UI_BasicMonitor.h"

class AudioObject;
class UI_Top;

class UI_Lobby : public UI_BasicMonitor {
 public:
  // The lobby's first entry after a start: how its information panel opens.
  static inline bool firstRun = true;
  // The lobby reopens the race choice on entry.
  static inline bool ui_RaceLoad = false;

  // The lobby music.
  static inline engine::Ref<AudioObject> BGM;
  // Every PLAY_SKIPPABLE_ADVERTISE_COUNT-th skippable request shows an advert.
  static constexpr int PLAY_SKIPPABLE_ADVERTISE_COUNT = 4;
  // Which network the next advert wait asks for: only 0 and 1 occur.
  static inline int playAdvertiseOrder = 0;
  // Set after a rewarded advert paid: the next skippable request shows none.
  static inline bool playSkippableAdvertiseReset = false;
  static inline int playSkippableAdvertiseCount = 0;

  // A rewarded advert through the advert wait screen, alternating the network.
  static void PlayAdvertise(const UI_Advertise::Callback& onResult);
  // Reports Complete at once unless this call is the one in four that shows
  // a skippable advert (none when adverts are removed or after a paid one).
  static void PlaySkippableAdvertise(const UI_Advertise::Callback& onResult);
  // Loads the scene at once; the music is not touched.
  static void LoadLevel(const std::string& name, AudioObject* bgm);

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
