// One row of the country picker's list: its row of flag cells.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "menus/UI_SelectCountry_FlagUILinker.h"
#include "ui/UIScrollViewHelperUILinker.h"

class UI_SelectCountry_UILinker : public UIScrollViewHelperUILinker {
 public:
  std::vector<engine::Ref<UI_SelectCountry_FlagUILinker>> flagUILinkers;

  template <class F>
  static void Declare(F& f) {
    UIScrollViewHelperUILinker::Declare(f);
    f.field("flagUILinkers", &UI_SelectCountry_UILinker::flagUILinkers);
  }
};
