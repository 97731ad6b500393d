// A device id generated once per run (the game data keeps it across runs).
#pragma once
#include <string>

class SystemTool {
 public:
  // 40 characters from 0-9, A-Z and a-z, drawn on first read.
  static const std::string& deviceUniqueID();

 private:
  static inline std::string _deviceUniqueID;
};
