/*
 * Drives the engine loop through Step and checks the order of hooks, destruction, timed calls,
 * time scaling and object searches. Recorder appends a line such as "r.Update" to the shared
 * g_events for each hook it receives, and most tests compare that list with the expected sequence.
 * The fixture empties the list before each test, and a test clears it again wherever only the
 * events that follow matter. Frame times are passed to Step explicitly, so the expected counts
 * follow from arithmetic rather than from the wall clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

class Recorder : public Component {
 public:
  // Read when an event is recorded, not when the component is added. AddComponent has already run
  // Awake and OnEnable by the time a test can change this, so those two events carry "r" and only
  // later ones carry the new tag.
  std::string tagName = "r";
  void Awake() override { g_events.push_back(tagName + ".Awake"); }
  void OnEnable() override { g_events.push_back(tagName + ".OnEnable"); }
  void Start() override { g_events.push_back(tagName + ".Start"); }
  void FixedUpdate() override { g_events.push_back(tagName + ".FixedUpdate"); }
  void Update() override { g_events.push_back(tagName + ".Update"); }
  void LateUpdate() override { g_events.push_back(tagName + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(tagName + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(tagName + ".OnDestroy"); }
  void Ping() { g_events.push_back(tagName + ".Ping"); }
  template <class F>
  static void Declare(F& f) {
    f.field("tagName", &Recorder::tagName);
    // The timed-call test reaches Ping through this name.
    f.method("Ping", &Recorder::Ping);
  }
};
REGISTER_COMPONENT(Recorder);

// Only late work of its own; its Update comes from its base.
class LateOnly : public Component {
 public:
  void LateUpdate() override { g_events.push_back("late.LateUpdate"); }
};
REGISTER_COMPONENT(LateOnly);
class UpdatesThroughItsBase : public Recorder {};
REGISTER_COMPONENT(UpdatesThroughItsBase);

class WorldTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base setup goes first, so the clear also drops anything recorded while it runs.
    EngineTest::SetUp();
    g_events.clear();
  }
};

}  // namespace

TEST_F(WorldTest, HooksRunInLifeCycleOrderAndFrameOrder) {
  auto* go = new GameObject("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  g_events.clear();
  // 0.02 s frames give one fixed step each.
  Step(1, 0.02);
  // Start waits for the first frame and then comes ahead of even FixedUpdate, while Awake and
  // OnEnable ran inside AddComponent.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  g_events.clear();
  go->SetActive(false);
  Step(1, 0.02);
  go->SetActive(true);
  // The frame stepped while inactive adds nothing, and reactivation brings OnEnable without a
  // second Awake.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
  g_events.clear();
  Destroy(go);
  EXPECT_TRUE(g_events.empty());  // not before the frame ends
  Step(1, 0.02);
  // A destroyed object still gets the whole frame's hooks before it goes, with OnDisable ahead of
  // OnDestroy. Start is missing because it ran before the object was switched off and is not
  // repeated.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(WorldTest, InactiveObjectWakesOnlyWhenActivated) {
  auto* parent = new GameObject("P");
  parent->SetActive(false);
  auto* child = new GameObject("C");
  child->transform()->SetParent(parent->transform());
  // The child is active itself, but its parent is not, so even Awake is held back until the parent
  // is activated.
  auto* r = child->AddComponent<Recorder>();
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(g_events.empty());
  Step();
  EXPECT_TRUE(g_events.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // Disabled before a frame has given it Start, so the next Step must leave OnDisable as the last
  // event.
  r->set_enabled(false);
  EXPECT_EQ(g_events.back(), "r.OnDisable");
  Step();
  EXPECT_EQ(g_events.back(), "r.OnDisable");  // a disabled component gets no Start or Update
}

TEST_F(WorldTest, DestroyWaitsForTheEndOfTheFrameAndRefsReadNull) {
  auto* go = new GameObject("Doomed");
  Ref<GameObject> ref = go;
  Ref<Recorder> rec = go->AddComponent<Recorder>();

  class Killer : public Component {
   public:
    Ref<GameObject> target;
    bool sawAlive = false;
    void Update() override {
      if (!target) return;
      Destroy(target.get());
      // Read straight after Destroy in the same Update, so true here shows that the call only
      // queues the object.
      sawAlive = static_cast<bool>(target);  // still there until the frame ends
    }
  };
  auto* killer = (new GameObject("Killer"))->AddComponent<Killer>();
  killer->target = go;
  // A single frame both queues the destroy and carries it out, so the refs to the object and to
  // its component are null right after it.
  Step();
  EXPECT_TRUE(killer->sawAlive);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(rec);
  EXPECT_EQ(GameObject::Find("Doomed"), nullptr);

  auto* other = new GameObject("Now");
  Ref<GameObject> otherRef = other;
  // No Step follows: the ref must be null as soon as the call returns.
  DestroyImmediate(other);
  EXPECT_FALSE(otherRef);
}

TEST_F(WorldTest, DestroyingAParentTakesItsChildren) {
  auto* parent = new GameObject("P");
  auto* child = new GameObject("C");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Recorder>()->tagName = "child";
  Ref<GameObject> childRef = child;
  DestroyImmediate(parent);
  EXPECT_FALSE(childRef);
  // The tag was set after the component woke.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "child.OnDisable", "child.OnDestroy"}));
}

TEST_F(WorldTest, TimedCallsByNameFollowEngineTime) {
  auto* r = (new GameObject("I"))->AddComponent<Recorder>();
  g_events.clear();
  r->Invoke("Ping", 0.1f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  // Five frames of 0.01 s reach 0.05 s, half of the 0.1 s delay.
  Step(5, 0.01);
  EXPECT_TRUE(g_events.empty() || g_events.back() != "r.Ping");
  Time::set_timeScale(0);
  // Unscaled, these 20 frames would add 0.2 s and pass the due time, but with a scale of 0 engine
  // time stays at 0.05 s.
  Step(20, 0.01);  // paused engine time holds the call
  EXPECT_TRUE(r->IsInvoking("Ping"));
  Time::set_timeScale(1);
  // Six more frames bring engine time to about 0.11 s, one frame past the due time, so rounding in
  // the sum cannot decide the result.
  Step(6, 0.01);
  EXPECT_FALSE(r->IsInvoking("Ping"));
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r.Ping"), 1);

  r->Invoke("Ping", 0.05f);
  r->CancelInvoke("Ping");
  EXPECT_FALSE(r->IsInvoking());
  // The error is expected without a Step, so an unknown name is reported by Invoke itself.
  r->Invoke("NoSuchOperation", 0);
  EXPECT_TRUE(HasLog(LogType::Error, "NoSuchOperation"));
}

TEST_F(WorldTest, DeltaTimeIsScaledAndCappedAndFixedStepsFollowIt) {
  Time::set_maximumDeltaTime(0.1f);
  // The 0.5 s frame is cut to the 0.1 s maximum, while the unscaled delta keeps the full length.
  Step(1, 0.5);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
  Time::set_timeScale(0.5f);
  Step(1, 0.04);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
  EXPECT_EQ(Time::frameCount(), 2);
  // Engine time adds the capped and scaled deltas, 0.1 + 0.02, while real time adds the raw
  // frames, 0.5 + 0.04.
  EXPECT_NEAR(Time::time(), 0.12, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.54, 1e-6);

  auto* go = new GameObject("F");
  go->AddComponent<Recorder>();
  // At the earlier scale of 0.5 the frame below would give only 0.05 s of engine time, too little
  // for five steps. Its 0.1 s also just fits the maximum set above.
  Time::set_timeScale(1);
  g_events.clear();
  Step(1, 0.1);  // five fixed steps of 0.02
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r.FixedUpdate"), 5);
}

TEST_F(WorldTest, FindByNameAndTypeAndInstanceId) {
  auto* a = new GameObject("Alpha");
  a->AddComponent<Recorder>();
  auto* b = new GameObject("Beta");
  auto* hidden = b->AddComponent<Recorder>();
  // An inactive object is left out of the search by name and of the default search by type.
  // Passing true includes it, and the lookup by instance id finds its component regardless.
  b->SetActive(false);
  EXPECT_EQ(GameObject::Find("Alpha"), a);
  EXPECT_EQ(GameObject::Find("Beta"), nullptr);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(Object::FindByInstanceID(hidden->GetInstanceID()), hidden);
}

TEST_F(WorldTest, EveryHookAComponentHasCodeForRunsAndOnlyThose) {
  auto* go = new GameObject("G");
  go->AddComponent<LateOnly>();
  auto* inherited = go->AddComponent<UpdatesThroughItsBase>();
  inherited->tagName = "child";
  const TypeInfo* late = TypeRegistry::Find("LateOnly");
  ASSERT_NE(late, nullptr);
  // frameHooks is a set of bits, so equality also proves that the FixedUpdate and Update bits are
  // clear.
  EXPECT_EQ(late->frameHooks, static_cast<unsigned>(kLateUpdateHook));
  EXPECT_EQ(TypeRegistry::Find("UpdatesThroughItsBase")->frameHooks, static_cast<unsigned>(kAllFrameHooks));
  g_events.clear();
  Step(1, 0.02);
  // Each phase finishes for all components before the next begins. Within LateUpdate the order is
  // that of adding, so LateOnly comes first.
  EXPECT_EQ(g_events, (std::vector<std::string>{"child.Start", "child.FixedUpdate", "child.Update",
                                                "late.LateUpdate", "child.LateUpdate"}));
  // A component destroyed in the frame leaves the lists, and the others go on.
  World::Get().DestroyImmediate(inherited);
  // Clearing after the destroy discards the OnDisable and OnDestroy it recorded, leaving only what
  // the next frame runs.
  g_events.clear();
  Step(1, 0.02);
  EXPECT_EQ(g_events, (std::vector<std::string>{"late.LateUpdate"}));
}
