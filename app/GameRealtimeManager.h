// The pause and quit handler: one object kept across scene loads, made on the
// first touch of `instance`. It keeps the screen awake, silences the sound
// while the game is paused outside a race, saves on pause and on quit, and
// quits once for the back key of the lobby and of the legacy start screen.
#pragma once
#include <thread>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

class GameRealtimeManager : public SingletonComponent<GameRealtimeManager> {
 public:
  static constexpr int GARBAGE_COLLECT_TIME = 5;
  static constexpr float QUIT_TIME_OUT = 5.0f;

  std::thread::id mainThread;
  // The last pause state the platform reported.
  bool applicationPause = false;
  // A quit has been started; never cleared.
  bool applicationQuit = false;

  // The handler; made as a scene object named after the class when none lives.
  static GameRealtimeManager* instance();
  bool currentThreadIsMainThread() const { return std::this_thread::get_id() == mainThread; }

  // Quits once: the busy screen, then the platform is asked to quit; a second
  // call does nothing.
  void ApplicationQuit();
  // Memory is given back as objects go, so there is nothing to collect.
  void GarbageCollect() {}

  void Awake() override;
  // A change of state mutes (pause) or unmutes (resume) the sound outside the
  // race scenes, whose screens own the volume, and a pause saves the settings
  // and the game data in one transaction: a paused game may be killed.
  void OnApplicationPause(bool paused) override;
  // The singleton base's quit handling, then the settings and the game data
  // in one save transaction.
  void OnApplicationQuit() override;

  // The settings, then the game data, flushed once.
  static void SaveAll();

 private:
  static inline engine::Ref<GameRealtimeManager> _instance;
};
