/*
 * Switches a model's groups of renderers by its averaged distance from the shared target. A model
 * built in code needs Initialize, then Add, then Awake: Add rejects every level until datasLength
 * is set, and Awake stores the transform that Update measures to.
 */
#include "race/DistanceLOD.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(DistanceLOD);

namespace {
// Registers the hook during static initialisation, so that an engine reset clears the shared
// target and first level instead of carrying them over.
const bool resetInstalled = [] {
  engine::AddResetHook([] {
    DistanceLOD::beginLevel = 0;
    DistanceLOD::target = nullptr;
  });
  return true;
}();
}  // namespace

void DistanceLOD::Data::set_enabled(bool value) {
  if (value == _enabled) return;
  Initialize(value);
}

void DistanceLOD::Data::Initialize(bool value) {
  _enabled = value;
  for (_f = 0; _f < renderers.size(); ++_f)
    if (engine::MeshRenderer* r = renderers[_f].get()) r->set_enabled(value);
}

void DistanceLOD::Awake() {
  datasLength = static_cast<int>(datas.size());
  // Initialize is used because _enabled starts true: set_enabled(true) would return early and
  // leave a renderer that is off unshown.
  for (int i = 0; i < datasLength; ++i) datas[static_cast<size_t>(i)].Initialize(i == 0);
  _transform = transform();
}

void DistanceLOD::Initialize(const std::vector<float>& distances) {
  datas.assign(distances.size(), Data());
  for (size_t i = 0; i < distances.size(); ++i) datas[i].distance = distances[i];
  datasLength = static_cast<int>(datas.size());
}

void DistanceLOD::Add(int level, engine::MeshRenderer* renderer) {
  if (!renderer || level < 0 || level >= datasLength) return;
  datas[static_cast<size_t>(level)].renderers.emplace_back(renderer);
}

void DistanceLOD::Update() {
  engine::Transform* from = target.get();
  if (!from || datasLength == 0) return;
  _distance = _distanceAverage.Put(engine::Vector3::Distance(from->position(), _transform->position()));
  _level = datasLength - 1;
  // Bounds are inclusive: with 10, 50 and 1000, a distance of 50 gives level 1 and 51 gives level
  // 2. If no bound fits, the last level set above stands.
  for (int l = beginLevel < 0 ? 0 : beginLevel; l < datasLength; ++l)
    if (_distance <= datas[static_cast<size_t>(l)].distance) {
      _level = l;
      break;
    }
  for (int l = 0; l < datasLength; ++l) datas[static_cast<size_t>(l)].set_enabled(l == _level);
}
