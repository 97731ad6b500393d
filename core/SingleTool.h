// Float version of the number formatting in DoubleTool.
#pragma once
#include <string>

#include "core/DoubleTool.h"

class SingleTool {
 public:
  static std::string ToStringN_(float value) { return DoubleTool::ToStringN_(value); }
};
