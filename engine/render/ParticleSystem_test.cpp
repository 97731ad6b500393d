/*
 * Checks emitters by stepping the engine and counting what lives: birth and death rates, the two
 * simulation spaces, and the budget shared between emitters. Emitter builds each one with a fixed
 * rate and lifetime, so the expected counts follow from plain arithmetic at 60 steps a second.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class ParticleSystemTest : public EngineTest {
 protected:
  ParticleSystem* Emitter(const char* name, float rate, float lifetime, int most = 100) {
    auto* go = new GameObject(name);
    // The fields are filled in while the object is inactive, since Awake reads maxParticles to
    // reserve storage.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emissionRateMin = ps->emissionRateMax = rate;
    ps->startLifetimeMin = ps->startLifetimeMax = lifetime;
    ps->maxParticles = most;
    go->SetActive(true);
    return ps;
  }
};

}  // namespace

TEST_F(ParticleSystemTest, ParticlesAreBornAtTheRateAndDieAtTheirLifetime) {
  ParticleSystem* dust = Emitter("Dust", 20, 1);
  ParticleSystem* full = Emitter("Full", 100, 10, 30);
  Step(30);  // half a second
  // 20 a second for 0.5 s makes 10; the tolerance of 1 allows for rounding in the carried
  // fraction. Full would have 50 by now but stops at its room of 30.
  EXPECT_NEAR(dust->particleCount(), 10, 1);
  Step(90);  // 2 s: as many die as are born
  EXPECT_NEAR(dust->particleCount(), 20, 1);
  EXPECT_EQ(full->particleCount(), 30) << "never more than its room";
  dust->emissionRateMin = dust->emissionRateMax = 0;
  Step(30);
  EXPECT_GT(dust->particleCount(), 0) << "the last ones still live";
  // With the 30 steps before, 61 have passed since the last possible birth, one more than the 1 s
  // lifetime, which leaves room for rounding in the summed ages.
  Step(31);
  EXPECT_EQ(dust->particleCount(), 0);
  EXPECT_EQ(ParticleSystem::liveParticles(), 30);
  full->gameObject()->SetActive(false);
  EXPECT_EQ(ParticleSystem::liveParticles(), 0) << "a switched-off emitter keeps nothing";
}

TEST_F(ParticleSystemTest, WorldParticlesStayWhereTheyWereBornLocalOnesMoveWithTheEmitter) {
  Physics::set_gravity(Vector3::zero());
  struct Case {
    ParticleSystemSimulationSpace space;
    float expectedX;
  } cases[] = {{ParticleSystemSimulationSpace::World, 0}, {ParticleSystemSimulationSpace::Local, 10}};
  for (const Case& c : cases) {
    ParticleSystem* ps = Emitter("Puff", 0, 5);
    ps->simulationSpace = c.space;
    // No speed, gravity or emission: the emitter's move to x = 10 is then the one thing that can
    // change a world position.
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ASSERT_EQ(ps->Emit(3), 3);
    ps->transform()->set_position({10, 0, 0});
    Step(1);
    for (const Particle& p : ps->particles()) EXPECT_NEAR(ps->WorldPosition(p).x, c.expectedX, 1e-4f);
  }
}

TEST_F(ParticleSystemTest, AllEmittersTogetherKeepToTheQualityLevelsBudget) {
  QualitySettings::SetQualityLevel(0);
  const int budget = QualitySettings::current().particleBudget;
  // Below 100, the room of a single emitter, the budget is what stops the births. Lifetimes of 5 s
  // outlast the test, so no death frees a place.
  ASSERT_LT(budget, 100);
  ParticleSystem* a = Emitter("A", 200, 5);
  ParticleSystem* b = Emitter("B", 200, 5);
  Step(60);
  EXPECT_EQ(ParticleSystem::liveParticles(), budget);
  EXPECT_EQ(a->particleCount() + b->particleCount(), budget);
  EXPECT_EQ(a->Emit(5), 0) << "no room in the budget";
  QualitySettings::SetQualityLevel(5);
  Step(30);
  EXPECT_GT(ParticleSystem::liveParticles(), budget) << "a higher level allows more";
}
