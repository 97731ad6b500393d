// The resource cache's test spawner: Spawn loads the bundle of LevelResourceId
// and puts a clone of its object under the spawner. Nothing in the game calls
// it; it can be bound to a control.
#pragma once
#include <string>

#include "engine/scene/Component.h"

class TestStatic : public engine::Component {
 public:
  std::string LevelResourceId;

  template <class F>
  static void Declare(F& f) {
    f.field("LevelResourceId", &TestStatic::LevelResourceId);
  }

  void Spawn();
};
