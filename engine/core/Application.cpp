/*
 * Works out the data folder and the system language from environment variables, and turns window
 * reports into pause and focus broadcasts. Minimising and focus are stored separately, and each
 * report recomputes the pause from both through SetPaused, which drops repeats. State is static,
 * so Reset puts most of it back between runs.
 */
#include "engine/core/Application.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/io/File.h"

namespace engine {
namespace {
std::string& DataPathRef() {
  static std::string path;
  return path;
}
}  // namespace

std::string Application::DefaultDataPath() {
  if (const char* d = std::getenv("QUINDLE_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/quindle";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/quindle";
  return "./quindle-data";
}

const std::string& Application::persistentDataPath() {
  std::string& p = DataPathRef();
  // An empty path means that none has been chosen yet, so the first read settles on the default
  // and creates its directories.
  if (p.empty()) SetPersistentDataPath(DefaultDataPath());
  return p;
}

void Application::SetPersistentDataPath(const std::string& dir) {
  DataPathRef() = dir;
  MakeDirectories(dir);
}

// "KO_kr.UTF-8" is cut to "KO", lowered to "ko" and found as Korean. Without a separator the whole
// string is the code; "C" becomes "c", matches no entry and falls back to English.
std::string Application::LanguageOfLocale(const std::string& locale) {
  // The language code runs up to the territory, the encoding or the modifier.
  std::string code = locale.substr(0, locale.find_first_of("_.@-"));
  // tolower is undefined for negative values, which a plain char may hold, hence the unsigned
  // cast.
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Entry {
    const char* code;
    const char* name;
  };
  static const Entry table[] = {
      {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
      {"ca", "Catalan"},   {"zh", "Chinese"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
      {"en", "English"},   {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
      {"de", "German"},    {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
      {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
      {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
      {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"hr", "SerboCroatian"},
      {"sr", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},
      {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}};
  for (auto& e : table)
    if (code == e.code) return e.name;
  return "English";
}

std::string Application::systemLanguage() {
  // The order in which the C library picks the locale of messages; an empty
  // variable counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return LanguageOfLocale(v);
  return "English";
}

void Application::SetPaused(bool paused) {
  if (paused == paused_) return;
  // Stored before the broadcast, so a component that asks isPaused from its hook sees the new
  // state.
  paused_ = paused;
  World::Get().BroadcastApplicationPause(paused);
}

void Application::SetWindowMinimised(bool minimised) {
  windowMinimised_ = minimised;
  SetPaused(windowMinimised_ || !windowFocused_);
}

void Application::SetWindowFocused(bool focused) {
  if (focused != windowFocused_) {
    windowFocused_ = focused;
    World::Get().BroadcastApplicationFocus(focused);
    focusChanged_.Invoke(focused);
  }
  // Runs even when the focus is unchanged, so a report also replaces a pause set directly through
  // SetPaused.
  SetPaused(windowMinimised_ || !windowFocused_);
}

// Assigns the fields directly, so no component hears of a change. The data path, runInBackground_
// and headless_ keep their values.
void Application::Reset() {
  quitting_ = false;
  quitRequested_ = false;
  paused_ = false;
  windowMinimised_ = false;
  windowFocused_ = true;
  targetFrameRate_ = -1;
  developerMode_ = false;
  holdHeadlessRun_ = false;
  unattended_ = false;
  summaryNote_.clear();
  focusChanged_.Clear();
}

}  // namespace engine
