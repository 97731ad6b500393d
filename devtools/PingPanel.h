// The developer's ping overlay: twice a second it times an echo to the
// configured address (loopback unless set) and shows the time with the
// build's version; one per run, kept across scenes. An echo without an answer
// within the time-out shows "timeout" and keeps PingMs at -1.
#pragma once
#include <memory>
#include <string>

#include "devtools/Ping.h"
#include "engine/canvas/Text.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class PingPanel : public engine::Component {
 public:
  static constexpr float WAIT_SECONDS = 0.5f;
  static inline engine::Ref<PingPanel> _instance;
  static inline int PingMs = 0;
  static inline int segment_id = -3;

  engine::Ref<engine::Text> infoText;
  std::string address = "127.0.0.1";
  float timeout = 2;

  template <class F>
  static void Declare(F& f) {
    f.field("infoText", &PingPanel::infoText).field("address", &PingPanel::address);
    f.field("timeout", &PingPanel::timeout);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LoginSuccessEvent();

  // "23 ms-A.2025100802.-3" for an echo of 23 ms.
  std::string InfoText(int echoMs) const;
  const Ping* newPing() const { return _newPing.get(); }
  bool duplicate() const { return _duplicate; }

 private:
  engine::Routine PingRoutine();
  void StartPing();
  int _version = 0;
  std::string _osName;
  std::unique_ptr<Ping> _newPing;
  engine::Coroutine _routine;
  bool _duplicate = false;
};
