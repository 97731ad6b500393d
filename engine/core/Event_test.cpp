#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Handlers that change the list while the event runs: a removed handler is
// not called after its removal, an added one only from the next run on, and
// a handler removing itself finishes its own call safely.
TEST(EventTest, HandlersChangingTheListWhileItRunsTakeEffectSafely) {
  Event<int> event;
  std::vector<std::string> calls;
  int second = 0, third = 0;
  int first = event.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    event.Remove(third);
    event.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });
  });
  second = event.Add([&](int v) {
    calls.push_back("second " + std::to_string(v));
    // Removes itself; the capture must still be alive for the rest of the call.
    event.Remove(second);
    calls.push_back("second done " + std::to_string(v));
  });
  third = event.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });

  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "second done 1"}));
  EXPECT_EQ(event.size(), 2u);  // first and late

  calls.clear();
  event.Remove(first);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"late 2"}));
  EXPECT_FALSE(event.Remove(second));
  EXPECT_FALSE(event.Remove(third));
}

TEST(EventTest, ClearAndNestedRunsDuringARun) {
  Event<> event;
  int outer = 0, inner = 0, after = 0;
  bool nested = false;
  event.Add([&] {
    ++outer;
    if (!nested) {
      nested = true;
      event.Invoke();  // runs every handler once more, inside this run
      event.Clear();
      event.Add([&] { ++after; });
    }
  });
  event.Add([&] { ++inner; });
  event.Invoke();
  EXPECT_EQ(outer, 2);
  EXPECT_EQ(inner, 1) << "the cleared handler ran in the nested run only";
  EXPECT_EQ(after, 0);
  EXPECT_EQ(event.size(), 1u);
  event.Invoke();
  EXPECT_EQ(outer, 2);
  EXPECT_EQ(after, 1);
}

// A handler that destroys the event's owner ends the run; the handler itself
// finishes with its captures alive, and nothing of the gone event is read.
TEST(EventTest, AHandlerDestroyingTheEventEndsTheRunSafely) {
  struct Owner {
    Event<> changed;
  };
  auto owner = std::make_unique<Owner>();
  std::vector<std::string> calls;
  bool nested = false;
  std::string tag = "kept";
  owner->changed.Add([&, tag] {
    calls.push_back("outer " + tag);
    if (!nested) {
      nested = true;
      owner->changed.Invoke();  // the inner run destroys the owner
    }
    calls.push_back("outer done " + tag);
  });
  owner->changed.Add([&, tag] {
    calls.push_back("destroyer " + tag);
    owner.reset();
    calls.push_back("destroyer done " + tag);
  });
  owner->changed.Add([&] { calls.push_back("never"); });
  owner->changed.Invoke();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer kept", "outer kept", "outer done kept", "destroyer kept",
                                             "destroyer done kept", "outer done kept"}));
}

}  // namespace
}  // namespace engine
