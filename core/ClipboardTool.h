// The system clipboard as the game sees it: writing does nothing on this platform.
#pragma once
#include <string>

class ClipboardTool {
 public:
  static void set_text(const std::string&) {}
};
