// The busy indicator of the template the game grew from; on this platform it
// shows nothing (the legacy start screen still hides it).
#pragma once
#include <memory>

class BusyIcon {
 public:
  static constexpr const char* IMAGE_NAME = "busy";
  static constexpr int BASE_SCREEN_WIDTH = 1920;
  static constexpr int IMAGE_WIDTH = 300;
  static constexpr int IMAGE_HEIGHT = 300;

  static BusyIcon* instance();
  static std::unique_ptr<BusyIcon> NewInstance() { return std::make_unique<BusyIcon>(); }
  void Show() {}
  void Show(int /*delayMillis*/) {}
  void Hide() {}
  void Hide(int /*delayMillis*/) {}
  void Alive() {}
  void OnInstance() {}

 private:
  static inline std::unique_ptr<BusyIcon> _instance;
};
