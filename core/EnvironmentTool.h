// Memory figures of the running process, for the developer monitors.
#pragma once
#include <cstdint>

class EnvironmentTool {
 public:
  // Virtual memory size in bytes.
  static int64_t totalMemory();
  // Memory private to the process (not shared with others) in bytes.
  static int64_t usedMemory();

 private:
  static int currentProcess();
  static inline int _currentProcess = 0;
};
