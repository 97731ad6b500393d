// On screens taller than the design proportion (1280 by 720) fills the extra
// band with a background and places a logo in the middle of it; otherwise,
// or when nothing is authored for this platform, removes both objects.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

class LetterboxController : public engine::Component {
 public:
  enum class Platform { Android = 0, iOS = 1, All = 100 };
  // This build stands in for the phone game's Android build.
  static constexpr Platform RUNTIME_PLATFORM = Platform::Android;
  static constexpr float CI_RESOLUTION = 240;

  struct Show {
    std::string name;
    std::string background;  // texture files under content/
    std::string CI;
    Platform platform = Platform::All;
    template <class F>
    static void Declare(F& f) {
      f.field("name", &Show::name).field("background", &Show::background).field("CI", &Show::CI);
      f.field("platform", &Show::platform);
    }
  };

  int cullingMask = -1;
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> CI;
  std::vector<Show> shows;

  template <class F>
  static void Declare(F& f) {
    f.field("cullingMask", &LetterboxController::cullingMask).field("background", &LetterboxController::background);
    f.field("CI", &LetterboxController::CI).field("shows", &LetterboxController::shows);
  }

  // The size the cache was made for, and what it found (shared by every controller).
  static inline int _screenWidth = 0;
  static inline int _screenHeight = 0;
  static inline bool _enable = false;
  static inline float _CIPositionY = 0;
  static inline engine::Vector3 _CIScale;

  void Awake() override;

 private:
  void RemoveObjects();
};
