// The racer link: the set-up order of bike, rider and input, the routing of
// the two axes to the rider, and swapping inputs.
#include "riding/LinkController.h"

#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "riding/AIController.h"
#include "riding/RideTestFixture.h"
#include "riding/RiderController.h"
#include "riding/UserInputController.h"

using engine::GameObject;
using Code = InputController::InputCode;

namespace {

// Gives each test a bike and a rider made from their prefabs above a stretch of ground; the tests
// create the input themselves, since its kind is what varies.
class LinkTest : public riding_test::RideTest {
 protected:
  MotorbikeController* bike = nullptr;
  RiderController* rider = nullptr;

  void SetUp() override {
    RideTest::SetUp();
    Ground(riding_test::kRoadNormal, -20, 200);
    bike = engine::Instantiate(engine::Resources::Load("Prefab/Motorbike/Motorbike_01"))
               ->GetComponent<MotorbikeController>();
    rider = engine::Instantiate(engine::Resources::Load("Prefab/Rider/Rider_01"))->GetComponent<RiderController>();
  }
  static AIController* Computer() { return (new GameObject("AI"))->AddComponent<AIController>(); }
  static UserInputController* Player() {
    return engine::Instantiate(engine::Resources::Load("Prefab/Motorbike/UserInputController"))
        ->GetComponent<UserInputController>();
  }
};

// Checks the results of each set-up stage. The order shows in the input: it can only hold a bike,
// and the bike's model can only know the computer rider, if both were ready when the input was
// attached.
TEST_F(LinkTest, SetUpPreparesTheBikeThenSeatsTheRiderThenAttachesTheInput) {
  AIController* ai = Computer();
  ai->Init();
  auto link = LinkController::InitializePlay(bike, 3, {2, 0, 30}, {0, 0, 1}, rider, ai, false);
  EXPECT_EQ(link->motorbike.get(), bike);
  EXPECT_EQ(link->rider.get(), rider);
  EXPECT_EQ(link->input.get(), ai);
  EXPECT_EQ(link->AI.get(), ai);
  ASSERT_TRUE(bike->model) << "the race model the rider sits on";
  EXPECT_NEAR(bike->model->root->position().z, 30, 1e-3f);
  EXPECT_EQ(rider->_motorbike.get(), bike);
  EXPECT_TRUE(rider->play);
  EXPECT_EQ(ai->motorbike(), bike) << "the input was initialised with the prepared bike";
  EXPECT_EQ(bike->model->_AIController.get(), ai);
  // Exactly one listener, the link's own routing.
  EXPECT_EQ(ai->onInput.size(), 1u);
}

TEST_F(LinkTest, TheTwoAxesReachTheRiderAndOtherCodesNothing) {
  UserInputController* player = Player();
  auto link = LinkController::InitializePlay(bike, 0, {0, 0, 10}, {0, 0, 1}, rider, player, true);
  struct Case {
    Code code;
    float value;
    float handle, axis;  // the rider's steering target and throttle/brake axis afterwards
  };
  // The cases run in sequence on one rider, so each also checks that the other axis kept its
  // value: throttle 0.8 leaves steering at -0.6, Start and Escape change neither, and full brake
  // then replaces 0.8 with -1.
  for (Case c : {Case{Code::Handle, -0.6f, -0.6f, 0}, Case{Code::AcceleratorBrake, 0.8f, -0.6f, 0.8f},
                 Case{Code::Start, 1, -0.6f, 0.8f}, Case{Code::Escape, -1, -0.6f, 0.8f},
                 Case{Code::AcceleratorBrake, -1, -0.6f, -1}}) {
    player->onInput(c.code, c.value);
    EXPECT_FLOAT_EQ(rider->handleTarget(), c.handle) << static_cast<int>(c.code);
    EXPECT_FLOAT_EQ(rider->acceleratorBrake(), c.axis) << static_cast<int>(c.code);
  }
}

// Covers both ways of swapping: with the old input still attached, which destroys its object, and
// with `input` cleared beforehand, which keeps it.
TEST_F(LinkTest, SwappingReplacesListenersDestroysTheOldInputAndTracksTheComputerRider) {
  // Held as a Ref rather than a raw pointer so that the test can ask after the swap whether the
  // object still exists.
  engine::Ref<AIController> first = Computer();
  first->Init();
  auto link = LinkController::InitializePlay(bike, 0, {0, 0, 10}, {0, 0, 1}, rider, first.get(), true);
  // A listener added before the swap no longer hears the new input.
  UserInputController* player = Player();
  int heard = 0;
  player->onInput.Add([&heard](Code, float) { ++heard; });
  link->InitializeInput(0, player);
  player->onInput(Code::Handle, 0.5f);
  EXPECT_EQ(heard, 0);
  EXPECT_FLOAT_EQ(rider->handleTarget(), 0.5f);
  EXPECT_EQ(link->AI.get(), nullptr);
  // Destruction waits for the end of the frame, so one frame has to pass before the check.
  Frames(1);
  EXPECT_FALSE(first) << "the replaced computer rider's object is gone";

  // Cleared before each swap: nothing is destroyed, and only the new input is initialised.
  AIController* second = Computer();
  second->Init();
  // With `input` null, InitializeInput finds no old source to destroy.
  link->input = nullptr;
  link->InitializeInput(0, second);
  AIController* third = Computer();
  third->Init();
  link->input = nullptr;
  link->InitializeInput(0, third);
  Frames(1);
  EXPECT_TRUE(player->gameObject() && second->gameObject() && third->gameObject());
  EXPECT_EQ(link->AI.get(), third);
  EXPECT_EQ(third->motorbike(), bike);
  EXPECT_EQ(bike->model->_AIController.get(), third);
  // Drives the rider through the computer rider's own setter, showing that the routing works after
  // repeated swaps.
  third->set_handle(-0.3f);
  EXPECT_FLOAT_EQ(rider->handleTarget(), -0.3f);
}

}  // namespace
