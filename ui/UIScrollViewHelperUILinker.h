// The part of a recycling-list row that the list knows: the item it shows.
// Each list screen derives its own row class from it for the row's widgets.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class UIScrollViewHelperUILinker : public engine::Component {
 public:
  int itemIndex = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("itemIndex", &UIScrollViewHelperUILinker::itemIndex);
  }
};
