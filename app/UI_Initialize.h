// The older start screen of scene "Initialize": it plays a list of logo and
// movie shows behind curtain fades (optionally with a touch prompt or a
// sign-in to the game service), runs the old data migrations, loads the
// settings and the game data, and then loads the next scene. The game data's
// restart comes this way, leaving out the shows marked skippable.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/ScreenText.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UI_BasicMonitor.h"

class UI_Curtain;

class UI_Initialize : public UI_BasicMonitor {
 public:
  enum class Platform { Android = 0, iOS = 1, All = 100 };

  // One logo picture or movie.
  struct Show {
    std::string name;
    engine::Ref<engine::GameObject> target;
    engine::Color fadeInColor = engine::Color::black();
    float fadeInTime = 0.3f;
    std::string audioID;
    bool isVideo = false;  // the target's movie plays to its end instead of viewTime
    float viewTime = 2;
    bool checkVersion = false;
    bool login = false;
    engine::Ref<engine::UISprite> touchScreen;
    float touchScreenFadeInOutTime = 0.2f;
    engine::Color fadeOutColor = engine::Color::black();
    float fadeOutTime = 0.5f;
    Platform platform = Platform::All;
    bool skippable = false;

    // Played on this platform: shows for all platforms and for Android.
    bool playsHere() const { return platform == Platform::All || platform == Platform::Android; }

    template <class F>
    static void Declare(F& f) {
      f.field("name", &Show::name).field("target", &Show::target).field("fadeInColor", &Show::fadeInColor);
      f.field("fadeInTime", &Show::fadeInTime).field("audioID", &Show::audioID).field("isVideo", &Show::isVideo);
      f.field("viewTime", &Show::viewTime).field("checkVersion", &Show::checkVersion).field("login", &Show::login);
      f.field("touchScreen", &Show::touchScreen);
      f.field("touchScreenFadeInOutTime", &Show::touchScreenFadeInOutTime);
      f.field("fadeOutColor", &Show::fadeOutColor).field("fadeOutTime", &Show::fadeOutTime);
      f.field("platform", &Show::platform).field("skippable", &Show::skippable);
    }
  };

  // Set by the game data's restart: shows marked skippable are left out.
  static inline bool skip = false;
  static inline bool _loginCallFunction = false;
  static inline bool _loginFirstOnResult = true;
  static inline bool _loginFirstResult = false;

  float changeResolutionPostDelay = 0.1f;
  std::vector<Show> shows;
  std::string nextLoadLevelName;
  engine::Ref<engine::UILabel> UI_version;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("changeResolutionPostDelay", &UI_Initialize::changeResolutionPostDelay);
    f.field("shows", &UI_Initialize::shows).field("nextLoadLevelName", &UI_Initialize::nextLoadLevelName);
    f.field("UI_version", &UI_Initialize::UI_version);
    f.method("UI_OnTouchClick", &UI_Initialize::UI_OnTouchClick);
  }

  // The base behaviour, then quits while the back key may (an instant of the touch prompt).
  void OnBack() override;
  void UI_OnTouchClick() { _touch = true; }

  // The shows played so far, by name, in order.
  const std::vector<std::string>& played() const { return _played; }
  bool signingIn() const { return _signingIn; }
  bool finished() const { return _finished; }

  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine PlayShow(Show& show, Show* previous, bool first);
  engine::Routine SignIn();
  engine::Routine FadeTouchScreen(engine::UISprite* prompt, float time, float to);
  bool _back = false;
  bool _touch = false;
  engine::Color _bugMovieColor{0, 0, 0, 0.01f};
  engine::Ref<UI_Curtain> _curtain;
  std::vector<std::string> _played;
  bool _loginArrived = false;
  bool _loginResult = false;
  bool _signingIn = false;
  bool _finished = false;
};
