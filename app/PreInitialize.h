// The boot component on the application root: after one frame it registers
// the authored sound manager, publishes the game data and loads the loading
// scene in the background. It also carries the full-screen message shown
// when a load fails (no caller in the game).
#pragma once
#include <string>
#include <vector>

#include "app/GameData.h"
#include "core/AudioController.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/ScreenText.h"
#include "engine/scene/Component.h"

class PreInitialize : public engine::Component {
 public:
  static inline const std::string NEXT_LOAD_LEVEL_NAME = "LoadingInit";
  static constexpr float NEXT_LOAD_LEVEL_TIMEOUT = 3;

  // The look of the load-failure message.
  struct GUIStyle {
    int fontSize = 0;
    engine::Color color = engine::Color::white();
    bool wordWrap = true;  // anchored at the bottom centre
  };
  // One language's text of the message; looked up by the platform's language name.
  struct Warning {
    const char* language;
    const char* text;
  };
  static const std::vector<Warning> _preInitializeWarning1;
  static const std::vector<Warning> _preInitializeWarning2;

  engine::Ref<AudioController> audioController;
  engine::Ref<GameData> gameData;
  // The scene loaded after the boot; empty for none (a scene that starts
  // straight into a race loads the data itself).
  std::string nextLoadLevelName = NEXT_LOAD_LEVEL_NAME;

  template <class F>
  static void Declare(F& f) {
    f.field("audioController", &PreInitialize::audioController).field("gameData", &PreInitialize::gameData);
    f.field("nextLoadLevelName", &PreInitialize::nextLoadLevelName);
  }
  // Starts the boot routine; called by GameController::Init.
  void Init();
  // Shows the load-failure message in the device's language (English when it
  // has none) until the back key quits the application.
  void OnLoadLevelFail();
  bool nextLoadLevelFail() const { return _nextLoadLevelFail; }
  const std::string& warning() const { return _warning; }
  const GUIStyle& guiStyle() const { return _guiStyle; }
  const engine::Rect& guiLabelRect() const { return _guiLabelRect; }
  // The message's lines as drawn, bottom line last.
  const std::vector<engine::Ref<engine::ScreenText>>& warningLines() const { return _lines; }

  // The text of a table for the language, else its English text.
  static const char* WarningText(const std::vector<Warning>& table, const std::string& language);

  void Awake() override;
  void Update() override;

 private:
  engine::Routine Boot();
  void LayOutWarning();
  bool _nextLoadLevelFail = false;
  GUIStyle _guiStyle;
  engine::Rect _guiLabelRect;
  std::string _warning;
  std::vector<engine::Ref<engine::ScreenText>> _lines;
};
