/*
 * Steps particle emitters through time: old particles age, move and die, then new ones are born at
 * the emission rate. Update feeds the frame's time to Simulate, which hands the whole births due
 * to Emit. All emitters share live_, which Emit checks against the quality budget, so code that
 * adds or drops a particle must change that count too. Disabling an emitter clears it and so frees
 * its share.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/InstanceRegistry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Transform.h"

namespace engine {

REGISTER_COMPONENT(ParticleSystem);

namespace {

using Registry = InstanceRegistry<ParticleSystem>;

}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::allSystems() { return Registry::list(); }

int ParticleSystem::budget() { return QualitySettings::current().particleBudget; }

ParticleSystem::~ParticleSystem() { Clear(); }

void ParticleSystem::Awake() {
  maxParticles = std::max(0, maxParticles);
  particles_.reserve(static_cast<size_t>(maxParticles));
  // Each emitter draws from a stream of its own, seeded once from the game's
  // random source, so a seeded run births the same particles.
  random_ = static_cast<uint32_t>(Random::Range(1, 0x7fffffff));
}

void ParticleSystem::OnEnable() { Registry::Add(this); }

void ParticleSystem::OnDisable() {
  Registry::Remove(this);
  Clear();
}

void ParticleSystem::OnDestroy() { Clear(); }

// Xorshift maps zero to itself, so the state must start non-zero, as Awake's range from 1 gives.
// The low 24 bits over 0xffffff make a share from 0 to 1, both ends included.
float ParticleSystem::Uniform(float lo, float hi) {
  // xorshift32
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  float u = static_cast<float>(random_ & 0xffffff) / static_cast<float>(0xffffff);
  return lo + (hi - lo) * u;
}

void ParticleSystem::Clear() {
  // Gives the particles back to the shared count before they go. A repeated call subtracts 0, so
  // disabling, destroying and the destructor can each clear.
  live_ -= static_cast<int>(particles_.size());
  particles_.clear();
  emitCarry_ = 0;
}

int ParticleSystem::Emit(int n) {
  int born = 0;
  Transform* t = transform();
  bool world = simulationSpace == ParticleSystemSimulationSpace::World;
  for (; born < n; ++born) {
    if (static_cast<int>(particles_.size()) >= maxParticles || live_ >= budget()) break;
    Particle p;
    // The square root spreads births evenly over the disc: a draw of 0.25 gives half the radius,
    // and that inner circle holds a quarter of the area.
    float a = Uniform(0, 2 * Mathf::PI), r = shapeRadius * std::sqrt(Uniform(0, 1));
    Vector3 local{std::cos(a) * r, 0, std::sin(a) * r};
    // A direction within the cone about up.
    float tilt = Uniform(0, coneAngle) * Mathf::Deg2Rad, turn = Uniform(0, 2 * Mathf::PI);
    Vector3 dir{std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
    float speed = Uniform(startSpeedMin, startSpeedMax);
    if (world) {
      p.position = t->TransformPoint(local);
      p.velocity = t->rotation() * dir * speed;
    } else {
      p.position = local;
      p.velocity = dir * speed;
    }
    p.lifetime = std::fmax(Uniform(startLifetimeMin, startLifetimeMax), 0.01f);
    p.size = Uniform(startSizeMin, startSizeMax);
    p.color = startColor;
    particles_.push_back(p);
    ++live_;
  }
  return born;
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0)) return;
  Vector3 fall = Physics::gravity() * (gravityModifier * dt);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so order is not kept. i stays put because the moved
      // particle has not been aged yet.
      p = particles_.back();
      particles_.pop_back();
      --live_;
      continue;
    }
    p.velocity += fall;
    p.position += p.velocity * dt;
    ++i;
  }
  float rate = Uniform(std::fmin(emissionRateMin, emissionRateMax), std::fmax(emissionRateMin, emissionRateMax));
  if (rate > 0) {
    emitCarry_ += rate * dt;
    // The fraction carries over: 20 a second at 1/60 s adds a third per step, about one birth
    // every third step. Births that Emit has no room for are dropped, not owed.
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  } else {
    emitCarry_ = 0;
  }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == ParticleSystemSimulationSpace::World ? p.position : transform()->TransformPoint(p.position);
}

}  // namespace engine
