// The pause and quit handler: one object kept across scene loads, made on the
// first touch of `instance`. It remembers the main thread it was made on.
#pragma once
#include <thread>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

class GameRealtimeManager : public SingletonComponent<GameRealtimeManager> {
 public:
  static constexpr int GARBAGE_COLLECT_TIME = 5;
  static constexpr float QUIT_TIME_OUT = 5.0f;

  std::thread::id mainThread;
  bool applicationPause = false;
  bool applicationQuit = false;

  // The handler; made as a scene object named after the class when none lives.
  static GameRealtimeManager* instance();
  bool currentThreadIsMainThread() const { return std::this_thread::get_id() == mainThread; }

  void Awake() override;

 private:
  static inline engine::Ref<GameRealtimeManager> _instance;
};
