// Handler lists: functions and named operations, order, one-shot handlers
// and lists changed by their own handlers.
#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"

namespace engine {
namespace {

// Declares its one operation by name, which is what lets a handler find it from a target object
// and a string.
struct Counter : Component {
  int backs = 0;
  void OnBack() { ++backs; }
  template <class F>
  static void Declare(F& f) {
    f.method("OnBack", &Counter::OnBack);
  }
};
REGISTER_TYPE(Counter, "EventDelegateTestCounter");

class EventDelegateTest : public EngineTest {};

TEST_F(EventDelegateTest, HandlersRunInOrderAndNamedOperationsAreFoundByName) {
  auto* go = new GameObject("Screen");
  auto* counter = go->AddComponent<Counter>();
  EventDelegateList list;
  std::string order;
  list.Add([&] { order += "a"; });
  // Sits between the two functions, so the order string shows that a named operation does not
  // disturb its neighbours.
  list.Add(go, "OnBack");
  list.Add([&] { order += "b"; });
  list.Execute();
  EXPECT_EQ(order, "ab");
  EXPECT_EQ(counter->backs, 1);
  // Takes out only the entry matching both target and name; the two functions stay, hence the
  // count of 2.
  list.Remove(go, "OnBack");
  list.Execute();
  EXPECT_EQ(counter->backs, 1);
  EXPECT_EQ(list.count(), 2);
  // A name that no component on the target declares leaves a warning carrying that name.
  list.Add(go, "NoSuchThing");
  list.Execute();
  EXPECT_TRUE(HasLog(LogType::Warning, "NoSuchThing"));
}

TEST_F(EventDelegateTest, HandlersMayChangeTheListWhileItRuns) {
  EventDelegateList list;
  std::vector<int> calls;
  int self = 0;
  // The lambda captures self by reference because the id exists only once Add has returned, before
  // the first run.
  self = list.Add([&] {
    calls.push_back(1);
    list.Remove(self);  // removes itself while running
    list.Add([&] { calls.push_back(3); });
  });
  list.Add([&] { calls.push_back(2); }, true);
  list.Execute();
  EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "added handlers wait for the next run";
  calls.clear();
  list.Execute();
  // The first handler removed itself and the second was one-shot, so only the one added during the
  // first run is left.
  EXPECT_EQ(calls, (std::vector<int>{3}));
  list.Add([&] { list.Clear(); });
  list.Execute();
  EXPECT_EQ(list.count(), 0);
}

TEST_F(EventDelegateTest, TemplatesNameTheTargetAndOperation) {
  WriteContent("Prefab/Test/Clicker.json", R"({"template": {"name": "Clicker",
    "components": [{"type": "EventDelegateTestCounter"}, {"type": "UIButton",
      "onClick": [{"target": {"ref": "."}, "method": "OnBack"}, {"target": {"ref": "."}, "method": "OnBack", "oneShot": true}]}]}})");
  UseTestContent();
  GameObject* go = Instantiate(Resources::Load("Prefab/Test/Clicker"));
  ASSERT_NE(go, nullptr);
  auto* button = go->GetComponent<UIButton>();
  ASSERT_NE(button, nullptr);
  button->OnClick();
  button->OnClick();
  // The first click runs both handlers and the second only the lasting one: 2 + 1 = 3.
  EXPECT_EQ(go->GetComponent<Counter>()->backs, 3);
}

}  // namespace
}  // namespace engine
