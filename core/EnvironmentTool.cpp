#include "core/EnvironmentTool.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

int EnvironmentTool::currentProcess() {
  if (_currentProcess == 0) _currentProcess = static_cast<int>(::getpid());
  return _currentProcess;
}

namespace {
std::string ProcFile(int pid, const char* name) { return "/proc/" + std::to_string(pid) + "/" + name; }
}  // namespace

int64_t EnvironmentTool::totalMemory() {
  std::ifstream in(ProcFile(currentProcess(), "statm"));
  int64_t pages = 0;
  in >> pages;
  return pages * static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
}

int64_t EnvironmentTool::usedMemory() {
  std::ifstream in(ProcFile(currentProcess(), "smaps_rollup"));
  std::string line;
  int64_t kb = 0;
  bool found = false;
  while (std::getline(in, line)) {
    if (line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0) {
      std::istringstream ss(line.substr(line.find(':') + 1));
      int64_t v = 0;
      ss >> v;
      kb += v;
      found = true;
    }
  }
  if (found) return kb * 1024;
  // Older kernels: resident pages less the shared ones.
  std::ifstream statm(ProcFile(currentProcess(), "statm"));
  int64_t size = 0, resident = 0, shared = 0;
  statm >> size >> resident >> shared;
  return (resident - shared) * static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
}
