// The modal wait of the older screens for a rewarded or skippable advert: it
// shows the busy spinner, asks the ad wrapper for a rewarded video and hands
// its opener one outcome: Complete when the video paid, NotSupport when none
// was ready, Skip when it closed early, and Fail when nothing answered
// within RESULT_TIMEOUT.
#pragma once
#include <functional>

#include "engine/core/Routine.h"
#include "ui/UI_BasicMonitor.h"

class UI_Advertise : public UI_BasicMonitor {
 public:
  enum class Type { GoogleAdMob = 0, EngineAds = 1, Vungle = 2 };
  enum class Result { NotSupport = 0, NoInitialize = 1, Fail = 2, Skip = 3, Complete = 4 };
  using Callback = std::function<void(Result)>;

  static constexpr float RESULT_DELAY = 1;
  static constexpr float RESULT_TIMEOUT = 5;

  bool _skippable = false;
  Callback _onResult;

  // advertiseType and subID name the network and placement the older
  // screens asked for; the one ad wrapper serves every such request.
  static UI_Advertise* Show(Type advertiseType, const std::string& subID, bool skippable, Callback onResult);
  void OnReceiveResult(Result result) { CallResult(result, RESULT_DELAY); }
  void CallResult(Result result, float delay);
  // The back key does nothing here.
  void OnBack() override {}
  void Start() override;

 private:
  void RequestVideo(const std::string& subID);
  engine::Routine OnResult(Result result, float delay);
  bool _rewarded = false;
  bool _answered = false;
};
