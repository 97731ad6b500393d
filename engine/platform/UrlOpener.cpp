/*
 * Checks an address against the accepted schemes, then passes it as a single argument either to an
 * installed launcher or to a real xdg-open process. The launcher is one process-wide function
 * object, and an empty one selects the real start.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"

extern char** environ;

namespace engine {

namespace {
bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
  bool scheme = (StartsWithNoCase(url, "http://") && url.size() > 7) ||
                (StartsWithNoCase(url, "https://") && url.size() > 8) ||
                (StartsWithNoCase(url, "mailto:") && url.size() > 7);
  if (!scheme) return false;
  return std::none_of(url.begin(), url.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsAllowed(url)) {
    Debug::LogWarning("UrlOpener > refused to open \"" + url + "\": only http, https and mailto addresses are opened");
    return false;
  }
  Launcher& l = launcher();
  bool started = l ? l({"xdg-open", url}) : Spawn({"xdg-open", url});
  if (!started) Debug::LogWarning("UrlOpener > could not start xdg-open for \"" + url + "\"");
  return started;
}

void UrlOpener::SetLauncher(Launcher l) { launcher() = std::move(l); }

UrlOpener::Launcher& UrlOpener::launcher() {
  static Launcher l;
  return l;
}

bool UrlOpener::Spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The pointers borrow the strings in argv, which outlive the spawn. The null added after them
  // marks the end of the list.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // xdg-open hands the address to the desktop and exits at once; reap it so no zombie stays.
  int status = 0;
  // This blocks the caller until the child exits, and its exit code decides the result: a started
  // opener that ends with a nonzero code counts as a failure.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
