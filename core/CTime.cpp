/*
 * Scales and caps the engine's frame step, and adds it up once per update into a running time. A
 * scene-loaded handler, held from Awake to OnDestroy, sets that time back to zero.
 */
#include "core/CTime.h"

#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"

REGISTER_COMPONENT(CTime);

CTime* CTime::instance() {
  // Made once, like a class initialiser; a reset of the engine makes it again.
  if (!made_ || !instance_) {
    made_ = true;
    instance_ = NewInstance(true);
  }
  return instance_.get();
}

float CTime::deltaTime() {
  float step = engine::Time::deltaTime() * timeScale;
  // The cap applies after scaling: a 0.02 s frame at scale 2 gives 0.04, which the default cap
  // cuts to 0.017.
  if (step > maximumAllowedTimestep) step = maximumAllowedTimestep;
  deltaTime_ = step;
  return step;
}

float CTime::fixedDeltaTime() const { return engine::Time::fixedDeltaTime() * timeScale; }

void CTime::Awake() {
  sceneLoadedHandler_ =
      engine::SceneManager::sceneLoaded.Add([this](engine::Scene, engine::LoadSceneMode) { realtimeSinceStartup = 0; });
}

// The handler captures this, so it must not stay registered once the component is gone.
void CTime::OnDestroy() { engine::SceneManager::sceneLoaded.Remove(sceneLoadedHandler_); }

void CTime::Update() { realtimeSinceStartup += deltaTime(); }
