// Test fixture of the riding tests: grounds of boxes on the road layers, the
// authored motorbike set up for a race on them, and steps of the frame loop.
#pragma once
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"
#include "race/InGameManager.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RiderController.h"
#include "riding/RoadData.h"

namespace riding_test {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRoadNormal = 11, kRoadNormalDirt = 12, kRoadCurb = 13, kRoadDirt = 14, kRoadGrass = 15;

class RideTest : public engine::EngineTest {
 protected:
  // A flat road at height `top`, spanning x from -w/2 to w/2 and z from z0 to z1:
  // a mesh, as the roads are (rays meet triangles exactly, long boxes only roughly).
  engine::GameObject* Ground(int layer, float z0, float z1, float top = 0, float width = 60) {
    auto* go = new engine::GameObject("Ground " + std::to_string(layer));
    go->set_layer(layer);
    auto mesh = std::make_shared<engine::Mesh>();
    float x = width / 2;
    mesh->set_vertices({{-x, top, z0}, {-x, top, z1}, {x, top, z1}, {x, top, z0}});
    mesh->set_triangles({0, 1, 2, 0, 2, 3});
    go->AddComponent<engine::MeshCollider>()->sharedMesh = mesh;
    return go;
  }
  // The authored motorbike on its grid place, engine running, start gate open.
  MotorbikeController* Bike(const engine::Vector3& at = {0, 0, 0}, const engine::Vector3& forward = {0, 0, 1},
                            bool open = true) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefab/Motorbike/Motorbike_01"));
    auto* bike = go->GetComponent<MotorbikeController>();
    bike->isUser = true;
    bike->InitializePlay(at, forward, true);
    bike->set_turnOn(true);
    bike->accelerationBrakeHandleEnable = open;
    return bike;
  }
  // A straight track of lines every 10 m along +z, from x = -halfWidth to
  // halfWidth, held by a race manager of its own.
  RoadData* StraightTrack(int lines, float halfWidth) {
    auto* track = new engine::GameObject("Track");
    engine::World::Get().SuspendHooks();
    RoadData* road = track->AddComponent<RoadData>();
    engine::World::Get().ResumeHooks();
    for (int k = 0; k < lines; ++k) {
      RoadData::Data d;
      d.lineLeft = {-halfWidth, 0, 10.0f * k};
      d.lineRight = {halfWidth, 0, 10.0f * k};
      d.lineForwardDirection = {0, 0, 1};
      d.lineRightDirection = {1, 0, 0};
      d.drivings[0].point = {0, 0, 10.0f * k};
      d.drivings[0].distance = 10;
      road->datas.push_back(d);
    }
    road->count = lines;
    road->lastIndex = lines - 1;
    engine::World::Get().WakeHierarchy(track);
    auto* manager = (new engine::GameObject("InGameManager"))->AddComponent<InGameManager>();
    manager->roadData = road;
    return road;
  }
  // The authored rider on the bike, in play mode; the player's racer when
  // there is a race manager.
  RiderController* Rider(MotorbikeController* bike) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefab/Rider/Rider_01"));
    auto* rider = go->GetComponent<RiderController>();
    rider->InitializePlay(bike);
    if (InGameManager* manager = InGameManager::instance()) manager->AddLink(bike, true)->rider = rider;
    return rider;
  }
  void Frames(int n) { Step(n, kFrame); }
  engine::Transform* Root(MotorbikeController* bike) { return bike->model->root.get(); }
  // Frames of full throttle until the speed reaches kph (at most `most` frames).
  void SpeedUp(MotorbikeController* bike, float kph, int most = 1200) {
    bike->set_accelerator(1);
    for (int i = 0; i < most && bike->speed.now < kph; ++i) Frames(1);
  }
};

}  // namespace riding_test
