/*
 * Rides a bike along one of the road's racing lines by setting its handlebar, brake and
 * accelerator on each update. Prepare works out a top speed for every road point once per road;
 * Update then steers towards a point ahead and keeps the speed low enough to brake for the corners
 * to come. Speeds are in km/h and are divided by 3.6 wherever metres and seconds are needed.
 */
#include "devtools/RacingLineDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "race/InGameManager.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RoadData.h"

using engine::Mathf;
using engine::Vector3;

REGISTER_COMPONENT(RacingLineDriver);

namespace {
Vector3 Flat(Vector3 v) {
  v.y = 0;
  return v;
}
}  // namespace

void RacingLineDriver::Prepare(RoadData& road, MotorbikeController& bike) {
  preparedFor_ = &road;
  int n = road.count;
  // Points that are nearly straight keep this value, which in effect sets no limit.
  cornerSpeeds_.assign(n, 1000.0f);
  // The bike's grip leaves it a steering angle of curveResistance / u^2 x the
  // handlebar's; the turn that a racing point asks for sets the speed.
  float grip = bike.totalCurveResistance() * bike.handle.maxAngle;
  for (int i = 0; i < n; ++i) {
    int line = std::clamp(racingLine, 0, static_cast<int>(road.datas[i].drivings.size()) - 1);
    // Two points back and two ahead, wrapping round the closed road: with 10 points, i = 0 uses 8,
    // 0 and 2.
    Vector3 a = road.datas[(i + n - 2) % n].drivings[line].point;
    Vector3 b = road.datas[i].drivings[line].point;
    Vector3 c = road.datas[(i + 2) % n].drivings[line].point;
    // Radius of the circle through three points, in the horizontal plane.
    Vector3 ab = Flat(b - a), bc = Flat(c - b), ca = Flat(a - c);
    float area2 = std::fabs(Vector3::Cross(ab, bc).y);
    if (area2 < 1e-4f) continue;
    // The radius is the product of the sides over four times the area, and area2 is already twice
    // the area. Sides 3, 4 and 5 give 60 / (2 x 12) = 2.5.
    float radius = ab.magnitude() * bc.magnitude() * ca.magnitude() / (2 * area2);
    float angle = std::atan(bike.wheelBase / radius) * Mathf::Rad2Deg;
    // Solves angle = grip / u^2 for u: a grip of 40000 and an angle of 4 degrees give 100, before
    // the share is taken off.
    cornerSpeeds_[i] = std::sqrt(grip / angle) * cornerSpeedShare;
  }
}

void RacingLineDriver::Update() {
  MotorbikeController* bike = motorbike.get();
  InGameManager* manager = InGameManager::instance();
  RoadData* road = manager ? manager->roadData.get() : nullptr;
  MotorbikeModel* m = bike ? bike->model.get() : nullptr;
  if (!bike || !m || !road || road->count <= 0 || bike->isCrashed) return;
  // The speeds are kept until the road changes; a change to racingLine alone does not renew them.
  if (preparedFor_ != road) Prepare(*road, *bike);

  // Steering: the turn that brings the bike onto the point ahead.
  Vector3 pos = m->root->position();
  Vector3 forward = Flat(m->root->forward()).normalized();
  float speedMs = std::fabs(bike->speed.now) / 3.6f;
  float reach = Mathf::Clamp(speedMs * lookAheadTime, lookAheadMin, lookAheadMax);
  road->drivingIndex = racingLine;
  Vector3 target = road->GetDrivingPoint(bike->roadDistanceFromLine + reach, 0, bike->roadLineIndex);
  Vector3 to = Flat(target - pos);
  float distance = to.magnitude();
  // Almost on the target its direction means little, so the handlebar keeps its last setting.
  if (distance > 0.1f) {
    float alpha = Vector3::SignedAngle(forward, to, Vector3::up()) * Mathf::Deg2Rad;
    // Curvature of the arc that leaves along the bike's heading and passes through the target: 30
    // degrees off at 10 m gives 2 x 0.5 / 10 = 0.1, a radius of 10 m.
    float curvature = 2 * std::sin(alpha) / distance;
    float wanted = std::atan(curvature * bike->wheelBase) * Mathf::Rad2Deg;
    // The floor of half a degree keeps the division below from blowing up when hardly any steering
    // angle is left.
    float available = std::max(bike->v.m_curveMaxAngle, 0.5f);
    bike->handle.target = Mathf::Clamp(wanted / available, -1.0f, 1.0f);
  }

  // Speed: slow enough now to brake down to every corner ahead in time.
  float decel = std::max(bike->TotalBrakeTorque(bike->speed.uNow) * brakeShare, 1.0f) / 3.6f;  // m/s^2
  float allowed = 1000;
  // Starts negative because the bike is already past its current point; that point's limit then
  // applies with no braking distance.
  float ahead = -bike->roadDistanceFromLine;
  int n = road->count;
  for (int k = 0, i = bike->roadLineIndex; k < n && ahead < brakeLookAhead; ++k, i = (i + 1) % n) {
    float corner = cornerSpeeds_[i] / 3.6f;
    // From v^2 = c^2 + 2ad: a corner at 10 m/s, 30 m ahead, with a deceleration of 5 allows 20 m/s
    // now, or 72 km/h.
    float reachable = std::sqrt(corner * corner + 2 * decel * std::max(ahead, 0.0f)) * 3.6f;
    allowed = std::min(allowed, reachable);
    const auto& d = road->datas[i].drivings;
    ahead += d[std::clamp(racingLine, 0, static_cast<int>(d.size()) - 1)].distance;
  }
  float over = bike->speed.now - allowed;
  // Up to 3 km/h over the limit brakes at 0.25, 6 over at 0.5, and 10.8 or more at 0.9. From just
  // under 3 below to 1 above, a light throttle holds the speed; further below, it is full.
  if (over > 1)
    bike->set_brake(Mathf::Clamp(over / 12.0f, 0.25f, 0.9f));
  else
    bike->set_accelerator(over > -3 ? 0.4f : 1.0f);
}
