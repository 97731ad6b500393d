// A road's racing data as a hand-edited track might hold it: the bytes are
// the fields of a RoadData component. The track wakes (which mends what the
// lookups cannot work with) and is walked from several places over short and
// absurd distances: nothing may hang, allocate without bound or read out of
// bounds, and what the check leaves must hold its rules.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "riding/RoadData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FreshEngine();
  nlohmann::json fields = nlohmann::json::parse(data, data + size, nullptr, false);
  if (!fields.is_object()) return 0;
  fields["type"] = "RoadData";
  nlohmann::json file = {{"template", {{"name", "Track"}, {"components", nlohmann::json::array({fields})}}}};
  std::string text = file.dump();
  fuzz::WriteFile(fuzz::ContentDir() + "/Prefab/Track.json", reinterpret_cast<const uint8_t*>(text.data()),
                  text.size());
  engine::Object* asset = engine::Resources::Load("Prefab/Track");
  engine::GameObject* go = asset ? engine::Instantiate(asset) : nullptr;
  RoadData* road = go ? go->GetComponent<RoadData>() : nullptr;
  if (!road) {
    engine::World::Get().Reset();
    return 0;
  }
  int most = 1;
  for (const RoadData::Data& d : road->datas) most = std::max(most, static_cast<int>(d.drivings.size()));
  fuzz::Check(road->drivingsLength >= 1 && road->drivingsLength <= most, "the racing lines are the points present");
  fuzz::Check(road->count == static_cast<int>(road->datas.size()), "the count is the lines present");
  for (const RoadData::Data& d : road->datas) {
    fuzz::Check(!d.drivings.empty(), "every line has a racing point");
    for (const RoadData::Data::Driving& r : d.drivings)
      fuzz::Check(std::isfinite(r.distance) && r.distance >= RoadData::MIN_DRIVING_DISTANCE,
                  "every racing stretch is a finite length above the minimum");
  }
  const float kFar = std::numeric_limits<float>::max();
  for (int start : {0, road->count / 2, road->count - 1, -3, road->count + 7})
    for (float distance : {0.0f, 0.5f, 37.0f, 1e6f, kFar, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(), -1.0f}) {
      road->GetDrivingPoint(distance, 1.5f, start);
      int line = road->GetLineIndex(distance, start);
      fuzz::Check(road->count <= 0 || (line >= 0 && line < road->count), "a walk ends on a line of the track");
      road->GetData(distance, start);
    }
  for (const RoadData::Data& d : road->datas) {
    engine::Vector3 forward;
    float beyond = 0;
    int index = 0;
    road->GetData(d.lineLeft, index, forward, beyond);
    road->GetData((d.lineLeft + d.lineRight) * 0.5f, index, forward, beyond);
  }
  road->GetDataAround(std::numeric_limits<int>::min());
  road->GetData(std::numeric_limits<int>::max());
  engine::World::Get().Reset();
  return 0;
}
