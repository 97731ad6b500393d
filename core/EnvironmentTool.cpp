/*
 * Takes the memory figures straight from the engine and caches the process id.
 */
#include "core/EnvironmentTool.h"

#include <unistd.h>

#include "engine/platform/ProcessMemory.h"

int EnvironmentTool::currentProcess() {
  // 0 stands for an id not read yet.
  if (_currentProcess == 0) _currentProcess = static_cast<int>(::getpid());
  return _currentProcess;
}

int64_t EnvironmentTool::totalMemory() { return engine::ProcessMemory::virtualBytes(); }

int64_t EnvironmentTool::usedMemory() { return engine::ProcessMemory::privateBytes(); }
