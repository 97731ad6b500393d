// Ground contact, road surfaces and road limits of the driving model.
#include <cmath>

#include "app/GameEnvironment.h"
#include "core/CTime.h"
#include "core/SingleTool.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/ParticleController.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

// ------------------------------------------------------------ resistances

bool MotorbikeController::FlagResistance::Update(float value) {
  // The raw value is kept, while the offsets stop growing at full strength: 1.5 stores a
  // resistance of 1.5 but scales the offsets by 1. The result tells whether there is any
  // resistance.
  resistance = value;
  if (value <= 0) {
    brakeResistanceOffset = handleResistanceOffset = moveResistanceOffset = 0;
    curveMoveResistanceOffset = curveResistanceOffset = 0;
    return false;
  }
  float k = std::fmin(value, 1.0f);
  brakeResistanceOffset = k * brakeResistance;
  handleResistanceOffset = k * handleResistance;
  moveResistanceOffset = k * moveResistance;
  curveMoveResistanceOffset = k * curveMoveResistance;
  curveResistanceOffset = k * curveResistance;
  return true;
}

// Only the current state is cleared; the configured strengths stay, so a later Update or SetFull
// can build the offsets again.
void MotorbikeController::FlagResistance::Reset() {
  resistance = 0;
  brakeResistanceOffset = handleResistanceOffset = moveResistanceOffset = 0;
  curveMoveResistanceOffset = curveResistanceOffset = 0;
}

void MotorbikeController::FlagResistance::SetFull(bool on) {
  if (!on) {
    Reset();
    return;
  }
  resistance = 1;
  brakeResistanceOffset = brakeResistance;
  handleResistanceOffset = handleResistance;
  moveResistanceOffset = moveResistance;
  curveMoveResistanceOffset = curveMoveResistance;
  curveResistanceOffset = curveResistance;
}

// The resistance depends on the distance ridden on a surface, not on time. Riding on adds to it,
// and riding off takes it away at a rate scaled by reduce, so the effect lingers after the bike
// has left.
void MotorbikeController::RoadDistanceResistance::Update(const Speed& speed, float distanceRatio, bool reduceIt) {
  if (reduceIt)
    distance -= speed.uNow_mms * distanceRatio * reduce;
  else
    distance += speed.uNow_mms * distanceRatio;
  if (distance <= 0) {
    Reset();
    return;
  }
  // The two limits do different jobs: resistance is full from overflowDistance on, while the
  // distance may grow up to limitDistance. With 10 and 15, a bike leaving at 15 has to wear off 5
  // before the resistance starts to fall.
  distance = std::fmin(distance, limitDistance);
  resistance = std::fmin(distance / overflowDistance, 1.0f);
  brakeResistanceOffset = resistance * brakeResistance;
  handleResistanceOffset = resistance * handleResistance;
  moveResistanceOffset = resistance * moveResistance;
  curveMoveResistanceOffset = resistance * curveMoveResistance;
  curveResistanceOffset = resistance * curveResistance;
}

void MotorbikeController::RoadDistanceResistance::Reset() {
  FlagResistance::Reset();
  // The distance must go too, or the next Update would bring the old resistance back.
  distance = 0;
}

// ------------------------------------------------------------ helpers

void MotorbikeController::RotateRootAround(const Vector3& point, const Vector3& axis, float degrees) {
  // The model and its root must exist here, as there is no check. Position and rotation turn by
  // the same quaternion, which keeps the given point fixed in the world, so a wheel used as the
  // pivot stays where it stands.
  engine::Transform* root = model->root.get();
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  root->set_position(point + q * (root->position() - point));
  root->set_rotation(q * root->rotation());
}

void MotorbikeController::SetRootForward(const Vector3& forward) {
  // A zero vector has no direction to look along, so the root then keeps its rotation.
  if (forward.sqrMagnitude() > 0) model->root->set_rotation(Quaternion::LookRotation(forward));
}

Vector3 MotorbikeController::RightYZero() const {
  // On a leaning bike the right vector points partly up or down. Flattening it gives a level axis,
  // so that turning about it pitches the bike without adding to the lean.
  Vector3 r = model->root->right();
  r.y = 0;
  return r.normalized();
}

// ------------------------------------------------------------ probes

void MotorbikeController::GroundPhysicsProcess() {
  float reach = env_->shadowDepth;
  // Bit 1 stands for the front wheel and bit 2 for the rear. A set bit means only that there is
  // ground within reach, perhaps far below; GroundProcess compares distances to decide whether the
  // wheel touches.
  v.g_hitMask = (v.g_v3rFrontWheel.Raycast(reach, groundLayerMask) ? 1 : 0) +
                (v.g_v3rRearWheel.Raycast(reach, groundLayerMask) ? 2 : 0);
}

// This turns the hits of GroundPhysicsProcess into contact, fall and pose, and sets up the probes
// for its next run. It needs a model with a root and a front wheel point. In wheelOnGround 1 is
// the front, 2 the rear and 3 both.
void MotorbikeController::GroundProcess(float dt) {
  MotorbikeModel* m = model.get();
  engine::Transform* root = m->root.get();
  Vector3Raycast& front = v.g_v3rFrontWheel;
  Vector3Raycast& rear = v.g_v3rRearWheel;
  float gaps = env_->physicsRaycastGap + env_->motorbike.physicsRaycastGroundCheckGap;

  // 1. The probes of the next physics step, straight down onto the wheels.
  auto prepare = [this, gaps](Vector3Raycast& probe, const Vector3& end) {
    Vector3 oldEnd = probe.now;
    probe.now = end;
    // The ray starts above the higher of the old and new wheel heights, so ground passed during a
    // fast fall is still found. Falling from 5 to 4 with a bodyHeight of 1, it starts at 6.
    probe.before = {end.x, std::fmax(oldEnd.y, end.y) + bodyHeight, end.z};
    probe.Calculate(gaps);
  };
  prepare(front, m->position.frontWheelBottom->position());
  prepare(rear, root->position());

  // 2. The last hits, under the wheels where they are now.
  front.hit.point = {front.now.x, front.hit.point.y, front.now.z};
  rear.hit.point = {rear.now.x, rear.hit.point.y, rear.now.z};

  // 3. Which wheels touch.
  switch (v.g_hitMask) {
    case 0:
      wheelOnGround = 0;
      front.hit.normal = rear.hit.normal = Vector3::up();
      // With no ground found, a point shadowDepth below each wheel stands in for it, so the later
      // steps have distances and normals to work with.
      front.hit.point = front.now - Vector3(0, env_->shadowDepth, 0);
      rear.hit.point = rear.now - Vector3(0, env_->shadowDepth, 0);
      break;
    case 1:
      wheelOnGround = front.hit.distance <= front.distance ? 1 : 0;
      // The wheel without a hit borrows the normal and height of the other one, so the ground
      // under the bike counts as level along its length. Case 2 mirrors this.
      rear.hit.normal = front.hit.normal;
      rear.hit.point = {rear.now.x, front.hit.point.y, rear.now.z};
      break;
    case 2:
      wheelOnGround = rear.hit.distance <= rear.distance ? 2 : 0;
      front.hit.normal = rear.hit.normal;
      front.hit.point = {front.now.x, rear.hit.point.y, front.now.z};
      break;
    default:
      wheelOnGround = (front.hit.distance <= front.distance ? 1 : 0) + (rear.hit.distance <= rear.distance ? 2 : 0);
      break;
  }

  // 4. Falling and tipping while a wheel is in the air.
  if (wheelOnGround == 3) {
    gravity = 0;
  } else {
    float a = env_->gravityAcceleration * dt;
    // The field gravity is the falling speed, and f is the drop in this frame. With an
    // acceleration of 10 and dt 0.02 the first frame gives a speed of 0.2 and a drop of 0.004, the
    // second 0.4 and 0.008.
    gravity += a;
    suspensionHeightForce += env_->GravityToMotorbikeSuspensionHeightForce(a, speed.now);
    float f = gravity * dt;
    v.g_gravityDistance = f;
    float d = front.now.y - front.hit.point.y;
    float c = rear.now.y - rear.hit.point.y;
    auto rearOnly = [&] {
      // With the rear wheel standing, a drop that covers the front gap puts both wheels down. A
      // smaller one tips the bike about the rear wheel instead; frontOnly does the same about the
      // front with the opposite sign.
      if (f >= d) {
        wheelOnGround = 3;
      } else {
        v.g_right_y_zero = RightYZero();
        RotateRootAround(root->position(), v.g_right_y_zero, f * gravityToAngle);
      }
    };
    auto frontOnly = [&] {
      if (f >= c) {
        wheelOnGround = 3;
      } else {
        v.g_right_y_zero = RightYZero();
        RotateRootAround(m->position.frontWheelBottom->position(), v.g_right_y_zero, -f * gravityToAngle);
      }
    };
    if (wheelOnGround == 2) {
      rearOnly();
    } else if (wheelOnGround == 1) {
      frontOnly();
    } else if (f >= d && f >= c) {
      wheelOnGround = 3;
    } else if (f >= d) {
      // The front lands first.
      c -= d;
      // The lambda captures the gaps by reference, so it sees the reduced rear gap. A drop of 0.10
      // with gaps of 0.04 in front and 0.12 behind leaves 0.08, and both wheels count as down.
      d = 0;
      wheelOnGround = 1;
      frontOnly();
    } else if (f >= c) {
      d -= c;
      c = 0;
      wheelOnGround = 2;
      rearOnly();
    } else {
      // In the air: the pitch eases toward the flying angle and the bike falls.
      Vector3 e = root->localEulerAngles();
      float pitch = SingleTool::To180Angle(e.x);
      pitch = Mathf::MoveTowards(pitch, env_->motorbike.xAngleOnFly, dt * env_->motorbike.xAngleOnFlyFade);
      root->set_localEulerAngles({pitch, e.y, e.z});
      // Only a bike with no wheel down is lowered here; in the other cases step 7 sets the root
      // from a hit point.
      root->set_position(root->position() - Vector3(0, f, 0));
    }
    v.g_frontWheelBottomToGroundDistance = d;
    v.g_rearWheelBottomToGroundDistance = c;
  }

  // 5. What the movement step follows.
  v.m_translateForwardTarget = root->forward();
  v.m_translateUpTarget = (front.hit.normal + rear.hit.normal).normalized();

  // 6. The ground's frame.
  Vector3 slope = (front.hit.point - rear.hit.point).normalized();
  Vector3 fwd = root->forward();
  // The heading stays that of the bike and only the climb comes from the two hit points, so uneven
  // ground cannot steer it.
  fwd.y = slope.y;
  v.g_forward = fwd.normalized();
  v.g_right_y_zero = RightYZero();
  v.g_right = Vector3::Cross(v.m_translateUpTarget, v.g_forward);
  v.g_zAngle = Vector3::Angle(v.g_right_y_zero, v.g_right);
  // Vector3::Angle has no sign, so the side slope takes its sign from whether the ground's right
  // side points up or down.
  if (v.g_right.y <= 0) v.g_zAngle = -v.g_zAngle;
  v.g_shadowDepth = rear.hit.point.y + env_->shadowHeight;
  v.g_shadowForward = v.g_forward;
  // The shadow values are copied before step 7, which clears g_zAngle in the air. The shadow thus
  // keeps the slope of the ground below a flying bike.
  v.g_shadowZAngle = v.g_zAngle;

  // 7. On the ground.
  auto layerOf = [](const Vector3Raycast& probe) {
    engine::Transform* t = probe.hit.transform.get();
    // A hit without a transform counts as layer 0, which step 8 turns into RoadType::None. Layers
    // 11 to 15 become road types 1 to 5, so layer 12 is type 2.
    return t ? t->gameObject()->layer() : 0;
  };
  switch (wheelOnGround) {
    case 0:
      v.m_translateUpTarget = root->up();
      v.g_zAngle = 0;
      v.g_hitLayer = 0;
      break;
    case 1:
      v.m_translateForwardTarget = v.g_forward;
      // The root sits at the rear wheel's contact point, as its probe shows. With only the front
      // down, the root is placed by adding the front-to-rear offset to the front hit.
      root->set_position(front.hit.point + (rear.now - front.now));
      v.g_hitLayer = layerOf(front);
      break;
    case 2:
      v.m_translateForwardTarget = v.g_forward;
      root->set_position(rear.hit.point);
      v.g_hitLayer = layerOf(rear);
      break;
    default:
      v.m_translateForwardTarget = v.g_forward;
      root->set_position(rear.hit.point);
      SetRootForward(v.g_forward);
      // With both wheels down the front one decides the road surface.
      v.g_hitLayer = layerOf(front);
      break;
  }

  // 8.
  road = v.g_hitLayer >= 11 && v.g_hitLayer <= 15 ? static_cast<RoadType>(v.g_hitLayer - 10) : RoadType::None;
}

// ------------------------------------------------------------ road limits

void MotorbikeController::RoadLimitProcess(const Vector3& hitNormal, const Vector3&, float pushDistance,
                                           bool raycast) {
  MotorbikeModel* m = model.get();
  if (!m) return;
  engine::Transform* root = m->root.get();
  // A contact while moving away from the wall takes no speed, and never adds any.
  float a = Vector3::Angle(hitNormal, root->forward());
  // The angle is 90 when riding along the wall and 180 head-on. At 135 the ratio is 0.5, so a
  // speed of 60 loses 30; below 90 it is held at 0.
  v.rl_frontHitAngleRatio = std::fmax((a - 90) / 90, 0.0f);
  v.rl_reduceSpeed = std::fmax(speed.now * v.rl_frontHitAngleRatio, 0.0f);
  speed.AddReduce(v.rl_reduceSpeed);
  root->set_position(root->position() + hitNormal * pushDistance);
  // The push has just moved the bike, so the forward probe's point is set again; otherwise it
  // would keep the place from before the push.
  if (raycast) v.f_v3rForward.now = m->position.front->position();
  v.rl_jackknifeRatio = std::fmin(v.rl_reduceSpeed / ROAD_LIMIT_JACKKNIFE_SPEED, 1.0f);
  v.rl_right_y_zero = RightYZero();
  // The bike pitches about the front wheel in proportion to the lost speed, up to the full angle.
  // This is why a bike on the ground is left with wheelOnGround 1 below.
  RotateRootAround(m->position.frontWheelBottom->position(), v.rl_right_y_zero,
                   ROAD_LIMIT_JACKKNIFE_ANGLE * v.rl_jackknifeRatio);
  v.rl_audioVolume = env_->motorbike.roadLimitCrashAudioVolumeGraph.Evaluate(v.rl_reduceSpeed);
  CTime* clock = CTime::instance();
  float now = clock ? clock->realtimeSinceStartup : 0;
  // The first crash sounds at once, and later ones wait for the delay, so scraping along a wall
  // doesn't restart the sound on each contact. A silent contact doesn't start the delay.
  if (v.rl_audioVolume > 0 && (!v.rl_soundPlayed || now - v.rl_realtimeSinceStartup > ROAD_LIMIT_CRASH_AUDIO_DELAY)) {
    v.rl_realtimeSinceStartup = now;
    v.rl_soundPlayed = true;
    roadLimitCrashAudio.Play(listenerPoint(), v.rl_audioVolume);
  }
  gravity /= ROAD_LIMIT_REDUCE_GRAVITY_DIV;
  if (wheelOnGround != 0) wheelOnGround = 1;
}

// ------------------------------------------------------------ road surfaces

engine::Routine MotorbikeController::RoadProcess() {
  MotorbikeModel* m = model.get();
  v.r_wheelMaterial = m ? m->rearWheelDirt.get() : nullptr;
  v.r_wheelColor = WHEEL_DEFAULT_COLOR;
  // Each surface gets its own coroutine, and the loop below sums what they leave in the resistance
  // fields. The curb uses a plain flag that ends with the contact, the three others a distance
  // that wears off.
  StartCoroutine(RoadTypeProcess(RoadType::NormalDirt, &roadNormalDirtAudio, m ? m->roadNormalDirtDust : nullptr,
                                 ROAD_NORMAL_DIRT_WHEEL_BOUNCE, ROAD_NORMAL_DIRT_WHEEL_BOUNCE_POSITION_LIMIT,
                                 ROAD_NORMAL_DIRT_WHEEL_BOUNCE_SPEED, nullptr, &roadNormalDirtResistance));
  StartCoroutine(RoadTypeProcess(RoadType::Curb, &roadCurbAudio, nullptr, ROAD_CURB_WHEEL_BOUNCE,
                                 ROAD_CURB_WHEEL_BOUNCE_POSITION_LIMIT, ROAD_CURB_WHEEL_BOUNCE_SPEED,
                                 &roadCurbResistance, nullptr));
  StartCoroutine(RoadTypeProcess(RoadType::Dirt, &roadDirtAudio, m ? m->roadDirtDust : nullptr,
                                 ROAD_DIRT_WHEEL_BOUNCE, ROAD_DIRT_WHEEL_BOUNCE_POSITION_LIMIT,
                                 ROAD_DIRT_WHEEL_BOUNCE_SPEED, nullptr, &roadDirtResistance));
  StartCoroutine(RoadTypeProcess(RoadType::Grass, &roadGrassAudio, m ? m->roadGrassDust : nullptr,
                                 ROAD_GRASS_WHEEL_BOUNCE, ROAD_GRASS_WHEEL_BOUNCE_POSITION_LIMIT,
                                 ROAD_GRASS_WHEEL_BOUNCE_SPEED, nullptr, &roadGrassResistance));
  for (;;) {
    FlagResistance& sum = v.r_roadResistance;
    v.r_roadResistanceSubRoadCurb =
        roadNormalDirtResistance.resistance + roadDirtResistance.resistance + roadGrassResistance.resistance;
    sum.resistance = v.r_roadResistanceSubRoadCurb + roadCurbResistance.resistance;
    sum.brakeResistanceOffset = roadNormalDirtResistance.brakeResistanceOffset + roadCurbResistance.brakeResistanceOffset +
                                roadDirtResistance.brakeResistanceOffset + roadGrassResistance.brakeResistanceOffset;
    sum.handleResistanceOffset = roadNormalDirtResistance.handleResistanceOffset +
                                 roadCurbResistance.handleResistanceOffset + roadDirtResistance.handleResistanceOffset +
                                 roadGrassResistance.handleResistanceOffset;
    sum.curveMoveResistanceOffset = roadNormalDirtResistance.curveMoveResistanceOffset +
                                    roadCurbResistance.curveMoveResistanceOffset +
                                    roadDirtResistance.curveMoveResistanceOffset +
                                    roadGrassResistance.curveMoveResistanceOffset;
    sum.curveResistanceOffset = roadNormalDirtResistance.curveResistanceOffset + roadCurbResistance.curveResistanceOffset +
                                roadDirtResistance.curveResistanceOffset + roadGrassResistance.curveResistanceOffset;
    // Grass drags at two thirds of its move resistance.
    sum.moveResistanceOffset = roadNormalDirtResistance.moveResistanceOffset + roadCurbResistance.moveResistanceOffset +
                               roadDirtResistance.moveResistanceOffset + roadGrassResistance.moveResistanceOffset / 1.5f;
    // The wheels take the colour of the dirt on them.
    auto tint = [](const engine::Color& c, float k) { return engine::Color{c.r * k, c.g * k, c.b * k, c.a * k}; };
    // Each tint is scaled by its resistance, so the colour deepens as dirt builds up, and mixed
    // dirt adds up. With no resistance left the target is zero in all channels.
    engine::Color a = tint(ROAD_NORMAL_DIRT_RESISTANCE_WHEEL_COLOR, roadNormalDirtResistance.resistance);
    engine::Color b = tint(ROAD_DIRT_RESISTANCE_WHEEL_COLOR, roadDirtResistance.resistance);
    engine::Color c = tint(ROAD_GRASS_RESISTANCE_WHEEL_COLOR, roadGrassResistance.resistance);
    v.r_wheelColorTarget = {a.r + b.r + c.r, a.g + b.g + c.g, a.b + b.b + c.b, a.a + b.a + c.a};
    const engine::Color& t = v.r_wheelColorTarget;
    const engine::Color& w = v.r_wheelColor;
    float diff = (t.r - w.r) * (t.r - w.r) + (t.g - w.g) * (t.g - w.g) + (t.b - w.b) * (t.b - w.b) + (t.a - w.a) * (t.a - w.a);
    // The material is written only when the colour has really changed, judged by the squared
    // difference over the four channels.
    if (!(diff < 9.99999944e-11f)) {
      v.r_wheelColor = t;
      if (v.r_wheelMaterial && v.r_wheelMaterial->runtimeMaterial) v.r_wheelMaterial->runtimeMaterial->color = t;
    }
    co_await engine::NextFrame();
  }
}

void MotorbikeController::RoadOnWork(ParticleController* dust, float wheelBounce, float wheelBouncePositionLimit,
                                     float wheelBounceSpeed, FlagResistance* flag, RoadDistanceResistance* distance) {
  float u = speed.uNow;
  v.r_volume = std::fmin(u / ROAD_AUDIO_FADE_OUT_SPEED, 1.0f);
  if (dust) {
    v.r_particle = std::fmin(u / ROAD_EFFECT_FADE_OUT_SPEED, 1.0f);
    dust->set_quantity(v.r_particle);
  }
  v.r_wheelPosition = std::fmin(u / wheelBounce, wheelBouncePositionLimit) * v.r_sign;
  if (u > 0) {
    // Faster riding shortens the interval between bounces: a wheelBounceSpeed of 2 at speed 20
    // flips the sign every 0.1 seconds. From an interval of 1 second on there is no flip, and the
    // test for u > 0 avoids a division by zero.
    v.r_timeCount.checkTime = wheelBounceSpeed / u;
    CTime* clock = CTime::instance();
    if (v.r_timeCount.checkTime < 1 && v.r_timeCount.Update(clock ? clock->storedDeltaTime() : 0)) v.r_sign = -v.r_sign;
  }
  if (flag) flag->SetFull(true);
  if (distance) distance->Update(speed, 1, false);
}

void MotorbikeController::RoadOffWork(FlagResistance* flag, RoadDistanceResistance* distance) {
  // Locked wheels keep their dirt.
  if (distance && distance->resistance > 0) distance->Update(speed, v.m_tireLockElse, true);
  // A flag drops at once on leaving the surface. The test on resistance makes the repeated calls
  // from RoadTypeProcess do nothing once it is cleared.
  if (flag && flag->resistance > 0) flag->SetFull(false);
}

engine::Routine MotorbikeController::RoadTypeProcess(RoadType type, Audio* audio, engine::Ref<ParticleController> dust,
                                                     float wheelBounce, float wheelBouncePositionLimit,
                                                     float wheelBounceSpeed, FlagResistance* flag,
                                                     RoadDistanceResistance* distance) {
  // The local flag remembers whether this surface is active, so sound and entry count start once
  // per contact and not on each frame. While inactive, the routine keeps calling RoadOffWork to
  // wear the dirt off.
  bool on = false;
  for (;;) {
    if (!on) {
      if (road == type) {
        ++roadDirtEnterCount;
        audio->Play(listenerPoint(), 1);
        v.r_timeCount.Reset(false);
        RoadOnWork(dust.get(), wheelBounce, wheelBouncePositionLimit, wheelBounceSpeed, flag, distance);
        // RoadOnWork has to run first, since it works out r_volume from the speed; the sound then
        // gets that level in the frame it starts.
        audio->SetVolume(v.r_volume);
        on = true;
      } else {
        RoadOffWork(flag, distance);
      }
    } else if (road != RoadType::None && road != type) {
      // Only another surface ends the contact. RoadType::None, which a jump also gives, keeps the
      // sound and the effects going.
      audio->Stop();
      if (dust) dust->set_quantity(0);
      v.r_wheelPosition = 0;
      RoadOffWork(flag, distance);
      on = false;
    } else {
      // Still on it, or in the air above it.
      RoadOnWork(dust.get(), wheelBounce, wheelBouncePositionLimit, wheelBounceSpeed, flag, distance);
      audio->SetVolume(v.r_volume);
    }
    co_await engine::NextFrame();
  }
}
