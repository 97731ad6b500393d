// Engine, gears and engine sound of the driving model.
#include <algorithm>
#include <cmath>

#include "app/GameEnvironment.h"
#include "core/CTime.h"
#include "engine/math/Mathf.h"
#include "riding/BackfireController.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"

using engine::Mathf;

void MotorbikeController::ComputeGearThresholds() {
  // The thresholds follow the top speed of the set-up, not later changes.
  v.m_changeGearSpeeds.resize(changeGearSpeedRatios.size());
  for (size_t i = 0; i < changeGearSpeedRatios.size(); ++i)
    v.m_changeGearSpeeds[i] = speed.totalTop() * changeGearSpeedRatios[i];
  v.m_changeGearSpeedsLastIndex = static_cast<int>(changeGearSpeedRatios.size()) - 1;
}

// Switching on takes effect at once; switching off starts a coroutine that clears the flag later.
// The flag stays true during that fade, so another call with false restarts it, and the stop keeps
// two fades from sharing the nrpmto fields.
void MotorbikeController::set_neutralRPMEnable(bool value) {
  if (value == neutralRPMEnable_) return;
  if (value) {
    neutralRPMEnable_ = true;
    return;
  }
  // The flag goes when the launch wheel spin is over.
  StopCoroutine("NeutralRPMTurnOffProcess");
  if (isActiveAndEnabled())
    StartCoroutine("NeutralRPMTurnOffProcess", NeutralRPMTurnOffProcess());
  else
    neutralRPMEnable_ = false;
}

void MotorbikeController::GearProcess(float dt) {
  v.m_changeGear = false;
  const std::vector<float>& t = v.m_changeGearSpeeds;
  if (speed.int_isDiff && !t.empty()) {
    // The search runs down to the highest threshold the speed has reached. With 0, 60 and 120 a
    // speed of 70 stops at index 1, which is gear 2; a speed below the first threshold leaves the
    // gear alone.
    int i = v.m_changeGearSpeedsLastIndex;
    while (i >= 0 && !(speed.now >= t[i])) --i;
    if (i >= 0) {
      int g = i + 1;
      v.m_newGearPosition = g;
      // Shifting up is immediate, shifting down waits for a gap so that the gear doesn't flutter
      // around a threshold. With a gap of 5 in gear 3, a speed of 117 gives g = 2 but is above 120
      // - 5, so gear 3 stays until 115.
      if (g >= gearPosition)
        gearPosition = g;
      else if (speed.now <= t[g] - downGearSpeedGap)
        gearPosition = g;
    }
  }
  if (gearPosition != v.m_gearPosition) {
    v.m_DiffGearPosition = gearPosition - v.m_gearPosition;
    clutch = 1;
    v.m_clutch = true;
    // This holds for one call only, so GearAudioProcess has to run before the next GearProcess to
    // hear the change.
    v.m_changeGear = true;
    v.m_gearPosition = gearPosition;
  }
  if (v.m_clutch) {
    clutch -= dt / CHANGE_GEAR_CLUTCH_TIME;
    if (clutch <= CHANGE_GEAR_CLUTCH_RATIO) {
      clutch = 1;
      v.m_clutch = false;
    }
  }
}

void MotorbikeController::CVTProcess(float dt) {
  v.m_changeGear = false;
  if (!turnOn_) {
    v.m_CVTSpinRatio = 0;
    v.m_CVTSpinReady = true;
    v.m_CVTSpin = false;
    return;
  }
  if (accelerationForce <= 0) {
    v.m_CVTSpinReady = true;
    v.m_CVTSpin = false;
  } else if (v.m_CVTSpinReady) {
    // Each time the drive comes back the belt spins up, most from standstill.
    v.m_CVTSpinReady = false;
    v.m_CVTSpin = true;
    // The ratio is 1 at standstill and 0 at top speed, so at a quarter of it the belt gets 0.75 of
    // the spin times and strength. Above top speed it turns negative, and the spin ends in this
    // same call.
    v.m_reverseSpeedRatio = v.m_topSpeed > 0 ? 1 - speed.now / v.m_topSpeed : 0;
    v.m_CVTTopSpinTime = CVT_TOP_SPIN_TIME * v.m_reverseSpeedRatio;
    v.m_CVTFadeSpinTime = CVT_FADE_SPIN_TIME * v.m_reverseSpeedRatio;
    v.m_CVTSpinTargetRatio = std::fmin(CVT_SPIN_RATIO * v.m_reverseSpeedRatio, 1.0f);
  }
  float target = 0;
  if (v.m_CVTSpin) {
    v.m_CVTTopSpinTime -= dt;
    if (v.m_CVTTopSpinTime <= 0) {
      v.m_CVTTopSpinTime = 0;
      // The target falls by dt over the fade time, so 0.6 with a fade time of 0.5 is gone after
      // 0.3 seconds. Without a fade time it drops to zero in one step.
      v.m_CVTSpinTargetRatio -= v.m_CVTFadeSpinTime > 0 ? dt / v.m_CVTFadeSpinTime : v.m_CVTSpinTargetRatio;
      if (v.m_CVTSpinTargetRatio <= 0) {
        v.m_CVTSpinTargetRatio = 0;
        v.m_CVTSpin = false;
      }
    }
    target = v.m_CVTSpinTargetRatio;
  } else {
    v.m_CVTSpinTargetRatio = 0;
  }
  v.m_CVTSpinRatio = Mathf::Lerp(v.m_CVTSpinRatio, target, dt / 0.1f);
}

void MotorbikeController::RPMProcess() {
  if (!turnOn_) {
    nowRPMRatio = 0;
    return;
  }
  float r;
  bool limiter = true;
  const std::vector<float>& t = v.m_changeGearSpeeds;
  float top = v.m_topSpeed;
  if (neutralRPMEnable_) {
    r = std::fmax(idleRPMRatio, fuelInjection);
  } else if (CVT) {
    if (speed.now < 0) {
      r = idleRPMRatio;
    } else {
      float b = fuelInjection * v.m_CVTSpinRatio;
      v.m_CVTSpinFuelInjectionRatio = b;
      // The share b pulls toward full revs and the rest follows the speed. With idle 0.2, an
      // idleRPMRatioElse of 0.8 and b = 0.5 at half the top speed this gives 0.2 + 0.4 + 0.2 =
      // 0.8.
      r = idleRPMRatio + b * idleRPMRatioElse + (1 - b) * idleRPMRatioElse * (top > 0 ? speed.now / top : 0);
    }
  } else if (speed.now <= 0 || t.empty()) {
    r = idleRPMRatio;
    limiter = false;
  } else {
    int g = gearPosition;
    int count = static_cast<int>(t.size());
    bool last = g >= count;
    if (g <= 1) {
      v.m_beforeChangeGearSpeed = 0;
      v.m_checkChangeGearSpeed = count > 1 ? t[1] : top;
      r = idleRPMRatio + (v.m_checkChangeGearSpeed > 0 ? speed.now / v.m_checkChangeGearSpeed : 0) * idleRPMRatioElse;
      // A bike with one gear rides it to the limiter.
      limiter = last;
    } else {
      // A higher gear spans from its own threshold to the next one, or to top speed in the last
      // gear. In gear 2 between 60 and 120, a speed of 90 is halfway.
      v.m_beforeChangeGearSpeed = t[std::min(g - 1, count - 1)];
      v.m_checkChangeGearSpeed = last ? top : t[g];
      float range = v.m_checkChangeGearSpeed - v.m_beforeChangeGearSpeed;
      r = begin2ToNGearRPMRatio +
          (range > 0 ? (speed.now - v.m_beforeChangeGearSpeed) / range : 0) * begin2ToNGearRPMRatioElse;
      limiter = last;
    }
  }
  if (!limiter) {
    nowRPMRatio = r;
  } else if (r >= 1) {
    // At the limiter the revs hop between full and just over, frame by frame.
    if (v.m_overRPM) {
      v.m_overRPM = false;
      nowRPMRatio = 1;
    } else {
      v.m_overRPM = true;
      nowRPMRatio = OVER_RPM_RATIO;
    }
  } else {
    v.m_overRPM = false;
    nowRPMRatio = r;
  }
}

void MotorbikeController::GearAudioProcess() {
  // A bike whose engine is off changes gear without a sound or a flame.
  if (!v.m_changeGear || !turnOn_) return;
  engine::Transform* ear = listenerPoint();
  if (v.m_DiffGearPosition < 0)
    gearDownAudio.Play(ear, 1);
  else if (v.m_gearUpRandomCheck.Check())
    gearUpAudio.Play(ear, 1);
  MotorbikeModel* m = model.get();
  if (v.bf_activateRandomCheck.Check() && m && !m->backfires.empty()) {
    backfireAudio.Play(ear, 1);
    for (auto& flame : m->backfires)
      if (flame) flame->set_active(true);
  }
}

void MotorbikeController::EngineAudioProcess(float dt) {
  float step = dt / ENGINE_AUDIO_RATIO_FADE_TIME;
  v.m_engineAudioRatio = Mathf::MoveTowards(v.m_engineAudioRatio, wheelOnGround != 0 ? 1.0f : 0.0f, step);
  float k = v.m_engineAudioRatio;
  // The pitch is worked out even with the engine off, because MufflerProcess also reads it. The
  // factor k blends the ground mix into the air mix, so take-off and landing cause no jump.
  v.m_engineAudioPitch = k * (ENGINE_AUDIO_PITCH_RATIO_BY_RPM_ON_GROUND * nowRPMRatio +
                              ENGINE_AUDIO_PITCH_RATIO_BY_FUEL_INJECTION_ON_GROUND * fuelInjection) +
                         (1 - k) * (ENGINE_AUDIO_PITCH_RATIO_BY_FUEL_INJECTION_ON_FLY * fuelInjection +
                                    ENGINE_AUDIO_PITCH_RATIO_BY_RPM_ON_FLY * nowRPMRatio);
  if (!turnOn_) {
    // A stopped engine is silent; the loops keep running at volume 0.
    engineAudio1.SetVolume(0);
    engineAudio2.SetVolume(0);
    return;
  }
  float first = engineCrossAudioVolumeGraph.Evaluate(v.m_engineAudioPitch);
  engineAudio1.SetVolume(first);
  engineAudio2.SetVolume(engineAudioMasterVolume * (1 - first));
  engineAudio2.SetPitch(enginePitchGraph.Evaluate(v.m_engineAudioPitch));
}

void MotorbikeController::WindAudioProcess() {
  if (!user) return;
  if (speed.now <= 0) {
    windAudio.SetVolume(0);
    windAudio.SetPitch(0);
    return;
  }
  windAudio.SetVolume(speed.now / WIND_AUDIO_VOLUME_VALUE);
  windAudio.SetPitch(speed.now / WIND_AUDIO_PITCH_VALUE);
}

void MotorbikeController::MufflerProcess(float dt) {
  MotorbikeModel* m = model.get();
  if (!m || !m->muffler) return;
  v.mf_pingPongRange = MUFFLER_WAVE_BASE_AMPLITUDE + MUFFLER_WAVE_AMPLITUDE_BY_RPM * v.m_engineAudioPitch;
  v.mf_pingPongFrequency = (v.m_engineAudioPitch * MUFFLER_WAVE_FREQUENCY + MUFFLER_WAVE_BASE_FREQUENCY) * dt;
  v.mf_xPingPong.set_range(v.mf_pingPongRange);
  v.mf_yPingPong.set_range(v.mf_pingPongRange * MUFFLER_WAVE_AMPLITUDE_X_TO_Y_RATIO);
  v.mf_v = {v.mf_xPingPong.Update(v.mf_pingPongFrequency), v.mf_yPingPong.Update(v.mf_pingPongFrequency), 0};
  m->muffler->set_localEulerAngles(v.mf_v);
}

engine::Routine MotorbikeController::NeutralRPMTurnOffProcess() {
  if (!turnOn_ || nowRPMRatio <= idleRPMRatio) {
    neutralRPMEnable_ = false;
    co_return;
  }
  // The cap matters at the limiter, where nowRPMRatio hops between 1 and OVER_RPM_RATIO: from a
  // higher start value, the hop back to 1 would look like falling revs and end the fade.
  v.nrpmto_beginRPMRatio = std::fmin(nowRPMRatio, 1.0f);
  v.nrpmto_timeCount.checkTime = v.nrpmto_beginRPMRatio * NEUTRAL_RPM_TURN_OFF_TIRE_SLIP_MAX_TIME;
  v.nrpmto_timeCount.Reset(false);
  for (;;) {
    if (!turnOn_ || nowRPMRatio < v.nrpmto_beginRPMRatio) break;
    CTime* clock = CTime::instance();
    float step = clock ? clock->storedDeltaTime() : 0;
    // The timer reports once its interval is over; its elapsed time is the share.
    v.nrpmto_timeCount.elapsedTime += step;
    if (v.nrpmto_timeCount.elapsedTime >= v.nrpmto_timeCount.checkTime) break;
    float share = v.nrpmto_timeCount.checkTime > 0 ? v.nrpmto_timeCount.elapsedTime / v.nrpmto_timeCount.checkTime : 1;
    // The slip follows the graph only while a wheel touches; in the air it is zero, but the timer
    // runs on.
    tireSlip = wheelOnGround != 0 ? env_->motorbike.neutralRPMTurnOffFadeGraph.Evaluate(share) : 0;
    co_await engine::NextFrame();
  }
  neutralRPMEnable_ = false;
  tireSlip = 0;
}
