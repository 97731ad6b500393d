/*
 * Checks the event bus from creation to removal: listeners are registered under an EventID, a post
 * hands them a std::any, and the tests look at which callbacks ran, how often and in what order.
 * Bus::Instance() creates the bus on first use inside the active scene, so loading another scene
 * removes it together with its listeners. The EventDispatcherExtension forms find the bus for the
 * caller and create it when there is none. Callbacks write to locals of the test, so those locals
 * must outlive the last post.
 */
#include "core/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

using EventDispatcher::EventDispatcherExtension;
using Bus = EventDispatcher::EventDispatcher;

namespace {
// The two methods add different amounts, so the total shows which of them ran and how often.
struct Counter {
  int calls = 0;
  void On(const std::any&) { ++calls; }
  void Other(const std::any&) { calls += 100; }
};
}  // namespace

class EventDispatcherTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The scene-change test loads this scene by the name "Empty".
    WriteContent("Scenes/Empty.json", R"({"objects": []})");
    UseTestContent();
  }
};

TEST_F(EventDispatcherTest, FirstUseMakesTheNamedBusInTheActiveScene) {
  // This has to come before Instance(), which would create the bus; HasInstance() only asks.
  EXPECT_FALSE(Bus::HasInstance());
  Bus* bus = Bus::Instance();
  ASSERT_NE(bus, nullptr);
  EXPECT_TRUE(Bus::HasInstance());
  EXPECT_EQ(bus->gameObject()->name(), "Singleton - EventDispatcher");
  EXPECT_EQ(bus->gameObject()->sceneHandle(), engine::SceneManager::GetActiveScene().handle);
  EXPECT_EQ(Bus::Instance(), bus);
}

TEST_F(EventDispatcherTest, SameOwnerAndOperationTwiceIsCalledTwiceAndOneRemovalLeavesOne) {
  Counter c;
  Bus* bus = Bus::Instance();
  bus->RegisterListener(EventID::CLOSE_POPUP, &c, &Counter::On);
  bus->RegisterListener(EventID::CLOSE_POPUP, &c, &Counter::On);
  bus->PostEvent(EventID::CLOSE_POPUP);
  EXPECT_EQ(c.calls, 2);
  bus->RemoveListener(EventID::CLOSE_POPUP, &c, &Counter::Other);  // not registered: no change
  bus->RemoveListener(EventID::CLOSE_POPUP, &c, &Counter::On);
  bus->PostEvent(EventID::CLOSE_POPUP);
  // Two calls from the first post plus one from the second make 3; it would stay at 2 if one
  // removal took both registrations.
  EXPECT_EQ(c.calls, 3);
}

TEST_F(EventDispatcherTest, PlainCallbacksRunInRegistrationOrderWithTheParameter) {
  std::vector<std::string> seen;
  Bus* bus = Bus::Instance();
  // A lambda cannot be named again for removal, so the returned key is kept to identify this
  // registration.
  auto first = bus->RegisterListener(EventID::BUY_PRODUCT_SUCCESS_FIRST,
                                     [&](const std::any& p) { seen.push_back("a:" + std::any_cast<std::string>(p)); });
  bus->RegisterListener(EventID::BUY_PRODUCT_SUCCESS_FIRST, [&](const std::any& p) {
    seen.push_back("b:" + std::any_cast<std::string>(p));
  });
  bus->PostEvent(EventID::BUY_PRODUCT_SUCCESS_FIRST, std::string("pack"));
  EXPECT_EQ(seen, (std::vector<std::string>{"a:pack", "b:pack"}));
  bus->RemoveListener(EventID::BUY_PRODUCT_SUCCESS_FIRST, first);
  seen.clear();
  bus->PostEvent(EventID::BUY_PRODUCT_SUCCESS_FIRST, std::string("x"));
  EXPECT_EQ(seen, (std::vector<std::string>{"b:x"}));
}

TEST_F(EventDispatcherTest, ChangesDuringAPostCountFromTheNextPost) {
  Bus* bus = Bus::Instance();
  int self = 0, late = 0, removedByOther = 0;
  // Both keys are captured by reference and filled in by the registrations below, so they hold
  // their values by the time a post runs the callback.
  Bus::ListenerKey selfKey, otherKey;
  selfKey = bus->RegisterListener(EventID::HEALTH_CHANGE, [&](const std::any&) {
    ++self;
    bus->RemoveListener(EventID::HEALTH_CHANGE, selfKey);
    bus->RemoveListener(EventID::HEALTH_CHANGE, otherKey);
    // The callback has removed itself by now, so it runs once and adds a single late listener;
    // that is why late is 1 after the second post.
    bus->RegisterListener(EventID::HEALTH_CHANGE, [&](const std::any&) { ++late; });
  });
  otherKey = bus->RegisterListener(EventID::HEALTH_CHANGE, [&](const std::any&) { ++removedByOther; });
  bus->PostEvent(EventID::HEALTH_CHANGE);
  EXPECT_EQ(self, 1);
  EXPECT_EQ(removedByOther, 1);  // the list was taken before the removal
  EXPECT_EQ(late, 0);
  bus->PostEvent(EventID::HEALTH_CHANGE);
  EXPECT_EQ(self, 1);
  EXPECT_EQ(removedByOther, 1);
  EXPECT_EQ(late, 1);
}

TEST_F(EventDispatcherTest, EmptyEntryIsDroppedByTheNextPost) {
  Bus* bus = Bus::Instance();
  auto key = bus->RegisterListener(EventID::IAP_INIT_DONE, [](const std::any&) { FAIL(); });
  bus->RemoveListener(EventID::IAP_INIT_DONE, key);
  // Removing the last listener leaves an empty entry behind; the post below is what erases it.
  EXPECT_TRUE(bus->HasEntry(EventID::IAP_INIT_DONE));
  bus->PostEvent(EventID::IAP_INIT_DONE);
  EXPECT_FALSE(bus->HasEntry(EventID::IAP_INIT_DONE));
  // Silent no-ops.
  bus->PostEvent(EventID::OPEN_SHOP);
  bus->RemoveListener(EventID::OPEN_SHOP, key);
  EXPECT_TRUE(logs.empty());
}

TEST_F(EventDispatcherTest, FailingCallbackEndsThePostAndReachesThePoster) {
  Bus* bus = Bus::Instance();
  int after = 0;
  bus->RegisterListener(EventID::PLAYER_DEAD, [](const std::any&) { throw std::runtime_error("listener"); });
  // Registered second on purpose: the exception from the first callback leaves PostEvent before
  // this one is reached.
  bus->RegisterListener(EventID::PLAYER_DEAD, [&](const std::any&) { ++after; });
  EXPECT_THROW(bus->PostEvent(EventID::PLAYER_DEAD), std::runtime_error);
  EXPECT_EQ(after, 0);
}

TEST_F(EventDispatcherTest, SceneChangeDropsTheBusAndTheNextUseMakesAFreshOne) {
  Counter c;
  EventDispatcherExtension::RegisterListener(&c, EventID::LOAD_AVATAR_SUCCESS, &Counter::On);
  // The weak reference turns false once the bus is destroyed, which a raw pointer could not show.
  engine::Ref<Bus> old = Bus::Instance();
  ASSERT_TRUE(engine::SceneManager::LoadScene("Empty"));
  Step();
  EXPECT_FALSE(old);
  EXPECT_FALSE(Bus::HasInstance());
  // A caller going through the short forms gets the fresh, empty bus.
  engine::Component* sender = (new engine::GameObject("Sender"))->AddComponent<engine::Component>();
  // No bus exists at this point, so this post creates one; Counter was registered on the old bus
  // and is not called.
  EventDispatcherExtension::PostEvent(sender, EventID::LOAD_AVATAR_SUCCESS);
  EXPECT_EQ(c.calls, 0);
  EXPECT_TRUE(Bus::HasInstance());
  EXPECT_EQ(Bus::Instance()->ListenerCount(EventID::LOAD_AVATAR_SUCCESS), 0);
}

TEST_F(EventDispatcherTest, ShortPostFormPassesAnEmptyParameter) {
  // Starts as false, so the final check fails both when the listener is not called and when it
  // receives a value.
  bool empty = false;
  EventDispatcherExtension::RegisterListener(nullptr, EventID::CLOSE_POPUP,
                                             [&](const std::any& p) { empty = !p.has_value(); });
  EventDispatcherExtension::PostEvent(nullptr, EventID::CLOSE_POPUP);
  EXPECT_TRUE(empty);
}

TEST_F(EventDispatcherTest, SecondBusIsLoggedAndDestroyedAndTheFirstKeepsItsListeners) {
  Bus* first = Bus::Instance();
  int calls = 0;
  first->RegisterListener(EventID::REMOVE_ADS, [&](const std::any&) { ++calls; });
  auto* extra = new engine::GameObject("Extra");
  engine::Ref<engine::GameObject> extraRef = extra;
  extra->AddComponent<Bus>();
  EXPECT_TRUE(HasLog(engine::LogType::Log,
                     "An instance of EventDispatcher already exist : Singleton - EventDispatcher So destroy this "
                     "instance : Extra"));
  // The duplicate is logged as soon as it is added, but its whole object is checked as gone only
  // after a step.
  Step();
  EXPECT_FALSE(extraRef);
  EXPECT_EQ(Bus::Instance(), first);
  first->PostEvent(EventID::REMOVE_ADS);
  EXPECT_EQ(calls, 1);
}
