/*
 * Runs rigid bodies through the fixed step and checks their motion, their contact and trigger
 * reports, layer filtering, authored settings, and which moved colliders a ray brings up to date.
 * A test builds bodies and still boxes with the fixture, steps the engine in frames of 0.02 s,
 * then reads transforms and velocities. Reports are read from a Recorder added to an object, which
 * logs callbacks in the order they arrive.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// With frame and fixed step equal, Steps(n) counts physics steps: 50 make a second, and a body at
// 10 m/s covers 0.2 m in each.
constexpr double kStep = 0.02;  // one frame, one fixed step

// Writes down every report its object gets.
class Recorder : public Component {
 public:
  // `other` is a plain pointer kept for comparing addresses. It is not cleared when that collider
  // is destroyed, so it must not be followed afterwards.
  struct Entry {
    std::string what;
    Collider* other = nullptr;
    Vector3 normal, point;
    int contacts = 0;
  };
  std::vector<Entry> log;
  // Makes the enter handler destroy the other object at once, while reports are still being handed
  // out.
  bool destroyOtherOnEnter = false;

  void OnCollisionEnter(const Collision& c) override { Add("enter", c); }
  void OnCollisionStay(const Collision& c) override { Add("stay", c); }
  void OnCollisionExit(const Collision& c) override { Add("exit", c); }
  void OnTriggerEnter(Collider* other) override { Add("trigger enter", other); }
  void OnTriggerStay(Collider* other) override { Add("trigger stay", other); }
  void OnTriggerExit(Collider* other) override { Add("trigger exit", other); }

  int Count(const std::string& what) const {
    int n = 0;
    for (auto& e : log) n += e.what == what;
    return n;
  }
  // The result points into the log, so it is good only until the next report makes the vector
  // grow. It is null when there is no such entry.
  const Entry* First(const std::string& what) const {
    for (auto& e : log)
      if (e.what == what) return &e;
    return nullptr;
  }

 private:
  Entry& Add(const char* what, Collider* other) {
    Entry& e = log.emplace_back();
    e.what = what;
    e.other = other;
    return e;
  }
  void Add(const char* what, const Collision& c) {
    Entry& e = Add(what, c.collider.get());
    e.contacts = c.contactCount();
    // An exit has no contact points, so there is no first one to read; normal and point then keep
    // their defaults.
    if (c.contactCount() > 0) {
      e.normal = c.GetContact(0).normal;
      e.point = c.GetContact(0).point;
    }
    // Comes last, when the entry is filled in: anything logged during the destruction could grow
    // the vector and leave `e` dangling. The other object is tested first because its reference
    // may be empty.
    if (destroyOtherOnEnter && e.what == "enter" && c.gameObject) World::Get().DestroyImmediate(c.gameObject.get());
  }
};

class RigidbodyTest : public EngineTest {
 protected:
  // Has no Rigidbody, so the simulation does not move it.
  BoxCollider* StaticBox(const char* name, const Vector3& position, const Vector3& size, int layer = 0) {
    auto* go = new GameObject(name);
    go->set_layer(layer);
    go->transform()->set_position(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
  // A one-metre cube body.
  Rigidbody* Body(const char* name, const Vector3& position, int layer = 0) {
    auto* go = new GameObject(name);
    go->set_layer(layer);
    go->transform()->set_position(position);
    // The collider is there before the body, which must find it when it is enabled. The sensors in
    // later tests are added after the body and cover the other order.
    go->AddComponent<BoxCollider>();
    return go->AddComponent<Rigidbody>();
  }
  void Steps(int n) { Step(n, kStep); }
};

}  // namespace

TEST_F(RigidbodyTest, FallsUnderGravityAndRestsOnTheFloor) {
  // One metre thick around y = -0.5, so its top is at 0 and a resting cube has its centre at 0.5.
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody* body = Body("Crate", {0, 5, 0});
  Rigidbody* floating = Body("Balloon", {5, 5, 0});
  floating->useGravity = false;
  Rigidbody* held = Body("Held", {-5, 5, 0});
  held->isKinematic = true;

  Steps(10);  // 0.2 s of free fall: about g t^2 / 2 = 0.2 m
  // Bullet updates the speed before the position, so ten steps fall 9.81 x 0.02 x 0.02 x (1 + 2 +
  // ... + 10) = 0.216 m against 0.196 m by the formula. The tolerance covers the difference.
  EXPECT_NEAR(body->transform()->position().y, 5 - 0.5f * 9.81f * 0.2f * 0.2f, 0.05f);
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.2f, 0.05f);

  // Falling the 4.5 m to the floor takes about a second, which leaves two of these three seconds
  // to settle.
  Steps(150);
  EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.03f) << "the cube lies on the floor";
  EXPECT_NEAR(body->velocity().magnitude(), 0, 0.05f);
  // Compared exactly, since a body that nothing acts on must not drift at all.
  EXPECT_EQ(floating->transform()->position().y, 5) << "no gravity";
  EXPECT_EQ(held->transform()->position().y, 5) << "kinematic bodies only move by their transform";
}

TEST_F(RigidbodyTest, DragForcesConstraintsAndTheAngularLimit) {
  // With gravity off for the whole world, velocities change only by what each case sets.
  Physics::set_gravity(Vector3::zero());
  struct Case {
    const char* name;
    float drag;
    Vector3 start;
    Vector3 expected;  // velocity after one step
  } cases[] = {
      {"free", 0, {10, 0, 0}, {10, 0, 0}},
      {"drag 5", 5, {10, 0, 0}, {10 / 1.1f, 0, 0}},  // 1 / (1 + 5 x 0.02)
  };
  for (const Case& c : cases) {
    Rigidbody* b = Body(c.name, {0, 0, 0});
    b->drag = c.drag;
    b->set_velocity(c.start);
    Steps(1);
    EXPECT_NEAR(b->velocity().x, c.expected.x, 0.01f) << c.name;
    // The cases share one place, so a body left behind would overlap the next one and push it.
    World::Get().DestroyImmediate(b->gameObject());
  }

  Rigidbody* pushed = Body("Pushed", {0, 0, 0});
  pushed->mass = 2;
  pushed->AddForce({4, 0, 0}, ForceMode::Impulse);        // 2 m/s
  // AddForce multiplies this by the mass to 6 newton seconds, and dividing by the mass of 2 gives
  // 3 m/s again.
  pushed->AddForce({0, 3, 0}, ForceMode::VelocityChange);  // 3 m/s whatever the mass
  Steps(1);
  EXPECT_NEAR(pushed->velocity().x, 2, 1e-3f);
  EXPECT_NEAR(pushed->velocity().y, 3, 1e-3f);
  Steps(1);
  EXPECT_NEAR(pushed->velocity().x, 2, 1e-3f) << "an impulse acts once";

  Rigidbody* pinned = Body("Pinned", {10, 0, 0});
  // Z is left free, so the movement along it shows that the body is simulated and only the frozen
  // axes are held.
  pinned->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  pinned->set_velocity({0, 5, 1});
  pinned->set_angularVelocity({3, 0, 0});
  Steps(5);
  EXPECT_NEAR(pinned->transform()->position().y, 0, 1e-4f);
  // Five steps at 1 m/s cover 0.1 m; half of that is enough to show movement.
  EXPECT_GT(pinned->transform()->position().z, 0.05f);
  EXPECT_LT(Quaternion::Angle(pinned->transform()->rotation(), Quaternion::identity()), 0.01f);

  Rigidbody* spun = Body("Spun", {20, 0, 0});
  // Below the default of 7, so the result shows that the body's own limit is used.
  spun->maxAngularVelocity = 2;
  spun->set_angularVelocity({0, 50, 0});
  Steps(1);
  EXPECT_NEAR(spun->angularVelocity().magnitude(), 2, 1e-3f);
}

TEST_F(RigidbodyTest, ContactsReportEnterStayAndExitToBothSides) {
  BoxCollider* floor = StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  // The floor has no Rigidbody, yet its object must get the reports as well.
  auto* floorLog = floor->gameObject()->AddComponent<Recorder>();
  // The cube's underside starts 0.1 m above the floor and lands after about 7 steps, which leaves
  // more than 20 of the 30 for stay reports.
  Rigidbody* body = Body("Crate", {0, 0.6f, 0});
  auto* log = body->gameObject()->AddComponent<Recorder>();
  Steps(30);
  ASSERT_EQ(log->Count("enter"), 1);
  EXPECT_GT(log->Count("stay"), 20);
  const Recorder::Entry* e = log->First("enter");
  EXPECT_EQ(e->other, floor);
  EXPECT_GT(e->contacts, 0);
  EXPECT_NEAR(e->normal.y, 1, 1e-3f) << "from the floor toward the crate";
  EXPECT_NEAR(e->point.y, 0, 0.02f) << "on the floor's surface";
  ASSERT_EQ(floorLog->Count("enter"), 1) << "the still side hears it too";
  EXPECT_EQ(floorLog->First("enter")->other, body->GetComponent<BoxCollider>());
  // The same contact seen from the other side: each object gets the normal that points toward
  // itself, so the floor's is turned round.
  EXPECT_NEAR(floorLog->First("enter")->normal.y, -1, 1e-3f);

  // Lifted away by writing its transform: the contact ends.
  body->transform()->set_position({0, 5, 0});
  // Setting the transform does not clear the velocity. From rest at this height, one step of
  // falling cannot bring the crate back to the floor.
  body->set_velocity(Vector3::zero());
  // One step is enough: the exit comes in the first step that no longer finds the pair touching.
  Steps(1);
  EXPECT_EQ(log->Count("exit"), 1);
  EXPECT_EQ(floorLog->Count("exit"), 1);
  EXPECT_EQ(log->log.back().contacts, 0);
}

TEST_F(RigidbodyTest, BodiesPlacedByTheirTransformMeetWallsWhetherKinematicOrNot) {
  BoxCollider* wall = StaticBox("Wall", {0, 1, 5}, {10, 2, 0.5f}, 10);
  struct Case {
    const char* name;
    bool kinematic;
  } cases[] = {{"driven", false}, {"kinematic", true}};
  // The bodies run side by side, 3 m apart, so the second does not meet the first, which stays at
  // the wall.
  float x = -3;
  for (const Case& c : cases) {
    Rigidbody* body = Body(c.name, {x, 1, 0}, 9);
    body->isKinematic = c.kinematic;
    body->useGravity = false;
    auto* log = body->gameObject()->AddComponent<Recorder>();
    // Moved each frame by the game, its velocities zeroed as a driving model does.
    for (int i = 0; i < 40 && log->Count("enter") == 0; ++i) {
      Transform* t = body->transform();
      // The wall's near face is at z = 4.75, so the cube meets it when its centre passes 4.25, on
      // about the 22nd move. The limit of 40 ends the loop if no contact is reported.
      t->set_position(t->position() + Vector3(0, 0, 0.2f));
      body->set_velocity(Vector3::zero());
      body->set_angularVelocity(Vector3::zero());
      Steps(1);
    }
    ASSERT_EQ(log->Count("enter"), 1) << c.name;
    EXPECT_EQ(log->First("enter")->other, wall) << c.name;
    EXPECT_NEAR(log->First("enter")->normal.z, -1, 0.05f) << c.name << ": out of the wall, toward the body";
    x += 3;
  }
}

TEST_F(RigidbodyTest, TriggersReportOverlapsAndSolidsPassThroughThem) {
  BoxCollider* gate = StaticBox("Gate", {0, 1, 5}, {10, 2, 0.2f});
  gate->isTrigger = true;
  Rigidbody* body = Body("Runner", {0, 1, 0});
  body->useGravity = false;
  // A trigger box that moves with the body, as the race set-up adds one.
  auto* sensor = body->gameObject()->AddComponent<BoxCollider>();
  sensor->size = {3, 1, 3};
  sensor->isTrigger = true;
  // The pillar spans x from 1.3 to 2.3. The solid cube reaches 0.5 and passes it, while the sensor
  // reaches 1.5 and overlaps it by 0.2.
  BoxCollider* pillar = StaticBox("Pillar", {1.8f, 1, 8}, {1, 2, 1});  // beside the body, inside the sensor
  auto* log = body->gameObject()->AddComponent<Recorder>();
  body->set_velocity({0, 0, 10});
  Steps(100);  // 20 m along z
  EXPECT_GT(body->transform()->position().z, 15) << "a trigger does not stop it";
  int enters = 0;
  // The log mixes reports about the gate and the pillar, so both the kind and the partner are
  // compared.
  for (auto& e : log->log) enters += e.what == "trigger enter" && e.other == gate;
  EXPECT_EQ(enters, 2) << "its solid box and its sensor each enter the gate";
  bool sawPillar = false, hitPillar = false;
  for (auto& e : log->log) {
    sawPillar = sawPillar || (e.what == "trigger enter" && e.other == pillar);
    hitPillar = hitPillar || (e.what == "enter" && e.other == pillar);
  }
  EXPECT_TRUE(sawPillar) << "the sensor passing the pillar";
  EXPECT_FALSE(hitPillar);
  // Two exits from the gate, one for each of the body's colliders, and one from the pillar.
  EXPECT_GE(log->Count("trigger exit"), 3);
}

TEST_F(RigidbodyTest, ATriggerMeetsOnlyItsOwnLayers) {
  // Pillars beside the runner's path, inside its sensor's reach, on three layers.
  struct Case {
    int layer;
    bool met;
  } cases[] = {{9, true}, {0, false}, {11, false}};
  std::vector<BoxCollider*> pillars;
  for (size_t i = 0; i < std::size(cases); ++i)
    pillars.push_back(StaticBox("Pillar", {1.8f, 1, 4.0f + 4.0f * static_cast<float>(i)}, {1, 2, 1}, cases[i].layer));
  Rigidbody* body = Body("Runner", {0, 1, 0});
  body->useGravity = false;
  auto* sensor = body->gameObject()->AddComponent<BoxCollider>();
  sensor->size = {3, 1, 3};
  sensor->isTrigger = true;
  // A mask with only bit 9 set, so the sensor should report the first pillar and neither of the
  // others.
  sensor->triggerLayers = 1 << 9;
  auto* log = body->gameObject()->AddComponent<Recorder>();
  body->set_velocity({0, 0, 10});
  Steps(100);
  // The last pillar ends at z = 12.5 and the sensor trails 1.5 behind the body, so from 14 on each
  // overlap has ended and its exit is due.
  ASSERT_GT(body->transform()->position().z, 16) << "past every pillar";
  for (size_t i = 0; i < std::size(cases); ++i) {
    int enters = 0, exits = 0;
    for (auto& e : log->log) {
      enters += e.what == "trigger enter" && e.other == pillars[i];
      exits += e.what == "trigger exit" && e.other == pillars[i];
    }
    // Exactly one, so an overlap that lasts several steps must not be reported as entered again.
    EXPECT_EQ(enters, cases[i].met ? 1 : 0) << "layer " << cases[i].layer;
    EXPECT_EQ(exits, cases[i].met ? 1 : 0) << "layer " << cases[i].layer;
  }
}

TEST_F(RigidbodyTest, TheCollisionMatrixLetsLayersPassThroughEachOther) {
  // Authored: motorbikes pass through the finish line's layer.
  int bike = LayerMask::NameToLayer("Motorbike"), finish = LayerMask::NameToLayer("Finish Line");
  int limit = LayerMask::NameToLayer("Road Limit");
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(bike, finish));
  // Asked in both orders, because the setting belongs to the pair and not to one of its layers.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(finish, bike));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(bike, limit));

  // Without a third argument the call turns ignoring on; the matrix changes here at run time,
  // after the authored pairs were read.
  Physics::IgnoreLayerCollision(bike, limit);
  StaticBox("Wall", {0, 1, 3}, {10, 2, 0.5f}, limit);
  Rigidbody* body = Body("Bike", {0, 1, 0}, bike);
  body->useGravity = false;
  auto* log = body->gameObject()->AddComponent<Recorder>();
  body->set_velocity({0, 0, 10});
  Steps(50);
  // Fifty steps at 10 m/s cover 10 m. A body stopped by the wall would stand at about z = 2.25.
  EXPECT_GT(body->transform()->position().z, 8) << "through the wall";
  // An ignored pair gives no reports either, not just no push.
  EXPECT_TRUE(log->log.empty());
  Physics::IgnoreLayerCollision(bike, limit, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(bike, limit));
}

TEST_F(RigidbodyTest, MalformedPhysicsSettingsAreReportedAndTheRestIsKept) {
  UseTestContent();
  // One good entry among three bad ones: a key that is no number, an index past 31, and a value
  // that is no text.
  WriteContent("ProjectSettings/Layers.json", R"({"layers": {"9": "Motorbike", "x": "Bad", "40": "Far", "10": 7}})");
  WriteContent("ProjectSettings/Physics.json",
               R"({"gravity": [0, -2], "ignoreLayerCollisions": [["Motorbike", "Default"], ["Motorbike"], ["Nope", "Default"]]})");
  // The good pair counts although others in the same list are malformed. It needs the 9 from
  // Layers.json for one name and a built-in name for the other.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
  // The authored gravity has two numbers instead of three, so none of it is used, not even the -2
  // for y.
  EXPECT_EQ(Physics::gravity().y, -9.81f) << "a malformed gravity keeps the default";
  EXPECT_TRUE(HasLog(LogType::Error, "Physics.json: gravity:"));
  EXPECT_TRUE(HasLog(LogType::Error, "Physics.json: ignoreLayerCollisions[1]: expected two layer names"));
  EXPECT_TRUE(HasLog(LogType::Error, "Physics.json: ignoreLayerCollisions[2][0]: no layer is named \"Nope\""));
  EXPECT_TRUE(HasLog(LogType::Error, "Layers.json: layers.x: a layer index"));
  EXPECT_TRUE(HasLog(LogType::Error, "Layers.json: layers.40: a layer index"));
  EXPECT_TRUE(HasLog(LogType::Error, "Layers.json: layers.10: expected a text, found the number 7"));
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0) << "built-in names stay";

  WriteContent("ProjectSettings/Layers.json", "{ broken");
  // Drops the names read earlier, so that the next lookup has to read the broken file.
  LayerMask::Reset();
  // A file that does not parse gives no names at all, so the entry for 9 that was good before is
  // gone too.
  EXPECT_EQ(LayerMask::NameToLayer("Motorbike"), -1);
  EXPECT_TRUE(HasLog(LogType::Error, "Layers.json:1:"));
}

TEST_F(RigidbodyTest, LayerNamesAndMasks) {
  struct Case {
    const char* name;
    int layer;
  } cases[] = {{"Default", 0},         {"Ignore Raycast", 2},   {"Motorbike", 9},       {"Road Limit", 10},
               {"Road Normal", 11},    {"Road Normal Dirt", 12}, {"Road Curb", 13},     {"Road Dirt", 14},
               {"Road Grass", 15},     {"Finish Line", 20},      {"Booster Stop", 29},  {"Tutorial Marker", 30},
               {"No such layer", -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    if (c.layer >= 0) {
      // Checks the way back from index to name; the unknown name has no index and is left out.
      EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
  }
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  // 31 is a valid index without a name and 32 is past the last layer; both give an empty text.
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::GetMask({"Road Normal", "Road Curb"}), (1 << 11) | (1 << 13));
  // An unknown name adds no bit and is logged, while the known names still count.
  EXPECT_EQ(LayerMask::GetMask({"Road Normal", "Nothing"}), 1 << 11);
  EXPECT_TRUE(HasLog(LogType::Error, "\"Nothing\""));

  // A template may name the layers of a mask.
  LoadContext ctx("test");
  LayerMask m;
  Codec<LayerMask>::Read(Json::parse(R"(["Finish Line", "Booster Stop"])"), m, ctx);
  EXPECT_EQ(m.value, (1 << 20) | (1 << 29));
  // A plain number is taken as the finished mask, here bit 10. It replaces the two bits that `m`
  // held from the read before.
  Codec<LayerMask>::Read(Json::parse("1024"), m, ctx);
  EXPECT_EQ(m.value, 1024);
}

TEST_F(RigidbodyTest, RaysHitEachPartOfABodyAndOnlyMovedCollidersAreSynced) {
  // Five hundred still boxes and a body of two parts.
  for (int i = 0; i < 500; ++i) StaticBox("Still", {static_cast<float>(i % 25) * 3 + 20, 0, static_cast<float>(i / 25) * 3}, {1, 1, 1});
  Rigidbody* body = Body("Body", {0, 0, 0});
  // Keeps the body where its transform puts it, so the heights and places below stay exact.
  body->isKinematic = true;
  auto* child = new GameObject("Head");
  child->transform()->SetParent(body->transform(), false);
  child->transform()->set_localPosition({0, 0, 3});
  auto* head = child->AddComponent<SphereCollider>();
  Steps(1);
  // The step has brought everything up to date, so later counts show only what the test moves.
  EXPECT_EQ(PhysicsWorld::Get().dirtyCount(), 0u);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20));
  EXPECT_EQ(hit.collider.get(), body->GetComponent<BoxCollider>());
  ASSERT_TRUE(Physics::Raycast({0, 10, 3}, Vector3::down(), hit, 20));
  EXPECT_EQ(hit.collider.get(), head);
  EXPECT_EQ(hit.transform.get(), child->transform());
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  EXPECT_EQ(head->attachedRigidbody(), body);

  // Moving the body moves both parts; only it and its parts wait for a sync.
  body->transform()->set_position({0, 0, 10});
  // The body, its box and the head on the child object. The five hundred still boxes add nothing.
  EXPECT_EQ(PhysicsWorld::Get().dirtyCount(), 3u);
  EXPECT_FALSE(Physics::Raycast({0, 10, 3}, Vector3::down(), hit, 20));
  ASSERT_TRUE(Physics::Raycast({0, 10, 13}, Vector3::down(), hit, 20));
  EXPECT_EQ(hit.collider.get(), head);
  // The default mask covers the layers of both parts, so the rays alone brought all three up to
  // date, without a step.
  EXPECT_EQ(PhysicsWorld::Get().dirtyCount(), 0u);

  // A layer mask sees the parts one by one.
  child->set_layer(12);
  ASSERT_TRUE(Physics::Raycast({0, 10, 13}, Vector3::down(), hit, 20, 1 << 12));
  EXPECT_EQ(hit.collider.get(), head);
  // The box at z = 10 is on layer 0, so the mask leaves it out although it belongs to the same
  // body as the head.
  EXPECT_FALSE(Physics::Raycast({0, 10, 10}, Vector3::down(), hit, 20, 1 << 12));

  // Without the body its colliders stand alone where they are.
  body->set_enabled(false);
  // The attachment changes as soon as the body is disabled, with no step or query needed.
  EXPECT_EQ(head->attachedRigidbody(), nullptr);
  ASSERT_TRUE(Physics::Raycast({0, 10, 13}, Vector3::down(), hit, 20));
  EXPECT_EQ(hit.collider.get(), head);
  body->set_enabled(true);
  EXPECT_EQ(head->attachedRigidbody(), body);
  // Disabling and enabling again must not leave the body listed twice.
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 1u);
}

TEST_F(RigidbodyTest, ARayLeavesWaitingTheMovedCollidersItCannotHit) {
  BoxCollider* ground = StaticBox("Ground", {0, 0, 0}, {4, 1, 4}, 11);
  BoxCollider* bike = StaticBox("Bike", {10, 0, 0}, {1, 1, 1}, 9);
  // On the ground's layer, so only being a trigger sets it apart and the layer mask alone cannot.
  BoxCollider* zone = StaticBox("Zone", {20, 0, 0}, {1, 1, 1}, 11);
  zone->isTrigger = true;
  Steps(1);
  ASSERT_EQ(PhysicsWorld::Get().dirtyCount(), 0u);
  // Moved with no step afterwards, so all three wait and only the rays below can bring them up to
  // date.
  for (BoxCollider* c : {ground, bike, zone}) c->transform()->set_position(c->transform()->position() + Vector3(0, 0, 5));
  ASSERT_EQ(PhysicsWorld::Get().dirtyCount(), 3u);

  struct Case {
    Vector3 from;
    int32_t mask;
    bool triggers;
    Collider* hit;
    size_t waiting;  // after the ray
  } cases[] = {
      {{0, 10, 5}, 1 << 11, false, ground, 2},  // the bike and the trigger wait
      {{20, 10, 5}, 1 << 11, false, nullptr, 2},
      {{10, 10, 5}, 1 << 9, false, bike, 1},    // where the bike is now
      {{20, 10, 5}, 1 << 11, true, zone, 0},
  };
  // The order matters, since each ray finds what the earlier ones left waiting: 3 goes to 2, stays
  // at 2, then 1, then 0. The second ray points at the zone's new place but ignores triggers, so
  // the zone goes on waiting.
  for (const Case& c : cases) {
    RaycastHit hit;
    bool any = Physics::Raycast(c.from, Vector3::down(), hit, 20, c.mask, c.triggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore);
    EXPECT_EQ(any ? hit.collider.get() : nullptr, c.hit) << c.from.x;
    EXPECT_EQ(PhysicsWorld::Get().dirtyCount(), c.waiting) << c.from.x;
  }
}

TEST_F(RigidbodyTest, AHandlerMayDestroyTheOtherObject) {
  BoxCollider* floor = StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  // The underside is 0.01 m above the floor, so the contact comes within the first few steps.
  Rigidbody* body = Body("Crate", {0, 0.51f, 0});
  auto* log = body->gameObject()->AddComponent<Recorder>();
  log->destroyOtherOnEnter = true;
  // The floor listens too, so a report to it may be due when it has already been destroyed.
  floor->gameObject()->AddComponent<Recorder>();
  Steps(20);
  EXPECT_EQ(log->Count("enter"), 1);
  // Falling the 0.5 m from the resting height takes about 0.32 s, or 16 of the 20 steps.
  EXPECT_LT(body->transform()->position().y, 0) << "the floor is gone and the crate falls";
}
