/*
 * Checks the pool's numbering, reuse, preloading and handling of objects it did not make. Each
 * test starts from a fresh "Coin" template made in SetUp and judges the pool by clone names,
 * active flags and the waiting count. Clone names matter most: a repeated number shows reuse, and
 * a higher one shows that a new clone was made.
 */
#include "core/SimplePool.h"

#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class SimplePoolTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    WriteContent("Scenes/Empty.json", R"({"objects": []})");
    UseTestContent();
    coin = new GameObject("Coin");
    // The template must outlive the scene load in the destroyed clone test, or nothing would be
    // left to clone.
    engine::DontDestroyOnLoad(coin);
  }
  GameObject* coin = nullptr;
};

TEST_F(SimplePoolTest, ClonesAreNamedWithARunningNumber) {
  GameObject* a = SimplePool::Spawn(coin);
  GameObject* b = SimplePool::Spawn(coin);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name(), "Coin (1)");
  EXPECT_EQ(b->name(), "Coin (2)");
  EXPECT_NE(a, b);
}

TEST_F(SimplePoolTest, DespawnedCloneIsReusedActiveAtTheNewPlace) {
  GameObject* a = SimplePool::Spawn(coin, Vector3(1, 2, 3), Quaternion::identity());
  SimplePool::Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(SimplePool::GetStackCount(coin), 1);
  GameObject* again = SimplePool::Spawn(coin, Vector3(4, 5, 6), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(again, a);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform()->position(), Vector3(4, 5, 6));
  EXPECT_EQ(again->name(), "Coin (1)");
  // The only clone is in use again, so the queue is empty and this call has to make number 2.
  EXPECT_EQ(SimplePool::Spawn(coin)->name(), "Coin (2)");
}

TEST_F(SimplePoolTest, DespawningTwiceQueuesOnceButCallsBackEachTime) {
  GameObject* a = SimplePool::Spawn(coin);
  int callbacks = 0;
  SimplePool::Despawn(a, [&] { ++callbacks; });
  SimplePool::Despawn(a, [&] { ++callbacks; });
  // The callback runs for the second call too, although the inactive clone is not queued again.
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(SimplePool::GetStackCount(coin), 1);
}

TEST_F(SimplePoolTest, WaitingCloneDestroyedWithItsSceneIsSkipped) {
  GameObject* a = SimplePool::Spawn(coin);
  SimplePool::Despawn(a);
  // The despawned clone belongs to the old scene and goes with it, while the pool's queue still
  // holds its reference.
  ASSERT_TRUE(engine::SceneManager::LoadScene("Empty"));
  Step();
  GameObject* b = SimplePool::Spawn(coin);
  ASSERT_NE(b, nullptr);
  // Number 2 shows that the dead entry was dropped and a new clone made, with the number 1 not
  // given out again.
  EXPECT_EQ(b->name(), "Coin (2)");
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(SimplePoolTest, ForeignObjectIsLoggedAndDestroyed) {
  auto* stray = new GameObject("Stray");
  engine::Ref<GameObject> ref = stray;
  int callbacks = 0;
  SimplePool::Despawn(stray, [&] { ++callbacks; });
  EXPECT_TRUE(HasLog(engine::LogType::Log, "Object 'Stray' wasn't spawned from a pool. Destroying it instead."));
  // The callback belongs to pooled clones only, so a foreign object is destroyed without it.
  EXPECT_EQ(callbacks, 0);
  // Destroy takes effect during the step, so the reference is checked after it.
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(SimplePoolTest, PreloadLeavesInactiveClonesUnderTheParent) {
  auto* parent = new GameObject("Parent");
  // The pool starts empty, so all 3 clones are new; they are spawned, moved under the parent and
  // then despawned together.
  std::vector<GameObject*> made = SimplePool::Preload(coin, 3, parent->transform());
  ASSERT_EQ(made.size(), 3u);
  for (GameObject* g : made) {
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(g->transform()->parent(), parent->transform());
  }
  EXPECT_EQ(SimplePool::GetStackCount(coin), 3);
}

TEST_F(SimplePoolTest, PoolPreLoadFillsTheQueueDirectly) {
  auto* parent = new GameObject("Parent");
  SimplePool::PoolPreLoad(coin, 2, parent->transform());
  EXPECT_EQ(SimplePool::GetStackCount(coin), 2);
  EXPECT_EQ(parent->transform()->childCount(), 2);
  // Clones are added in order, so child 0 is number 1 and child 1 is number 2.
  EXPECT_EQ(parent->transform()->GetChild(1)->gameObject()->name(), "Coin (2)");
  EXPECT_FALSE(parent->transform()->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(SimplePoolTest, MissingTemplateAndClearedTable) {
  // Asking for the count of a template without a pool gives 0 and makes no pool.
  EXPECT_EQ(SimplePool::GetStackCount(coin), 0);
  EXPECT_EQ(SimplePool::GetStackCount(nullptr), 0);
  EXPECT_EQ(SimplePool::Spawn(static_cast<engine::Object*>(nullptr)), nullptr);
  GameObject* a = SimplePool::Spawn(coin);
  SimplePool::ClearPool();
  SimplePool::Despawn(a);  // the pool is forgotten: now a foreign object
  EXPECT_TRUE(HasLog(engine::LogType::Log, "wasn't spawned from a pool"));
}

TEST_F(SimplePoolTest, ComponentFormReturnsTheClonesComponent) {
  auto* tr = coin->transform();
  // Passing a Transform picks the component overload, which clones the whole coin and returns the
  // clone's own Transform. The name below shows that the numbering is that of the coin's pool.
  engine::Transform* spawned = SimplePool::Spawn(tr, Vector3(0, 1, 0), Quaternion::identity());
  ASSERT_NE(spawned, nullptr);
  EXPECT_NE(spawned, tr);
  EXPECT_EQ(spawned->gameObject()->name(), "Coin (1)");
}
