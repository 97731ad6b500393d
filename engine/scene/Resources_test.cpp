#include <gtest/gtest.h>

#include "engine/scene/Content.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class Spinner : public Component {
 public:
  float speed = 1;
  std::string label;
  Vector3 axis;
  Ref<Transform> target;
  std::vector<int> steps;
  bool awakeSawTarget = false;
  void Awake() override { awakeSawTarget = static_cast<bool>(target); }
  template <class F>
  static void Declare(F& f) {
    f.field("speed", &Spinner::speed).field("label", &Spinner::label).field("axis", &Spinner::axis);
    f.field("target", &Spinner::target).field("steps", &Spinner::steps);
  }
};
REGISTER_COMPONENT(Spinner);

class Tuning : public DataObject {
 public:
  int laps = 0;
  std::vector<std::string> names;
  template <class F>
  static void Declare(F& f) {
    f.field("laps", &Tuning::laps).field("names", &Tuning::names);
  }
};
REGISTER_COMPONENT(Tuning);

class ContentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UseTestContent();
    WriteContent("Prefab/Coin.json", R"({"template": {
      "name": "Coin", "position": [1, 2, 3],
      "components": [{"type": "Spinner", "speed": 4.5, "label": "gold", "axis": [0, 1, 0],
                      "target": {"ref": "Pivot"}, "steps": [1, 2]}],
      "children": [{"name": "Pivot"}]}})");
    WriteContent("Prefab/Manager/Tuning.json", R"({"data": {"type": "Tuning", "laps": 3, "names": ["a", "b"]}})");
  }
};

}  // namespace

TEST_F(ContentTest, TemplatesSetFieldsAndResolveInnerReferencesBeforeAwake) {
  GameObject* coin = Instantiate(Resources::Load("Prefab/Coin"));
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name(), "Coin(Clone)");
  auto* s = coin->GetComponent<Spinner>();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->speed, 4.5f);
  EXPECT_EQ(s->label, "gold");
  EXPECT_EQ(s->axis, Vector3(0, 1, 0));
  EXPECT_EQ(s->steps, (std::vector<int>{1, 2}));
  EXPECT_EQ(s->target.get(), coin->transform()->Find("Pivot"));
  EXPECT_TRUE(s->awakeSawTarget);
  EXPECT_EQ(coin->transform()->position(), Vector3(1, 2, 3));

  // A clone of the clone points at its own pivot, not the original's.
  GameObject* copy = Instantiate(coin);
  auto* cs = copy->GetComponent<Spinner>();
  EXPECT_EQ(cs->target.get(), copy->transform()->Find("Pivot"));
  EXPECT_FLOAT_EQ(cs->speed, 4.5f);
}

TEST_F(ContentTest, DataObjectsLoadOnceWithTheirFields) {
  auto* t = Resources::Load<Tuning>("Prefab/Manager/Tuning");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->laps, 3);
  EXPECT_EQ(t->names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Resources::Load<Tuning>("Prefab/Manager/Tuning"), t);
  EXPECT_EQ(Resources::Load<Prefab>("Prefab/Manager/Tuning"), nullptr);  // another type gives none
}

TEST_F(ContentTest, MissingAndBrokenFilesAreReportedWithTheirPath) {
  EXPECT_EQ(Resources::Load("Prefab/Nothing"), nullptr);
  EXPECT_TRUE(HasLog(LogType::Error, "Prefab/Nothing"));
  WriteContent("Prefab/Broken.json", "{\"template\": {\n  \"name\": \"X\",\n  oops\n}}");
  EXPECT_EQ(Resources::Load("Prefab/Broken"), nullptr);
  EXPECT_TRUE(HasLog(LogType::Error, "Broken.json:3:"));
  WriteContent("Prefab/Odd.json", R"({"template": {"name": "Odd", "components": [{"type": "Nope"}, {"type": "Spinner", "speed": "fast"}]}})");
  GameObject* odd = Instantiate(Resources::Load("Prefab/Odd"));
  ASSERT_NE(odd, nullptr);
  EXPECT_TRUE(HasLog(LogType::Error, "unknown component type \"Nope\""));
  EXPECT_TRUE(HasLog(LogType::Error, "field \"speed\""));
  EXPECT_FLOAT_EQ(odd->GetComponent<Spinner>()->speed, 1.0f);
}

TEST_F(ContentTest, SceneLoadKeepsOnlyObjectsMarkedToSurvive) {
  WriteContent("Scenes/One.json", R"({"objects": [{"name": "Stay"}, {"name": "Go"}]})");
  WriteContent("Scenes/Two.json", R"({"objects": [{"name": "New", "components": [{"type": "Spinner", "target": {"ref": "New/Child"}}], "children": [{"name": "Child"}]}]})");
  std::vector<std::string> loaded, unloaded;
  SceneManager::sceneLoaded.Add([&](Scene s, LoadSceneMode) { loaded.push_back(s.name); });
  SceneManager::sceneUnloaded.Add([&](Scene s) { unloaded.push_back(s.name); });
  ASSERT_TRUE(SceneManager::LoadScene("One"));
  DontDestroyOnLoad(GameObject::Find("Stay"));
  ASSERT_TRUE(SceneManager::LoadScene("Two"));
  EXPECT_NE(GameObject::Find("Stay"), nullptr);
  EXPECT_EQ(GameObject::Find("Go"), nullptr);
  GameObject* n = GameObject::Find("New");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GetComponent<Spinner>()->target.get(), n->transform()->Find("Child"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
  EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(unloaded, (std::vector<std::string>{"One"}));
  EXPECT_FALSE(SceneManager::LoadScene("Missing"));
  EXPECT_TRUE(HasLog(LogType::Error, "Missing"));
}

TEST_F(ContentTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  WriteContent("Scenes/Next.json", R"({"objects": [{"name": "Arrived"}]})");
  auto op = SceneManager::LoadSceneAsync("Next");
  ASSERT_NE(op, nullptr);
  op->allowSceneActivation = false;
  bool completed = false;
  op->completed.Add([&](AsyncOperation*) { completed = true; });
  EXPECT_FLOAT_EQ(op->progress, 0.0f);
  Step(10);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(GameObject::Find("Arrived"), nullptr);
  op->allowSceneActivation = true;
  Step(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_NE(GameObject::Find("Arrived"), nullptr);
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

namespace {

class Shelf : public DataObject {
 public:
  std::vector<Ref<Spinner>> items;
  template <class F>
  static void Declare(F& f) {
    f.field("items", &Shelf::items);
  }
};
REGISTER_COMPONENT(Shelf);

}  // namespace

// A data object can list components that sit on templates (a catalogue of
// item templates): they are read off one inactive build of each template.
TEST_F(ContentTest, ReferencesToATemplatesComponentReachItsOneInactiveBuild) {
  WriteContent("Prefab/Manager/Shelf.json",
               R"({"data": {"type": "Shelf", "items": [{"asset": "Prefab/Coin"}, {"asset": "Prefab/Coin"}]}})");
  auto* shelf = Resources::Load<Shelf>("Prefab/Manager/Shelf");
  ASSERT_NE(shelf, nullptr);
  ASSERT_EQ(shelf->items.size(), 2u);
  Spinner* record = shelf->items[0].get();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(shelf->items[1].get(), record) << "one build per template";
  EXPECT_FLOAT_EQ(record->speed, 4.5f);
  EXPECT_EQ(record->target.get(), record->transform()->Find("Pivot")) << "inner references are resolved";
  EXPECT_FALSE(record->gameObject()->activeSelf());
  EXPECT_FALSE(record->awakeSawTarget) << "never woken";
  EXPECT_EQ(GameObject::Find("Coin"), nullptr) << "not found among the live objects";

  // It survives a scene change, and cloning it builds from the template: active and woken.
  WriteContent("Scenes/Other.json", R"({"objects": [{"name": "Marker"}]})");
  ASSERT_TRUE(SceneManager::LoadScene("Other"));
  Step(1);
  ASSERT_NE(shelf->items[0].get(), nullptr);
  GameObject* clone = Instantiate(static_cast<const Object*>(record));
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->activeSelf());
  EXPECT_EQ(clone->name(), "Coin(Clone)");
  auto* live = clone->GetComponent<Spinner>();
  EXPECT_TRUE(live->awakeSawTarget);
  EXPECT_EQ(live->target.get(), clone->transform()->Find("Pivot"));
  EXPECT_EQ(Resources::TemplateRoot(Resources::Load<Prefab>("Prefab/Coin")), record->gameObject());
}
