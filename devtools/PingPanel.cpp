/*
 * Runs an endless ping loop and writes each result to the label and to PingMs. Awake keeps the
 * first panel and marks a later one as duplicate, and that mark keeps Start and the login event
 * from starting a second loop.
 */
#include "devtools/PingPanel.h"

#include "engine/scene/Resources.h"
#include "engine/scene/GameObject.h"
#include "services/Config.h"

REGISTER_COMPONENT(PingPanel);

void PingPanel::Awake() {
  if (_instance && _instance.get() != this) {
    _duplicate = true;
    engine::Destroy(gameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void PingPanel::Start() {
  if (_duplicate) return;
  _osName = "A.";
  _version = Config::versionCode;
  if (!_routine.valid()) StartPing();
}

void PingPanel::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the panel that stays.
  if (_instance.get() == this) _instance = nullptr;
}

void PingPanel::LoginSuccessEvent() {
  if (_duplicate) return;
  // The old loop is stopped first, so that two of them never write PingMs and the label in turns.
  if (_routine.valid()) StopCoroutine(_routine);
  StartPing();
}

void PingPanel::StartPing() { _routine = StartCoroutine(PingRoutine()); }

std::string PingPanel::InfoText(int echoMs) const {
  std::string head = echoMs >= 0 ? std::to_string(echoMs) + " ms-" : std::string("timeout-");
  return head + _osName + std::to_string(_version) + "." + std::to_string(segment_id);
}

engine::Routine PingPanel::PingRoutine() {
  co_await engine::Seconds(WAIT_SECONDS);
  for (;;) {
    _newPing = std::make_unique<Ping>(address, timeout);
    while (!_newPing->isDone()) {
      // PingMs reads -1 while an echo is under way, the same value as for one that got no answer.
      PingMs = -1;
      co_await engine::NextFrame();
    }
    int echo = _newPing->time();
    if (infoText) infoText->text = InfoText(echo);
    PingMs = echo;
    co_await engine::Seconds(WAIT_SECONDS);
  }
}
