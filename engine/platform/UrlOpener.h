// Opens a web or mail address with the desktop's opener (xdg-open). Only
// http, https and mailto addresses are opened; anything else is logged and
// refused. The opener is started with an argument list, never through a
// shell, so an address cannot run commands.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  // True when the address has one of the accepted schemes and no control characters.
  static bool IsAllowed(const std::string& url);
  // Starts the opener for an allowed address; false when refused or not started.
  static bool Open(const std::string& url);
  // Replaces the process start (tests); an empty launcher restores the real one.
  static void SetLauncher(Launcher launcher);

 private:
  static bool Spawn(const std::vector<std::string>& argv);
  static Launcher& launcher();
};

}  // namespace engine
