#include "engine/core/Application.h"

#include <cstdlib>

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
  if (p.empty()) SetPersistentDataPath(DefaultDataPath());
  return p;
}

void Application::SetPersistentDataPath(const std::string& dir) {
  DataPathRef() = dir;
  MakeDirectories(dir);
}

std::string Application::systemLanguage() {
  const char* lang = std::getenv("LANG");
  std::string l = lang ? lang : "";
  struct Entry {
    const char* code;
    const char* name;
  };
  static const Entry table[] = {{"en", "English"}, {"vi", "Vietnamese"}, {"fr", "French"},  {"de", "German"},
                                {"es", "Spanish"}, {"pt", "Portuguese"}, {"it", "Italian"}, {"ru", "Russian"},
                                {"ja", "Japanese"}, {"ko", "Korean"},    {"zh", "Chinese"}, {"th", "Thai"},
                                {"id", "Indonesian"}, {"tr", "Turkish"}};
  for (auto& e : table)
    if (l.rfind(e.code, 0) == 0) return e.name;
  return "English";
}

void Application::Reset() {
  quitting_ = false;
  quitRequested_ = false;
  targetFrameRate_ = -1;
}

}  // namespace engine
