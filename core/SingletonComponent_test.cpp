/*
 * Checks how the singleton bases find, make, keep and drop their instance. Small component types,
 * one or more for each base, are registered so that templates and scene files can name them. The
 * tests then read the instance, load scenes, destroy objects or signal a quit, and read it again.
 * Ref fields matter here because they read as null once their object is destroyed, which is what
 * lets a later read search or create again.
 */
#include <gtest/gtest.h>

#include "core/OstelSingleton.h"
#include "core/Singleton.h"
#include "core/SingletonClass.h"
#include "core/SingletonComponent.h"
#include "engine/core/Application.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Made from a template and kept across scenes; it counts how often it is told that it is the
// instance.
class KeptManager : public SingletonComponent<KeptManager> {
 public:
  static KeptManager* instance() { return InstanceOf(instance_, "Prefab/Manager/KeptManager", true); }
  int instanced = 0;
  int volume = 0;
  void OnInstance() override { ++instanced; }
  template <class F>
  static void Declare(F& f) {
    // Only a declared field is filled from the template, so a volume of 7 proves that the template
    // was used rather than a bare object.
    f.field("volume", &KeptManager::volume);
  }
  static inline Ref<KeptManager> instance_;
};
REGISTER_COMPONENT(KeptManager);

// Has no template and is not kept: a bare object is made for it, which goes with its scene.
class SceneTool : public SingletonComponent<SceneTool> {
 public:
  static SceneTool* instance() { return InstanceOf(instance_, nullptr, false); }
  static inline Ref<SceneTool> instance_;
};
REGISTER_COMPONENT(SceneTool);

// Names a template that is never written, to reach the path that logs an error and returns null.
class Missing : public SingletonComponent<Missing> {
 public:
  static Missing* instance() { return InstanceOf(instance_, "Prefab/Manager/NoSuchTemplate", true); }
  static inline Ref<Missing> instance_;
};
REGISTER_COMPONENT(Missing);

class Placed : public Singleton<Placed> {
 public:
  int awakened = 0;
  void OnAwake() override { ++awakened; }
};
REGISTER_COMPONENT(Placed);

class Locked : public Ostel::Tools::Singleton<Locked> {};
REGISTER_COMPONENT(Locked);

class Found : public SimpleSingleton<Found> {};
REGISTER_COMPONENT(Found);

struct Plain : SingletonClass<Plain> {
  // Each construction raises the shared count, so a count of 1 means a single object was made.
  int made = ++count;
  static inline int count = 0;
};

class SingletonTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UseTestContent();
    WriteContent("Prefab/Manager/KeptManager.json",
                 R"({"template": {"name": "KeptManager", "components": [{"type": "KeptManager", "volume": 7}]}})");
    WriteContent("Scenes/Empty.json", R"({"objects": []})");
  }
};

}  // namespace

TEST_F(SingletonTest, FirstReadMakesTheInstanceFromItsTemplateAndKeepsIt) {
  // An object with the right name but without the component is ignored.
  new GameObject("KeptManager");
  // Find returns the bare object, which has no such component, so NewInstance goes on to the
  // template.
  KeptManager* m = KeptManager::instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->volume, 7);
  EXPECT_EQ(m->gameObject()->name(), "KeptManager");
  // OnInstance runs when the instance is made or found, not on each read.
  EXPECT_EQ(m->instanced, 1);
  EXPECT_EQ(KeptManager::instance(), m);
  SceneManager::LoadScene("Empty");
  EXPECT_EQ(KeptManager::instance(), m);
}

TEST_F(SingletonTest, FoundObjectIsKeptAndToldItIsTheInstance) {
  auto* go = new GameObject("KeptManager");
  auto* existing = go->AddComponent<KeptManager>();
  // The object is found by the type's registered name and already has the component, so neither a
  // template nor a new object is needed.
  EXPECT_EQ(KeptManager::instance(), existing);
  EXPECT_EQ(existing->instanced, 1);
  EXPECT_EQ(go->sceneHandle(), World::kDontDestroyOnLoadHandle);
}

TEST_F(SingletonTest, SceneScopedInstanceIsMadeAgainAfterASceneChange) {
  SceneTool* first = SceneTool::instance();
  ASSERT_NE(first, nullptr);
  // Watches the first object through a Ref, because the raw pointer dangles after the scene
  // change. The two raw pointers are not compared, since the new object may get the old address.
  Ref<SceneTool> old = first;
  SceneManager::LoadScene("Empty");
  EXPECT_FALSE(old);
  SceneTool* second = SceneTool::instance();
  ASSERT_NE(second, nullptr);
}

TEST_F(SingletonTest, NoInstanceAfterQuitOrWithoutTemplate) {
  EXPECT_EQ(Missing::instance(), nullptr);
  EXPECT_TRUE(HasLog(LogType::Error, "NoSuchTemplate"));
  SceneTool* tool = SceneTool::instance();
  ASSERT_NE(tool, nullptr);
  // Sets the off flag of SceneTool through its live instance. Each type has its own flag, so that
  // of KeptManager stays false.
  World::Get().BroadcastApplicationQuit();
  // While the object lives, InstanceOf would simply return it; destroying it empties the field and
  // forces the path that checks for quitting.
  DestroyImmediate(tool->gameObject());
  EXPECT_EQ(SceneTool::instance(), nullptr);  // a late read during shutdown makes nothing
  // A type that had no instance to hear the quit makes none once the application quits.
  Application::MarkQuitting();
  EXPECT_EQ(KeptManager::instance(), nullptr);
  // Not only is null returned, no object was left behind either.
  EXPECT_EQ(GameObject::Find("KeptManager"), nullptr);
}

TEST_F(SingletonTest, SecondPlacedSingletonIsDestroyedAtOnce) {
  auto* a = (new GameObject("A"))->AddComponent<Placed>();
  auto* bGo = new GameObject("B");
  Ref<GameObject> b = bGo;
  // Awake runs within AddComponent and destroys the object there, so the returned pointer must not
  // be used.
  bGo->AddComponent<Placed>();
  EXPECT_EQ(Placed::Instance(), a);
  EXPECT_EQ(a->awakened, 1);
  EXPECT_FALSE(b);
  EXPECT_EQ(a->gameObject()->sceneHandle(), World::kDontDestroyOnLoadHandle);

  // Nested under a parent it never survives scene loads.
  DestroyImmediate(a->gameObject());
  // Destroying the first object cleared the instance in OnDestroy, so the nested one below can
  // take its place.
  auto* parent = new GameObject("Parent");
  auto* child = new GameObject("Child");
  child->transform()->SetParent(parent->transform());
  auto* nested = child->AddComponent<Placed>();
  EXPECT_EQ(Placed::Instance(), nested);
  // Only an object without a parent is moved out of its scene, even though the flag to keep it is
  // on by default.
  EXPECT_NE(child->sceneHandle(), World::kDontDestroyOnLoadHandle);
}

TEST_F(SingletonTest, SecondLockedSingletonGoesAtTheEndOfTheFrame) {
  WriteContent("Scenes/Two.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Locked", "IsDontDestroyOnLoad": false}]},
    {"name": "B", "components": [{"type": "Locked", "IsDontDestroyOnLoad": true}]}]})");
  ASSERT_TRUE(SceneManager::LoadScene("Two"));
  Ref<GameObject> a = GameObject::Find("A");
  Ref<GameObject> b = GameObject::Find("B");
  ASSERT_TRUE(a);
  EXPECT_TRUE(b);  // still there until a frame ends
  EXPECT_EQ(Locked::Instance(), a->GetComponent<Locked>());
  // The flag is static and shared by both objects, so the later one sets it to true even though it
  // does not become the instance. The first object still stays in its scene.
  EXPECT_TRUE(Locked::INeedDontDestroy);  // the second object's flag
  EXPECT_NE(a->sceneHandle(), World::kDontDestroyOnLoadHandle);
  Step();
  EXPECT_FALSE(b);
  EXPECT_EQ(Locked::Instance(), a->GetComponent<Locked>());
}

TEST_F(SingletonTest, SimpleSingletonFindsAnExistingObjectEvenInactive) {
  // The empty result is not remembered as final: the next call searches again.
  EXPECT_EQ(Found::Current(), nullptr);  // it never makes one
  auto* go = new GameObject("Hidden");
  auto* found = go->AddComponent<Found>();
  go->SetActive(false);
  EXPECT_EQ(Found::Current(), found);
  DestroyImmediate(go);
  auto* next = (new GameObject("Next"))->AddComponent<Found>();
  // The destroyed object reads as null in the cached Ref, so the search runs anew and finds the
  // next one.
  EXPECT_EQ(Found::Current(), next);
}

TEST(SingletonClassTest, OneInstanceForTheWholeRun) {
  Plain* a = Plain::Instance();
  EXPECT_EQ(Plain::Instance(), a);
  // Holds as long as nothing else in this program constructs a Plain, since the count covers the
  // whole run.
  EXPECT_EQ(Plain::count, 1);
}
