/*
 * Drives tire skids by moving a source transform and calling AddSkid, then reads the result from
 * the manager's vertex array. That array changes at once, while the mesh changes only when frames
 * are stepped, so most checks need no Step. The cases cover the fixed mesh layout, growth and
 * wrapping of a block, separate marks, shared blocks, and a front and rear pair tied to a bike
 * model.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/GameEnvironment.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "riding/FrontRearTireSkidController.h"
#include "riding/MotorbikeModel.h"
#include "riding/TireSkidController.h"
#include "riding/TireSkidManager.h"

using namespace engine;

namespace {

class TireSkidTest : public EngineTest {
 protected:
  // A tire that skids along +z, and its controller.
  TireSkidController* Tire(float x) {
    auto* tire = new GameObject("Tire");
    tire->transform()->set_position({x, 0, 0});
    // Awake does not read the source, so it can be set after the component is added; AddSkid does
    // nothing until it is.
    auto* skid = (new GameObject("Skid"))->AddComponent<TireSkidController>();
    skid->source = tire->transform();
    return skid;
  }
  // Only z changes, so the tire keeps the x that tells its mark from the others.
  void MoveTo(TireSkidController* skid, float z) {
    Vector3 p = skid->source->position();
    skid->source->set_position({p.x, p.y, z});
  }
  // Returns a reference into the live array: a value to compare with later has to be copied first.
  const Vector3& V(int k) { return TireSkidManager::instance()->vertices[k]; }
  float height() { return GameEnvironment::Current()->shadowHeight; }
};

}  // namespace

TEST_F(TireSkidTest, TheMeshHoldsEveryQuadFacingUp) {
  TireSkidManager* m = TireSkidManager::instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->vertices.size(), 1600u);
  EXPECT_EQ(m->triangles.size(), 2400u);
  // The first, an inner and the last quad; 399 is the highest index of 400 quads.
  for (int q : {0, 7, 399}) {
    int k = 4 * q;
    EXPECT_EQ(m->UVs[k + 3].x, 1);
    EXPECT_EQ(m->UVs[k + 2].y, 1);
    std::vector<int> t(m->triangles.begin() + 6 * q, m->triangles.begin() + 6 * q + 6);
    EXPECT_EQ(t, (std::vector<int>{k, k + 2, k + 1, k + 1, k + 2, k + 3}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m->normals[k + i].y, 1) << "lit from above";
  }
  // Nothing changed: the mesh is not rebuilt.
  Step(2);
  // Read after two frames, so that a rebuild still pending from the setup cannot count as a
  // change.
  uint64_t version = m->_mesh->version();
  Step(3);
  EXPECT_EQ(m->_mesh->version(), version);
}

TEST_F(TireSkidTest, AContinuousSkidIsAChainOfJoinedQuadsAtLeastHalfAMetreLong) {
  TireSkidController* skid = Tire(0);
  int base = skid->baseVerticeIndex();
  skid->AddSkid();
  // A new mark: a quad of no length at the tire, shadowHeight above the road.
  EXPECT_EQ(V(base).z, 0);
  EXPECT_EQ(V(base + 2).z, 0);
  EXPECT_NEAR(V(base).y, height(), 1e-6f);
  // `width` is measured from the centre to one edge, so the edges lie 2 * 0.04 = 0.08 m apart.
  EXPECT_NEAR(V(base + 1).x - V(base).x, 2 * skid->width, 1e-6f);
  float z = 0;
  int quads = 1;
  std::vector<float> starts{0};
  for (int frame = 0; frame < 40; ++frame) {
    // With 0.15 m a step, 0.45 m is still short of `space` and 0.60 m is past it, so every fourth
    // step opens a quad. Forty steps make 11 quads; the block of 20 does not wrap, which is why
    // verticeIndex() - 4 is the newest quad below.
    z += 0.15f;
    MoveTo(skid, z);
    skid->AddSkid();
    if (skid->polyIndex() != quads) {
      quads = skid->polyIndex();
      starts.push_back(z);
    }
    // The newest quad's far edge is at the tire.
    int newest = skid->verticeIndex() - 4;
    EXPECT_NEAR(V(newest + 2).z, z, 1e-5f);
  }
  // Quads start in the first step 0.5 m or more past the start of the one before.
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 0.6f, 1e-4f);
  // Neighbours share their edge.
  for (int q = 0; q + 1 < quads; ++q) {
    // The far edge of quad q must equal the near edge of quad q + 1, since AddSkid moves the old
    // quad to the tire before it starts the new one there.
    EXPECT_NEAR(V(base + 4 * q + 2).z, V(base + 4 * (q + 1)).z, 1e-5f) << q;
  }
}

TEST_F(TireSkidTest, TheBlockIsARingWithoutAGapAndOtherBlocksStayUntouched) {
  TireSkidController* skid = Tire(0);
  TireSkidController* other = Tire(5);
  other->AddSkid();
  // A copy of the other tire's 80 vertices (20 quads of 4), compared at the end to show that the
  // wrap stays inside its own block.
  std::vector<Vector3> otherBlock(TireSkidManager::instance()->vertices.begin() + other->baseVerticeIndex(),
                                  TireSkidManager::instance()->vertices.begin() + other->baseVerticeIndex() + 80);
  int base = skid->baseVerticeIndex();
  EXPECT_EQ(other->baseVerticeIndex(), base + TireSkidManager::POLY_BLOCK_COUNT * 4);
  float z = 0;
  skid->AddSkid();
  // Exactly 20 quads at 0.5 m: the block wraps as the 21st starts.
  for (int step = 1; step <= 20 * 4; ++step) {
    // 0.125 and its multiples are exact in binary, so the fourth step gives exactly 0.5 m, which
    // is not less than `space` and opens a quad.
    z += 0.125f;
    MoveTo(skid, z);
    skid->AddSkid();
    // The 20th quad starts at step 76 (z 9.5), and the write index returns to the base in that
    // same call. Two steps later, at z 9.75, the quad being stretched must still be the 20th, not
    // the first.
    if (step == 19 * 4 + 2) {
      // The 20th quad grows behind the tire: no gap where the block wraps.
      EXPECT_NEAR(V(base + 4 * 19 + 2).z, z, 1e-4f);
    }
  }
  // Step 80 (z 10) opens the 21st quad in the first slot, which moves the index from 0 to 1.
  EXPECT_EQ(skid->polyIndex(), 1) << "the first quad was taken again";
  EXPECT_NEAR(V(base).z, 10, 1e-4f) << "the oldest quad gave way to the newest";
  EXPECT_NEAR(V(base + 4 * 19 + 2).z, 10, 1e-4f) << "and the 20th reaches it";
  for (int k = 0; k < 80; ++k) EXPECT_EQ(TireSkidManager::instance()->vertices[other->baseVerticeIndex() + k], otherBlock[k]);
}

TEST_F(TireSkidTest, AfterAnEndTheNextSkidStartsAChainOfItsOwn) {
  TireSkidController* skid = Tire(0);
  int base = skid->baseVerticeIndex();
  skid->AddSkid();
  MoveTo(skid, 0.3f);
  skid->AddSkid();
  // At 0.3 m the first quad has only been stretched, so its far edge is where the mark ends.
  Vector3 farEdge = V(base + 2);
  skid->Unactive();
  MoveTo(skid, 3);
  skid->AddSkid();
  EXPECT_EQ(V(base + 2), farEdge) << "the ended mark stays";
  // The new mark takes the second quad, vertices base + 4 to base + 7; had the chain not ended,
  // the first quad would have been stretched to z 3.
  EXPECT_EQ(V(base + 4).z, 3);
  EXPECT_EQ(V(base + 6).z, 3) << "a new mark of no length";
  // The mesh follows once, late in the frame.
  TireSkidManager* m = TireSkidManager::instance();
  // AddSkid has only raised the flag so far; the version moves when the step runs LateUpdate.
  uint64_t version = m->_mesh->version();
  Step(1);
  EXPECT_GT(m->_mesh->version(), version);
  EXPECT_EQ(m->_mesh->vertices()[base + 4].z, 3);
}

TEST_F(TireSkidTest, MoreControllersThanBlocksShareTheFirstBlocksAgain) {
  std::vector<TireSkidController*> skids;
  for (int i = 0; i < 21; ++i) skids.push_back(Tire(static_cast<float>(i)));
  // The 20th controller gets the last block: vertices 1520 to 1599.
  EXPECT_EQ(skids[19]->baseVerticeIndex(), 19 * 80);
  EXPECT_EQ(skids[20]->baseVerticeIndex(), 0) << "the 21st wraps to the first block";
  EXPECT_TRUE(HasLog(LogType::Warning, "blocks of skid marks are taken"));
  skids[20]->AddSkid();
  // The tire faces +z, so its right is +x and vertex 0, the left edge, lies at 20 - 0.04 = 19.96.
  EXPECT_EQ(V(0).x, 20 - skids[20]->width);
}

TEST_F(TireSkidTest, ABikesPairFollowsItsContactsOutsideTheModel) {
  auto* model = new GameObject("Model");
  auto* contact = new GameObject("FrontWheelBottom");
  contact->transform()->SetParent(model->transform(), false);
  contact->transform()->set_localPosition({0, 0, 1.4f});
  World::Get().SuspendHooks();
  MotorbikeModel* m = model->AddComponent<MotorbikeModel>();
  World::Get().ResumeHooks();
  m->root = model->transform();
  // Only the front contact is set here; the rear tire is expected to follow the model's own
  // transform.
  m->position.frontWheelBottom = contact->transform();
  auto* pair = new GameObject("FrontRearTireSkid");
  pair->transform()->SetParent(model->transform(), false);
  // An offset and an inactive state that Initialize has to undo, so the checks on position and
  // activeSelf cannot pass by default.
  pair->transform()->set_localPosition({1, 2, 3});
  pair->SetActive(false);
  World::Get().SuspendHooks();
  auto* ctl = pair->AddComponent<FrontRearTireSkidController>();
  auto* front = (new GameObject("Front"))->AddComponent<TireSkidController>();
  auto* rear = (new GameObject("Rear"))->AddComponent<TireSkidController>();
  World::Get().ResumeHooks();
  front->transform()->SetParent(pair->transform(), false);
  rear->transform()->SetParent(pair->transform(), false);
  ctl->frontTireBrakeSkid = front;
  ctl->rearTireBrakeSkid = rear;
  ctl->Initialize(m);
  EXPECT_TRUE(pair->activeSelf());
  EXPECT_EQ(pair->transform()->parent(), nullptr);
  EXPECT_EQ(pair->transform()->position(), Vector3::zero());
  EXPECT_EQ(front->source.get(), contact->transform());
  EXPECT_EQ(rear->source.get(), model->transform());
  ctl->set_brakeWidth(0.02f);
  ctl->set_brakeRightOffset(0.05f);
  EXPECT_EQ(rear->width, 0.02f);
  EXPECT_EQ(ctl->brakeRightOffset(), 0.05f);
  ctl->AddBrake();
  // The model stands at the origin, so the contact's local 1.4 is also its world z.
  EXPECT_NEAR(V(front->baseVerticeIndex()).z, 1.4f, 1e-5f);
  // The left edge of the rear mark: the right offset 0.05 less the half width 0.02 gives x 0.03.
  EXPECT_NEAR(V(rear->baseVerticeIndex()).x, 0.05f - 0.02f, 1e-5f);
}
