// A particle emitter: particles born at a rate drawn from its emission range,
// each with a start colour, size, speed (in a cone about the object's up)
// and lifetime, falling with gravity scaled by gravityModifier, fading out
// and growing as they age; simulated in world space (they stay where they
// were born) or in the object's own space. All emitters together keep at
// most the quality level's particle budget alive. Drawn as camera-facing
// soft quads after the meshes of each camera.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };

struct Particle {
  Vector3 position;  // world or local, by the simulation space
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 0.1f;
  Color color;
};

class ParticleSystem : public Component {
 public:
  float emissionRateMin = 10;  // particles per second
  float emissionRateMax = 10;
  int maxParticles = 100;
  float startLifetimeMin = 1, startLifetimeMax = 1;  // seconds
  float startSpeedMin = 1, startSpeedMax = 1;        // metres per second
  float startSizeMin = 0.2f, startSizeMax = 0.2f;    // metres
  Color startColor = Color::white();
  float coneAngle = 25;      // degrees about the object's up
  float shapeRadius = 0;     // birth points on a disc of this radius
  float gravityModifier = 0;
  float sizeOverLifetime = 1;  // size at the end of a life, as a share of the start size
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::World;

  template <class F>
  static void Declare(F& f) {
    f.field("emissionRateMin", &ParticleSystem::emissionRateMin);
    f.field("emissionRateMax", &ParticleSystem::emissionRateMax);
    f.field("maxParticles", &ParticleSystem::maxParticles);
    f.field("startLifetimeMin", &ParticleSystem::startLifetimeMin);
    f.field("startLifetimeMax", &ParticleSystem::startLifetimeMax);
    f.field("startSpeedMin", &ParticleSystem::startSpeedMin).field("startSpeedMax", &ParticleSystem::startSpeedMax);
    f.field("startSizeMin", &ParticleSystem::startSizeMin).field("startSizeMax", &ParticleSystem::startSizeMax);
    f.field("startColor", &ParticleSystem::startColor).field("coneAngle", &ParticleSystem::coneAngle);
    f.field("shapeRadius", &ParticleSystem::shapeRadius);
    f.field("gravityModifier", &ParticleSystem::gravityModifier);
    f.field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    f.field("simulationSpace", &ParticleSystem::simulationSpace);
  }

  ~ParticleSystem() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Births n particles now, as far as room and the budget allow; the number born.
  int Emit(int n);
  void Clear();
  // One step of the simulation (the frame's Update takes the engine's step).
  void Simulate(float dt);
  // The world position of a particle.
  Vector3 WorldPosition(const Particle& p) const;

  // Particles alive in all emitters, and the most the quality level allows.
  static int liveParticles() { return live_; }
  static int budget();
  static const std::vector<ParticleSystem*>& allSystems();

 private:
  float Uniform(float lo, float hi);
  std::vector<Particle> particles_;  // capacity maxParticles, made at wake
  float emitCarry_ = 0;
  uint32_t random_ = 1;
  static inline int live_ = 0;
};

}  // namespace engine
