/*
 * Reads whole texts from /proc/self and hands them to parsers that know nothing of where the text
 * came from. Private memory is taken from the rollup when that yields a figure and from statm
 * otherwise. Text that cannot be parsed counts as 0 bytes.
 */
#include "engine/platform/ProcessMemory.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {
// A file that cannot be opened gives an empty string, which the parsers report as 0 or as not
// found.
std::string ReadProc(const char* name) {
  std::ifstream in(std::string("/proc/self/") + name);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
int64_t PageSize() { return static_cast<int64_t>(::sysconf(_SC_PAGESIZE)); }
}  // namespace

int64_t ProcessMemory::VirtualFromStatm(const std::string& statm, int64_t pageSize) {
  std::istringstream in(statm);
  int64_t pages = 0;
  if (!(in >> pages) || pages < 0) return 0;
  return pages * pageSize;
}

int64_t ProcessMemory::PrivateFromRollup(const std::string& rollup, bool& found) {
  std::istringstream in(rollup);
  std::string line;
  int64_t kb = 0;
  found = false;
  while (std::getline(in, line)) {
    if (line.rfind("Private_Clean:", 0) != 0 && line.rfind("Private_Dirty:", 0) != 0) continue;
    std::istringstream value(line.substr(line.find(':') + 1));
    int64_t v = 0;
    // The values are in kB and add up over both kinds: 8 clean and 12 dirty give 20 * 1024 = 20480
    // bytes. A value of 0 still sets found, so a real zero does not trigger the statm fallback.
    if (value >> v && v >= 0) {
      kb += v;
      found = true;
    }
  }
  return kb * 1024;
}

int64_t ProcessMemory::PrivateFromStatm(const std::string& statm, int64_t pageSize) {
  std::istringstream in(statm);
  int64_t size = 0, resident = 0, shared = 0;
  // Resident below shared would give a negative size, so it is treated like unreadable text.
  if (!(in >> size >> resident >> shared) || resident < shared) return 0;
  return (resident - shared) * pageSize;
}

int64_t ProcessMemory::virtualBytes() { return VirtualFromStatm(ReadProc("statm"), PageSize()); }

int64_t ProcessMemory::privateBytes() {
  bool found = false;
  int64_t bytes = PrivateFromRollup(ReadProc("smaps_rollup"), found);
  return found ? bytes : PrivateFromStatm(ReadProc("statm"), PageSize());
}

}  // namespace engine
