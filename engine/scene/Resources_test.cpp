/*
 * Drives the content loader end to end: the tests write small JSON files into a test content
 * folder, load them through Resources or SceneManager, and check the fields, references, live
 * objects and log lines that come out. The component and data types declared here are registered
 * under their class names, which is how a "type" text in the JSON finds them, and their Declare
 * functions tie JSON keys to members. ContentTest prepares a coin template and a data object that
 * many of the tests share. World steps are run by hand with Step, so a test decides when a frame
 * passes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Rect.h"
#include "engine/scene/Content.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Has one member for each sort of value the loader must read: number, text, vector, inner
// reference, list and asset reference. The tests compare these with the JSON they wrote.
class Spinner : public Component {
 public:
  // The default is also the result of a rejected value: a speed of "fast" is logged and leaves 1,
  // not 0.
  float speed = 1;
  std::string label;
  Vector3 axis;
  Ref<Transform> target;
  std::vector<int> steps;
  // Typed as plain Object, so it can name an asset of any type; the scene Refers.json uses it to
  // point at a broken data file.
  Ref<Object> data;
  // Set only in Awake and left out of Declare. True therefore shows that the reference was
  // resolved before Awake ran, and false on a built object with a valid target shows it was never
  // woken.
  bool awakeSawTarget = false;
  void Awake() override { awakeSawTarget = static_cast<bool>(target); }
  template <class F>
  static void Declare(F& f) {
    // These names are the JSON keys, and they also appear in the logged places, as in
    // template.components[1].speed. Renaming one breaks the content and the expected messages
    // below.
    f.field("speed", &Spinner::speed).field("label", &Spinner::label).field("axis", &Spinner::axis);
    f.field("target", &Spinner::target).field("steps", &Spinner::steps).field("data", &Spinner::data);
  }
};
REGISTER_COMPONENT(Spinner);

// The data object counterpart of Spinner: no scene object carries it, and it is loaded from a file
// with "data" at the top instead of "template".
class Tuning : public DataObject {
 public:
  int laps = 0;
  std::vector<std::string> names;
  // A reference to its own type, which lets Loop.json name itself while it is still being read.
  Ref<Tuning> next;
  // A fixed size of two makes the length a rule the loader can check: [1, 2, 3] is reported as too
  // long, where a vector such as names takes any count.
  std::array<int, 2> pair{};
  Rect area;
  AnimationCurve curve;
  template <class F>
  static void Declare(F& f) {
    f.field("laps", &Tuning::laps).field("names", &Tuning::names).field("next", &Tuning::next);
    f.field("pair", &Tuning::pair).field("area", &Tuning::area).field("curve", &Tuning::curve);
  }
};
// Data objects go through the same registration as components; the "type" text inside "data" is
// looked up by this name.
REGISTER_COMPONENT(Tuning);

class ContentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UseTestContent();
    // The component's target names the child Pivot, which appears later in the text, so the
    // reference can only be set once the whole tree has been built.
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
  // The JSON names just the object Pivot; the member's type, Ref<Transform>, decides which of its
  // components is stored.
  EXPECT_EQ(s->target.get(), coin->transform()->Find("Pivot"));
  EXPECT_TRUE(s->awakeSawTarget);
  EXPECT_EQ(coin->transform()->position(), Vector3(1, 2, 3));

  // A clone of the clone points at its own pivot, not the original's.
  GameObject* copy = Instantiate(coin);
  auto* cs = copy->GetComponent<Spinner>();
  // Had the copy kept the first coin's pointer, its target would be a Transform in another tree
  // and this comparison would fail.
  EXPECT_EQ(cs->target.get(), copy->transform()->Find("Pivot"));
  EXPECT_FLOAT_EQ(cs->speed, 4.5f);
}

TEST_F(ContentTest, DataObjectsLoadOnceWithTheirFields) {
  auto* t = Resources::Load<Tuning>("Prefab/Manager/Tuning");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->laps, 3);
  EXPECT_EQ(t->names, (std::vector<std::string>{"a", "b"}));
  // The same pointer shows that the second call is answered from the store. Holders of a data
  // object thus share one instance, and a change made through one is seen by the others.
  EXPECT_EQ(Resources::Load<Tuning>("Prefab/Manager/Tuning"), t);
  EXPECT_EQ(Resources::Load<Prefab>("Prefab/Manager/Tuning"), nullptr);  // another type gives none
}

TEST_F(ContentTest, MissingAndBrokenFilesAreReportedWithTheirPath) {
  EXPECT_EQ(Resources::Load("Prefab/Nothing"), nullptr);
  EXPECT_TRUE(HasLog(LogType::Error, "Prefab/Nothing"));
  // The bad word stands on the third line of the text, after two line breaks, hence the ":3:"
  // expected in the log. The column is left open.
  WriteContent("Prefab/Broken.json", "{\"template\": {\n  \"name\": \"X\",\n  oops\n}}");
  EXPECT_EQ(Resources::Load("Prefab/Broken"), nullptr);
  EXPECT_TRUE(HasLog(LogType::Error, "Broken.json:3:"));
  // This text is valid JSON with two faults in its content. Such faults do not stop the load: the
  // unknown component is passed over, the other one is still built, and each fault is logged with
  // its index in the list.
  WriteContent("Prefab/Odd.json", R"({"template": {"name": "Odd", "components": [{"type": "Nope"}, {"type": "Spinner", "speed": "fast"}]}})");
  GameObject* odd = Instantiate(Resources::Load("Prefab/Odd"));
  ASSERT_NE(odd, nullptr);
  EXPECT_TRUE(HasLog(LogType::Error, "Odd.json: template.components[0].type: unknown component type \"Nope\""));
  EXPECT_TRUE(HasLog(LogType::Error, "Odd.json: template.components[1].speed: expected a number, found a text"));
  EXPECT_FLOAT_EQ(odd->GetComponent<Spinner>()->speed, 1.0f);
}

// Each file is loaded the way the game would meet it: a scene by name, a
// template by instantiating it, a data object by loading it.
TEST_F(ContentTest, MalformedContentIsLoggedWithItsFileAndPlaceAndTheRunGoesOn) {
  // One row: the file to write, relative to the content folder, its text, and the message expected
  // after the content folder's path.
  struct Case {
    const char* file;
    const char* text;
    const char* log;
  };
  const Case cases[] = {
      {"Prefab/Huge.json", R"({"template": {"name": "Huge", "position": [0, 1e999, 0]}})",
       "Prefab/Huge.json:1:47: malformed JSON: number overflow parsing '1e999'"},
      {"Prefab/Manager/HugeData.json", R"({"data": {"type": "Tuning", "laps": 1e999}})",
       "Prefab/Manager/HugeData.json:1:37: malformed JSON: number overflow parsing '1e999'"},
      {"Scenes/Huge.json", "{\"objects\": [\n  {\"name\": \"A\", \"scale\": [1e999, 1, 1]}]}",
       "Scenes/Huge.json:2:27: malformed JSON: number overflow parsing '1e999'"},
      {"Prefab/EntryNumber.json", R"({"template": {"components": [5]}})",
       "Prefab/EntryNumber.json: template.components[0]: expected an object, found the number 5"},
      {"Prefab/ComponentsObject.json", R"({"template": {"components": {"type": "Spinner"}}})",
       "Prefab/ComponentsObject.json: template.components: expected an array, found an object"},
      {"Prefab/TypeNumber.json", R"({"template": {"components": [{"type": 5}]}})",
       "Prefab/TypeNumber.json: template.components[0].type: expected a text, found the number 5"},
      {"Prefab/NoType.json", R"({"template": {"components": [{"speed": 2}]}})",
       "Prefab/NoType.json: template.components[0].type: missing"},
      {"Prefab/NameArray.json", R"({"template": {"name": ["x"]}})",
       "Prefab/NameArray.json: template.name: expected a text, found an array"},
      {"Prefab/TemplateText.json", R"({"template": "Coin"})",
       "Prefab/TemplateText.json: template: expected an object, found a text"},
      {"Prefab/EnabledText.json", R"({"template": {"components": [{"type": "Spinner", "enabled": "yes"}]}})",
       "Prefab/EnabledText.json: template.components[0].enabled: expected true or false, found a text"},
      {"Prefab/Manager/DataTypeNumber.json", R"({"data": {"type": 7}})",
       "Prefab/Manager/DataTypeNumber.json: data.type: expected a text, found the number 7"},
      {"Prefab/Manager/DataText.json", R"({"data": "Tuning"})",
       "Prefab/Manager/DataText.json: data: expected an object, found a text"},
      {"Prefab/Manager/LapsText.json", R"({"data": {"type": "Tuning", "laps": "3", "names": ["a", 2]}})",
       "Prefab/Manager/LapsText.json: data.laps: expected a whole number, found a text"},
      {"Prefab/Manager/NameNumber.json", R"({"data": {"type": "Tuning", "names": ["a", 2]}})",
       "Prefab/Manager/NameNumber.json: data.names[1]: expected a text, found the number 2"},
      {"Prefab/Manager/LongPair.json", R"({"data": {"type": "Tuning", "pair": [1, 2, 3]}})",
       "Prefab/Manager/LongPair.json: data.pair: expected a list of at most 2 values, found 3 values"},
      {"Prefab/Manager/PairText.json", R"({"data": {"type": "Tuning", "pair": [1, "2"]}})",
       "Prefab/Manager/PairText.json: data.pair[1]: expected a whole number, found a text"},
      {"Prefab/Manager/AreaShort.json", R"({"data": {"type": "Tuning", "area": [0, 0, 1]}})",
       "Prefab/Manager/AreaShort.json: data.area: expected 4 numbers, found an array of 3"},
      {"Prefab/Manager/CurveKeys.json", R"({"data": {"type": "Tuning", "curve": {"key": []}}})",
       "Prefab/Manager/CurveKeys.json: data.curve.keys: missing"},
      {"Prefab/Layer.json", R"({"template": {"layer": 40}})",
       "Prefab/Layer.json: template.layer: the number 40 is out of range (0 to 31)"},
      {"Prefab/Child.json", R"({"template": {"children": [{"name": "A"}, [1]]}})",
       "Prefab/Child.json: template.children[1]: expected an object, found an array"},
      {"Prefab/Rotation.json", R"({"template": {"rotation": [0, 90]}})",
       "Prefab/Rotation.json: template.rotation: expected 3 to 4 numbers, found an array of 2"},
      {"Prefab/Reference.json", R"({"template": {"components": [{"type": "Spinner", "target": {"ref": 4}}]}})",
       "Prefab/Reference.json: template.components[0].target.ref: expected a text, found the number 4"},
      {"Prefab/Top.json", "[1]", "Prefab/Top.json: expected an object with \"template\" or \"data\""},
      {"Scenes/ObjectsText.json", R"({"objects": "all"})", "Scenes/ObjectsText.json: a scene needs an \"objects\" array"},
      {"Scenes/Deep.json",
       R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"components": [{"type": "Spinner", "speed": [1]}]}]}]})",
       "Scenes/Deep.json: objects[1].children[0].components[0].speed: expected a number, found an array"},
      // A broken file met through a reference is reported as itself, and the
      // one that referred to it names its own member.
      {"Scenes/Refers.json",
       R"({"objects": [{"name": "R", "components": [{"type": "Spinner", "data": {"asset": "Prefab/Manager/HugeData"}}]}]})",
       "Scenes/Refers.json: objects[0].components[0].data: reference to asset \"Prefab/Manager/HugeData\" found nothing"},
      {"Prefab/Manager/Loop.json", R"({"data": {"type": "Tuning", "laps": 2, "next": {"asset": "Prefab/Manager/Loop"}}})",
       "Prefab/Manager/Loop.json: refers to itself while it is read"},
  };
  // Files are all written before the first load, so a row may refer to another one wherever it
  // stands in the table.
  for (const Case& c : cases) WriteContent(c.file, c.text);
  for (const Case& c : cases) {
    // Cuts the five characters of ".json", since assets are loaded without it: "Prefab/Huge.json"
    // becomes "Prefab/Huge".
    std::string path = std::string(c.file).substr(0, std::strlen(c.file) - 5);
    if (path.rfind("Scenes/", 0) == 0) {
      // Skips the seven characters of "Scenes/", so "Scenes/Deep" loads as "Deep". The result is
      // not checked because some rows are refused and others load with faults logged. The log is
      // read straight after, with no Step between, so the scene has to be activated within this
      // call.
      SceneManager::LoadScene(path.substr(7));
    } else if (auto* prefab = Resources::Load<Prefab>(path)) {
      // A template with a wrong member must still give an object. The cast selects the overload
      // returning GameObject*; given a Prefab*, the function template would be chosen, whose
      // return type would be Prefab*.
      EXPECT_NE(Instantiate(static_cast<Object*>(prefab)), nullptr) << c.file;
    } else {
      // Reached by data objects, for which the typed load above gives null, and by files that
      // yield no asset. The path has been asked for once already, so this must not log the fault a
      // second time.
      Resources::Load(path);
    }
    EXPECT_TRUE(HasLog(LogType::Error, testContentDir + "/" + c.log)) << c.file << "\n" << (logs.empty() ? "" : logs.back().second);
  }
  // HugeData is asked for by its own row and again through the reference in Refers.json, yet its
  // syntax error may appear only once.
  EXPECT_EQ(CountLogs("HugeData.json:1:"), 1) << "read once, reported once";
  // The self-reference costs only the member that holds it: laps keeps its value 2 and next stays
  // null.
  EXPECT_EQ(Resources::Load<Tuning>("Prefab/Manager/Loop")->laps, 2);
  EXPECT_EQ(Resources::Load<Tuning>("Prefab/Manager/Loop")->next.get(), nullptr);
  // The scenes that could be read were loaded; a good template still works.
  EXPECT_NE(GameObject::Find("R"), nullptr);
  // Runs a few frames with the faulty objects in the world before checking that a good template
  // still loads.
  Step(3);
  GameObject* coin = Instantiate(Resources::Load("Prefab/Coin"));
  ASSERT_NE(coin, nullptr);
  EXPECT_FLOAT_EQ(coin->GetComponent<Spinner>()->speed, 4.5f);
}

TEST_F(ContentTest, SceneLoadKeepsOnlyObjectsMarkedToSurvive) {
  WriteContent("Scenes/One.json", R"({"objects": [{"name": "Stay"}, {"name": "Go"}]})");
  WriteContent("Scenes/Two.json", R"({"objects": [{"name": "New", "components": [{"type": "Spinner", "target": {"ref": "New/Child"}}], "children": [{"name": "Child"}]}]})");
  std::vector<std::string> loaded, unloaded;
  // Both handlers append names, so the vectors check the order of the events as well as their
  // number.
  SceneManager::sceneLoaded.Add([&](Scene s, LoadSceneMode) { loaded.push_back(s.name); });
  SceneManager::sceneUnloaded.Add([&](Scene s) { unloaded.push_back(s.name); });
  ASSERT_TRUE(SceneManager::LoadScene("One"));
  // Must come before the second load, which removes the objects of the scene being replaced; Go is
  // left unmarked for contrast.
  DontDestroyOnLoad(GameObject::Find("Stay"));
  ASSERT_TRUE(SceneManager::LoadScene("Two"));
  EXPECT_NE(GameObject::Find("Stay"), nullptr);
  EXPECT_EQ(GameObject::Find("Go"), nullptr);
  GameObject* n = GameObject::Find("New");
  ASSERT_NE(n, nullptr);
  // In a scene file the reference is a path that starts at a root object, "New/Child", while the
  // coin template names its child directly.
  EXPECT_EQ(n->GetComponent<Spinner>()->target.get(), n->transform()->Find("Child"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
  EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
  // Only One is listed: loading it reported no unloaded scene, and Two is still active.
  EXPECT_EQ(unloaded, (std::vector<std::string>{"One"}));
  // A missing scene is refused before anything is unloaded, with an error that carries its name.
  EXPECT_FALSE(SceneManager::LoadScene("Missing"));
  EXPECT_TRUE(HasLog(LogType::Error, "Missing"));
}

TEST_F(ContentTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  WriteContent("Scenes/Next.json", R"({"objects": [{"name": "Arrived"}]})");
  auto op = SceneManager::LoadSceneAsync("Next");
  ASSERT_NE(op, nullptr);
  // Has to be cleared before the first Step, because the next frame's tick would otherwise queue
  // the activation.
  op->allowSceneActivation = false;
  bool completed = false;
  op->completed.Add([&](AsyncOperation*) { completed = true; });
  // Still 0 because progress is moved by the frame tick, and no frame has run since the request.
  EXPECT_FLOAT_EQ(op->progress, 0.0f);
  Step(10);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(GameObject::Find("Arrived"), nullptr);
  op->allowSceneActivation = true;
  // One frame is enough: its start queues the activation and its end carries it out.
  Step(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_NE(GameObject::Find("Arrived"), nullptr);
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

namespace {

// Holds references to components of any type, as a list a screen reads by index.
class AnyLinks : public Component {
 public:
  // The base type Component accepts a Transform as well as a Spinner, so the member's type alone
  // cannot tell which one is meant.
  std::vector<Ref<Component>> links;
  template <class F>
  static void Declare(F& f) {
    f.field("links", &AnyLinks::links);
  }
};
REGISTER_COMPONENT(AnyLinks);

// Leaves out ContentTest's files, since this test writes the one template it needs.
class ResourcesRefTest : public EngineTest {};

TEST_F(ResourcesRefTest, AComponentNamePicksThatComponentAndClonesKeepIt) {
  // Both entries name the same child; only the first also names a component, which makes the
  // difference between the two results visible.
  WriteContent("Prefab/Links.json", R"({"template": {"name": "Links",
    "components": [{"type": "AnyLinks", "links": [{"ref": "Child", "component": "Spinner"}, {"ref": "Child"}]}],
    "children": [{"name": "Child", "components": [{"type": "Spinner", "speed": 3}]}]}})");
  UseTestContent();
  GameObject* go = Instantiate(Resources::Load("Prefab/Links"));
  ASSERT_NE(go, nullptr);
  auto* links = go->GetComponent<AnyLinks>();
  ASSERT_EQ(links->links.size(), 2u);
  EXPECT_NE(dynamic_cast<Spinner*>(links->links[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<Transform*>(links->links[1].get()), nullptr) << "without a name: the object's first component";
  GameObject* copy = Instantiate(go);
  auto* copied = copy->GetComponent<AnyLinks>();
  auto* spinner = dynamic_cast<Spinner*>(copied->links[0].get());
  ASSERT_NE(spinner, nullptr);
  // Comparing the parent tells the two trees apart, since both children have the same name and
  // speed.
  EXPECT_EQ(spinner->gameObject()->transform()->parent(), copy->transform()) << "the clone's own child";
  EXPECT_EQ(spinner->speed, 3);
}

}  // namespace

namespace {

class Shelf : public DataObject {
 public:
  // Each entry names a template asset, while the member wants a component; the loader bridges this
  // by picking the Spinner on the template's build.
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
  // Coin is listed twice on purpose, to show that both entries reach the same build.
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
  EXPECT_TRUE(FindObjectsOfType<Spinner>(true).empty()) << "nor among the inactive ones";

  // It survives a scene change, and cloning it builds from the template: active and woken.
  WriteContent("Scenes/Other.json", R"({"objects": [{"name": "Marker"}]})");
  ASSERT_TRUE(SceneManager::LoadScene("Other"));
  Step(1);
  // Read again through the reference, which would be null if the scene change had destroyed the
  // build.
  ASSERT_NE(shelf->items[0].get(), nullptr);
  // The cast keeps to the overload that returns the new GameObject; passing the Spinner itself
  // would return the clone's Spinner.
  GameObject* clone = Instantiate(static_cast<const Object*>(record));
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->activeSelf());
  EXPECT_EQ(clone->name(), "Coin(Clone)");
  auto* live = clone->GetComponent<Spinner>();
  EXPECT_TRUE(live->awakeSawTarget);
  EXPECT_EQ(live->target.get(), clone->transform()->Find("Pivot"));
  // Cloning left the kept build in place: the template's root is still the object the record sits
  // on.
  EXPECT_EQ(Resources::TemplateRoot(Resources::Load<Prefab>("Prefab/Coin")), record->gameObject());
}
