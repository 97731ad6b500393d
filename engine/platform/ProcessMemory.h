// The running process's memory as Linux reports it under /proc/self: its
// virtual size and the part private to it (not shared with other processes).
#pragma once
#include <cstdint>
#include <string>

namespace engine {

class ProcessMemory {
 public:
  // Virtual memory size in bytes (first field of statm, in pages); 0 when unreadable.
  static int64_t virtualBytes();
  // Private clean plus private dirty memory in bytes (smaps_rollup), or
  // resident less shared pages (statm) on kernels without the rollup.
  static int64_t privateBytes();
  // The same figures from given file texts, so the parsing can be checked.
  static int64_t VirtualFromStatm(const std::string& statm, int64_t pageSize);
  static int64_t PrivateFromRollup(const std::string& rollup, bool& found);
  static int64_t PrivateFromStatm(const std::string& statm, int64_t pageSize);
};

}  // namespace engine
