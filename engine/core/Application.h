// Facts about the running application: its data folder, pause and quit state,
// frame-rate target and language.
#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

class Application {
 public:
  // The data folder: --data-dir, QUINDLE_DATA_DIR, $XDG_DATA_HOME/quindle or ~/.local/share/quindle.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(const std::string& dir);
  static std::string DefaultDataPath();

  static bool isPlaying() { return true; }
  static bool isQuitting() { return quitting_; }
  static bool quitRequested() { return quitRequested_; }
  // Asks the runner to end its loop after the current frame; the quit hooks
  // then run once, however often this was asked.
  static void Quit() { quitRequested_ = true; }
  static void MarkQuitting() { quitting_ = true; }
  // Paused while the window is minimised or has lost the focus, or while an
  // input script says so. Every change, and only a change, reaches every
  // enabled component's OnApplicationPause.
  static bool isPaused() { return paused_; }
  static void SetPaused(bool paused);
  // The window runner's reports; the pause follows from both. A change of
  // the focus reaches every enabled component's OnApplicationFocus, then
  // focusChanged (what a phone calls going to the background and back).
  static void SetWindowMinimised(bool minimised);
  static void SetWindowFocused(bool focused);
  static bool windowFocused() { return windowFocused_; }
  static Event<bool>& focusChanged() { return focusChanged_; }
  static int targetFrameRate() { return targetFrameRate_; }
  static void set_targetFrameRate(int fps) { targetFrameRate_ = fps; }
  static bool runInBackground() { return runInBackground_; }
  static void set_runInBackground(bool b) { runInBackground_ = b; }
  // English name of the system language from the locale: the first set of
  // LC_ALL, LC_MESSAGES and LANG ("English" for "C", "POSIX" or an unknown one).
  static std::string systemLanguage();
  // The English name of a locale's language: "vi_VN.UTF-8" gives "Vietnamese".
  static std::string LanguageOfLocale(const std::string& locale);
  // Set by the --developer run option: the developer tools and their log lines.
  static bool developerMode() { return developerMode_; }
  static void set_developerMode(bool on) { developerMode_ = on; }
  static bool headless() { return headless_; }
  static void set_headless(bool h) { headless_ = h; }
  // A run nobody plays: headless from the command line with no input script
  // that touches, presses keys or moves the stick (clicks alone leave it so).
  static bool unattended() { return unattended_; }
  static void set_unattended(bool u) { unattended_ = u; }

  // A scene that ends the run itself (a whole race) holds the headless loop
  // open past its default frame count, until it quits.
  static bool holdsHeadlessRun() { return holdHeadlessRun_; }
  static void set_holdHeadlessRun(bool hold) { holdHeadlessRun_ = hold; }
  // Appended to the headless run's one-line summary (a race's finish order).
  static const std::string& summaryNote() { return summaryNote_; }
  static void set_summaryNote(const std::string& note) { summaryNote_ = note; }

  static void Reset();

 private:
  static inline bool quitting_ = false;
  static inline bool quitRequested_ = false;
  static inline bool paused_ = false;
  static inline bool windowMinimised_ = false;
  static inline bool windowFocused_ = true;
  static inline int targetFrameRate_ = -1;
  static inline bool runInBackground_ = false;
  static inline bool headless_ = true;
  static inline bool unattended_ = false;
  static inline bool developerMode_ = false;
  static inline bool holdHeadlessRun_ = false;
  static inline std::string summaryNote_;
  static inline Event<bool> focusChanged_;
};

}  // namespace engine
