/*
 * Animates a rider in the showroom and in a race, passes the throttle and brake lever on to the
 * bike, and swaps the rider for a ragdoll in a crash. InitializeShow and InitializePlay choose the
 * mode and restart the coroutines. In a race PlayProcess runs the start clip and then launches
 * routines that each write their own part of the bone offset angles. LateUpdate gathers those
 * angles and mixes the pose, less often when the rider looks small on screen. The motion cache is
 * static and shared by the riders.
 */
#include "riding/RiderController.h"

#include <cmath>

#include "app/DataContains.h"
#include "app/GameController.h"
#include "app/GameEnvironment.h"
#include "app/MotorbikeData.h"
#include "app/RiderData.h"
#include "core/AudioController.h"
#include "core/AudioController_T.h"
#include "core/CTime.h"
#include "core/RandomBox.h"
#include "core/TimeLoop.h"
#include "core/TransformHelper.h"
#include "core/Vector3Tool.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "race/UI_InGame_Main.h"
#include "riding/BipDatas.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/Ragdoll.h"
#include "riding/RiderModel.h"

REGISTER_COMPONENT(RiderController);

using engine::Quaternion;
using engine::Vector3;

namespace {

// The asset the motion cache points into; the cache is good while it lives.
engine::Ref<BipDatas> motionSource;

// Registers the hook during static initialization; the constant exists to make the lambda run. The
// cached motions point into the asset, so a reset must drop them together with their source.
const bool registered = [] {
  engine::AddResetHook([] {
    motionSource = nullptr;
    RiderController::_motionCacheFilled = false;
    RiderController::_hangOffLeftLegDownMotion = RiderController::_hangOffRightLegDownMotion = nullptr;
    RiderController::_hangOffLeftMotion = RiderController::_hangOffRightMotion = nullptr;
    RiderController::_reverseMotion = nullptr;
    RiderController::poseUnseen = false;
  });
  return true;
}();

// The step of the game clock, which the race motions follow so that they slow and stop with it.
// Without a clock it is 0, and fades that use it stand still.
float GameStep() {
  CTime* clock = CTime::instance();
  return clock ? clock->deltaTime() : 0;
}

// The engine's own frame step, used by the showroom, whose motion does not depend on a race clock.
float EngineStep() { return engine::Time::deltaTime(); }

// Each component moved toward the target by at most maxDelta.
Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxDelta) {
  // The components arrive separately: from zero to (30, 0, 10) in steps of 2, z is there after 5
  // steps and x after 15.
  return {engine::Mathf::MoveTowards(from.x, to.x, maxDelta), engine::Mathf::MoveTowards(from.y, to.y, maxDelta),
          engine::Mathf::MoveTowards(from.z, to.z, maxDelta)};
}

// The limit is on the squared length, so points closer than 0.00001 count as equal.
bool Reached(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }

// The environment is looked up on each call, so a change of the current one takes effect at once.
// The defaults stand in while there is none.
const GameEnvironment::Rider& RiderEnvironment() {
  static const GameEnvironment defaults;
  const GameEnvironment* env = GameEnvironment::Current();
  return env ? env->rider : defaults.rider;
}

}  // namespace

// ------------------------------------------------------------ axes

float RiderController::handleTarget() const {
  MotorbikeController* m = _motorbike.get();
  return m ? m->handle.target : 0;
}

// The handle state lives on the bike. Without one the write is dropped, and the two getters answer
// 0.
void RiderController::set_handleTarget(float value) {
  if (MotorbikeController* m = _motorbike.get()) m->handle.target = value;
}

float RiderController::handle() const {
  MotorbikeController* m = _motorbike.get();
  return m ? m->handle.now : 0;
}

// ------------------------------------------------------------ set-up

void RiderController::Awake() { InitializeAwake(); }

// The play clone hangs under the bike and the ragdoll is created without a parent, so neither
// would go away along with this object's children.
void RiderController::OnDestroy() {
  if (RiderModel* m = model.get()) engine::Destroy(m->gameObject());
  if (Ragdoll* r = _ragdoll.get()) engine::Destroy(r->gameObject());
}

// Returns a pointer into the asset, or null after logging an error. It reads motionSource, which
// must therefore be set before the first call.
const BipManager::BipMotion* RiderController::CachedMotion(const std::string& name) {
  const BipManager::BipMotion* m = motionSource ? motionSource->GetMotion(name) : nullptr;
  if (!m) engine::Debug::LogError("RiderController: the motion data has no motion \"" + name + "\"");
  return m;
}

void RiderController::InitializeAwake() {
  // The flag alone is not enough: if the asset has been destroyed since, motionSource is null and
  // the pointers have to be fetched again.
  if (_motionCacheFilled && motionSource) return;
  GameController* game = GameController::Instance();
  BipDatas* datas = game && game->dataContains ? game->dataContains->bipDatas.get() : nullptr;
  if (!datas) datas = BipDatas::LoadAsset(BipDatas::ASSET_PATH);
  motionSource = datas;
  _motionCacheFilled = true;
  _hangOffLeftLegDownMotion = CachedMotion(HANG_OFF_LEFT_LEG_DOWN);
  _hangOffRightLegDownMotion = CachedMotion(HANG_OFF_RIGHT_LEG_DOWN);
  _hangOffLeftMotion = CachedMotion(HANG_OFF_LEFT);
  _hangOffRightMotion = CachedMotion(HANG_OFF_RIGHT);
  _reverseMotion = CachedMotion(REVERSE_MOTION);
  // Two motions mixed frame by frame must match frame for frame: a pair
  // that does not is refused whole.
  auto pair = [](const BipManager::BipMotion*& legDown, const BipManager::BipMotion*& riding) {
    if (legDown && riding && legDown->frameCount() != riding->frameCount()) {
      engine::Debug::LogError("RiderController: motions \"" + legDown->name + "\" (" +
                              std::to_string(legDown->frameCount()) + " frames) and \"" + riding->name + "\" (" +
                              std::to_string(riding->frameCount()) + " frames) differ in length; neither is used");
      legDown = riding = nullptr;
    }
  };
  pair(_hangOffLeftLegDownMotion, _hangOffLeftMotion);
  pair(_hangOffRightLegDownMotion, _hangOffRightMotion);
}

bool RiderController::IsScooter() const {
  MotorbikeController* m = _motorbike.get();
  return m && m->data && m->data->type == MotorbikeData::MotorbikeType::Scooter;
}

// Scooters start with base idle 5, other bikes with 1.
std::string RiderController::FirstBaseIdle() const {
  return IDLE_BASE_ANIMATION + std::to_string(IsScooter() ? 5 : 1);
}

// Moves the body of the showroom model, not that of the race clone. Does nothing when the bike,
// its model or the body is absent.
void RiderController::ApplySeatOffsets(MotorbikeController* motorbike) {
  MotorbikeModel* shown = motorbike ? motorbike->modelOriginal.get() : nullptr;
  if (TransformHelper* body = shown ? shown->body.get() : nullptr) {
    body->PositionFixed(_motorbikeSeatSuspensionPositionOffset);
    body->RotateFixed(_motorbikeSeatSuspensionRotationOffset);
  }
}

void RiderController::InitializeShow(MotorbikeController* motorbike, ShowType showType) {
  // 1.
  _motorbike = motorbike;
  // Keeps LateUpdate from posing; in the showroom the animation clips move the bones.
  play = false;
  _motorbikeSeatSuspensionPositionOffset = MotorbikeController::SEAT_SUSPENSION_POSITION_OFFSET;
  _motorbikeSeatSuspensionRotationOffset = MotorbikeController::SEAT_SUSPENSION_ROTATION_OFFSET;
  ApplySeatOffsets(motorbike);
  // 2.
  if (RiderModel* old = model.get()) engine::DestroyImmediate(old->gameObject());
  model = nullptr;
  // It pointed into the model just destroyed, so the two are cleared together.
  _bip = nullptr;
  MotorbikeModel* shown = motorbike ? motorbike->modelOriginal.get() : nullptr;
  if (shown && shown->riderPosition) {
    transform()->set_position(shown->riderPosition->position());
    transform()->set_rotation(shown->riderPosition->rotation());
  }
  if (RiderModel* original = modelOriginal.get()) {
    // InitializePlay hides the original while its clone rides, so it has to be shown again here.
    original->gameObject()->SetActive(true);
    _animation = original->subRoot ? original->subRoot->gameObject()->GetComponent<engine::Animation>() : nullptr;
  }
  // 3.
  StopAllCoroutines();
  // Both are endless loops in the full show, which is why older ones are stopped first: two sets
  // would fight over the same animation and seat offsets.
  StartCoroutine(ShowProcess(showType));
  StartCoroutine(ShowMotorbikeProcess(showType));
}

// Moves the rider to another bike without restarting the showroom routines. The seat offsets keep
// their current values, so a rise or sag in progress carries on with the new bike.
void RiderController::InitializeMotorbikeShow(MotorbikeController* motorbike) {
  _motorbike = motorbike;
  MotorbikeModel* shown = motorbike ? motorbike->modelOriginal.get() : nullptr;
  if (shown && shown->riderPosition) {
    transform()->set_position(shown->riderPosition->position());
    transform()->set_rotation(shown->riderPosition->rotation());
  }
  ApplySeatOffsets(motorbike);
}

void RiderController::InitializePlay(MotorbikeController* motorbike) {
  // 1.
  _motorbike = motorbike;
  play = true;
  if (motorbike) motorbike->set_turnOn(true);
  // The lever reaches the bike through CommonProcess only after this has been switched on.
  accelerationBrakeHandleEnable = false;
  _acceleratorBrake.Reset();
  _gearPosition.Reset();
  _canReverse = false;
  _reverse = false;

  // 2. The play clone on the race bike's rider mark.
  if (RiderModel* old = model.get()) engine::DestroyImmediate(old->gameObject());
  model = nullptr;
  _bip = nullptr;
  RiderModel* original = modelOriginal.get();
  MotorbikeModel* race = motorbike ? motorbike->model.get() : nullptr;
  if (!original || !race || !race->riderPosition) {
    engine::Debug::LogError("RiderController \"" + gameObject()->name() +
                            "\": no rider model or no rider mark on the bike; it cannot ride");
    // With play off LateUpdate leaves the rider alone. The offset pointers set further down must
    // not be used without a model.
    play = false;
    return;
  }
  // Hidden before it is copied, so the clone starts inactive too and is switched on once it hangs
  // in its place on the bike.
  original->gameObject()->SetActive(false);
  engine::GameObject* clone = engine::Instantiate(original->gameObject());
  RiderModel* m = clone->GetComponent<RiderModel>();
  clone->set_name("<Model> " + gameObject()->name());
  engine::Transform* mark = race->riderPosition.get();
  engine::Transform* root = m->root ? m->root.get() : clone->transform();
  root->SetParent(mark->parent(), false);
  // The mark's local place is copied under the same parent, so the rider sits exactly where the
  // mark was and moves with the bike from then on.
  root->set_localPosition(mark->localPosition());
  root->set_localRotation(mark->localRotation());
  clone->SetActive(true);
  // Removed last, since its parent and place were needed above. The mark is used up: another call
  // for the same race model finds none and ends in the error branch.
  engine::DestroyImmediate(mark->gameObject());
  model = m;

  // 3.
  _animation = m->subRoot ? m->subRoot->gameObject()->GetComponent<engine::Animation>() : nullptr;
  _bip = &m->bip;
  _animationPlaying = false;
  _customBipMix = false;
  BipManager::BipFrame& o = _bip->offsetMotion;
  // Hands out pointers into the clone's own offset motion. WriteOffsets writes through them, so
  // they are good just as long as this model lives.
  auto bone = [&](int i) { return &o.bipDatas[static_cast<size_t>(i)]; };
  // A skeleton with too few bones gives null here, and Pose then leaves that hand where the mix
  // put it.
  auto hand = [&](int i) -> engine::Transform* {
    return i < static_cast<int>(_bip->bips.size()) ? _bip->bips[static_cast<size_t>(i)].get() : nullptr;
  };
  _BIP_L_HAND = hand(BipManager::BIP_L_HAND);
  _BIP_R_HAND = hand(BipManager::BIP_R_HAND);
  _offset_BIP_L_THIGH = bone(BipManager::BIP_L_THIGH);
  _offset_BIP_L_CALF = bone(BipManager::BIP_L_CALF);
  _offset_BIP_L_FOOT = bone(BipManager::BIP_L_FOOT);
  _offset_BIP_R_THIGH = bone(BipManager::BIP_R_THIGH);
  _offset_BIP_R_CALF = bone(BipManager::BIP_R_CALF);
  _offset_BIP_R_FOOT = bone(BipManager::BIP_R_FOOT);
  _offset_BIP_SPINE1 = bone(BipManager::BIP_SPINE1);
  _offset_BIP_SPINE2 = bone(BipManager::BIP_SPINE2);
  _offset_BIP_HEAD = bone(BipManager::BIP_HEAD);
  _offset_BIP_L_UPPERARM = bone(BipManager::BIP_L_UPPERARM);
  _offset_BIP_L_FOREARM = bone(BipManager::BIP_L_FOREARM);
  _offset_BIP_R_UPPERARM = bone(BipManager::BIP_R_UPPERARM);
  _offset_BIP_R_FOREARM = bone(BipManager::BIP_R_FOREARM);
  _offset_BIP_L_FINGER1 = bone(BipManager::BIP_L_FINGER1);
  _offset_BIP_L_FINGER11 = bone(BipManager::BIP_L_FINGER11);
  _offset_BIP_R_FINGER1 = bone(BipManager::BIP_R_FINGER1);
  _offset_BIP_R_FINGER11 = bone(BipManager::BIP_R_FINGER11);

  // 4.
  const MotorbikeController::RiderPosition& rp = motorbike->riderPosition;
  _offset_BIP_L_THIGH_eulerAngles = rp.BIP_L_THIGH;
  _offset_BIP_L_CALF_eulerAngles = rp.BIP_L_CALF;
  _offset_BIP_L_FOOT_eulerAngles = Vector3::zero();
  // The right leg's angles have two parts that WriteOffsets adds up: ForwardProcess owns the first
  // and KestryHangOffMotionProcess the second. The first begins at the stop values, as the bike is
  // standing.
  _offset_BIP_R_THIGH_eulerAngles = {rp.BIP_STOP_R_THIGH, Vector3::zero()};
  _offset_BIP_R_CALF_eulerAngles = {rp.BIP_STOP_R_CALF, Vector3::zero()};
  _offset_BIP_R_FOOT_eulerAngles = Vector3::zero();
  _offset_BIP_SPINE1_eulerAngles = rp.BIP_SPINE1;
  _offset_BIP_SPINE2_eulerAngles = rp.BIP_SPINE2;
  _offset_BIP_HEAD_eulerAngles = {Vector3::zero(), Vector3::zero()};
  _offset_BIP_L_FINGER1_eulerAngles = _offset_BIP_L_FINGER11_eulerAngles = Vector3::zero();
  _offset_BIP_R_FINGER1_eulerAngles = _offset_BIP_R_FINGER11_eulerAngles = Vector3::zero();
  _offset_BIP_R_HAND_position = _offset_BIP_R_HAND_eulerAngles = Vector3::zero();
  // No routine in this class changes the arms, so they are written once here and left out of
  // WriteOffsets.
  _offset_BIP_L_UPPERARM->set_eulerAngles(rp.BIP_L_UPPERARM);
  _offset_BIP_L_FOREARM->set_eulerAngles(rp.BIP_L_FOREARM);
  _offset_BIP_R_UPPERARM->set_eulerAngles(rp.BIP_R_UPPERARM);
  _offset_BIP_R_FOREARM->set_eulerAngles(rp.BIP_R_FOREARM);

  // 5.
  StopAllCoroutines();
  StartCoroutine(PlayProcess());
}

// ------------------------------------------------------------ showroom

engine::Routine RiderController::ShowProcess(ShowType showType) {
  engine::Animation* anim = _animation.get();
  if (!anim) co_return;
  anim->Stop();
  if (showType == ShowType::None) co_return;
  anim->Play(FirstBaseIdle());
  if (showType == ShowType::IdleOnly) co_return;
  IDLE_ANIMATION_RANDOM_CHECK.Reset();
  co_await engine::Seconds(engine::Random::Range(IDLE_ANIMATION_PLAY_MIN_TIME, IDLE_ANIMATION_PLAY_MAX_TIME));
  bool scooter = IsScooter();
  bool sport = _motorbike && _motorbike->data && _motorbike->data->type == MotorbikeData::MotorbikeType::Sport;
  for (;;) {
    anim = _animation.get();
    if (!anim) co_return;
    // 2. A base idle.
    int a = engine::Random::Range(0, IDLE_BASE_ANIMATION_SIZE);
    int baseIndex = a + 1;
    // Base idle 5 is kept for scooters; another bike that draws it gets 4.
    if (!scooter && baseIndex == 5) baseIndex = 4;
    std::string base = IDLE_BASE_ANIMATION + std::to_string(baseIndex);
    // 3. Perhaps a few idles first.
    if (IDLE_ANIMATION_RANDOM_CHECK.Check()) {
      int count = engine::Random::Range(0, IDLE_ANIMATION_PLAY_MIX_COUNT) + 1;
      std::string last = base;
      for (int k = 0; k < count; ++k) {
        std::string clip;
        // Draws again while the clip equals the one before it. The comparison comes after the
        // replacements below, so two draws that end in the same clip are caught as well.
        do {
          int b = engine::Random::Range(0, IDLE_ANIMATION_SIZE);
          int idle = b + 1;
          // Replaces idles by bike type: scooters get 3 for 2 and 5 for 6, sport bikes 3 for 2. A
          // scooter therefore does not get idle 6, the clip ShowMotorbikeProcess waits for.
          if (scooter && b == 1) idle = 3;
          if (scooter && b == 5) idle = 5;
          if (sport && idle == 2) idle = 3;
          clip = IDLE_ANIMATION + std::to_string(idle);
        } while (clip == last);
        // The first clip fades in at once and the others line up behind it; fading each in
        // directly would cut off the one before.
        if (k == 0)
          anim->CrossFade(clip);
        else
          anim->CrossFadeQueued(clip);
        last = clip;
      }
      // Queued last, so the base idle playing again is the sign that the extra clips are over.
      anim->CrossFadeQueued(base);
    } else {
      anim->CrossFade(base);
    }
    // 4. Once the base idle plays again, a pause.
    co_await engine::Seconds(1);
    while (!(_animation && _animation->IsPlaying(base))) co_await engine::Seconds(1);
    co_await engine::Seconds(engine::Random::Range(IDLE_ANIMATION_PLAY_MIN_TIME, IDLE_ANIMATION_PLAY_MAX_TIME));
  }
}

// Moves the seat of the showroom bike in time with idle 6: it rises as the rider stands up, holds,
// and sags when he sits down again. The loop then waits for the clip to end, or one playing would
// set off a second rise.
engine::Routine RiderController::ShowMotorbikeProcess(ShowType showType) {
  if (showType != ShowType::All) co_return;
  const std::string idle6 = IDLE_ANIMATION + "6";
  for (;;) {
    while (!(_animation && _animation->IsPlaying(idle6))) co_await engine::NextFrame();
    co_await engine::Seconds(0.1f);
    // The rider stands up: the body rises.
    while (!(Reached(_motorbikeSeatSuspensionPositionOffset, Vector3::zero()) &&
             Reached(_motorbikeSeatSuspensionRotationOffset, Vector3::zero()))) {
      // One step serves position and rotation alike, at 0.2 units a second for each component. An
      // offset of 0.05 is gone after a quarter of a second.
      float step = 0.2f * EngineStep();
      _motorbikeSeatSuspensionPositionOffset = MoveTowards(_motorbikeSeatSuspensionPositionOffset, Vector3::zero(), step);
      _motorbikeSeatSuspensionRotationOffset = MoveTowards(_motorbikeSeatSuspensionRotationOffset, Vector3::zero(), step);
      ApplySeatOffsets(_motorbike.get());
      co_await engine::NextFrame();
    }
    co_await engine::Seconds(4.9f);
    // The same values InitializeShow starts from, so the seat returns to where it was before the
    // rise.
    const Vector3 sagPosition = MotorbikeController::SEAT_SUSPENSION_POSITION_OFFSET;
    const Vector3 sagRotation = MotorbikeController::SEAT_SUSPENSION_ROTATION_OFFSET;
    while (!(Reached(_motorbikeSeatSuspensionPositionOffset, sagPosition) &&
             Reached(_motorbikeSeatSuspensionRotationOffset, sagRotation))) {
      float step = 0.2f * EngineStep();
      _motorbikeSeatSuspensionPositionOffset = MoveTowards(_motorbikeSeatSuspensionPositionOffset, sagPosition, step);
      _motorbikeSeatSuspensionRotationOffset = MoveTowards(_motorbikeSeatSuspensionRotationOffset, sagRotation, step);
      ApplySeatOffsets(_motorbike.get());
      co_await engine::NextFrame();
    }
    while (_animation && _animation->IsPlaying(idle6)) co_await engine::NextFrame();
  }
}

// ------------------------------------------------------------ race start

engine::Routine RiderController::PlayProcess() {
  // 1.
  if (engine::Animation* anim = _animation.get()) anim->Play(START_ANIMATION);
  // Tells Pose to add the offsets to the clip instead of mixing a base motion, and PoseInterval to
  // pose a visible rider on each frame.
  _animationPlaying = true;
  co_await engine::Seconds(START_AUDIO_PRE_DELAY);
  // 2.
  MotorbikeController* bike = _motorbike.get();
  if (bike && !IsScooter()) {
    if (AudioController* sound = AudioController::instance())
      sound->Play(START_AUDIO_ID, bike->model ? bike->model->audioListener.get() : nullptr);
    if (AudioController_T* layer = AudioController_T::Instance()) layer->PlayerSfx(layer->engineStartClip.get());
  }
  // 3.
  while (_animation && _animation->isPlaying()) co_await engine::NextFrame();
  // 4.
  _animationPlaying = false;
  if (Bip()) {
    // The bike stands, so the rider begins with the right leg down. A full share of 1 takes him
    // there at once, not gradually.
    Bip()->set_baseMotion(_hangOffRightLegDownMotion);
    Bip()->MixMotion(1);
  }
  // 5.
  StartCoroutine(CommonProcess());
  StartCoroutine(ForwardProcess());
  StartCoroutine(BackwardProcess());
  StartCoroutine(BreathMotionProcess());
  StartCoroutine(LookMotionProcess());
  StartCoroutine(GearChangeMotionProcess());
  StartCoroutine(KestryHangOffMotionProcess());
}

// ------------------------------------------------------------ throttle

void RiderController::AcceleratorBrakeControlProcess() {
  MotorbikeController* bike = _motorbike.get();
  if (!bike || !_acceleratorBrake.isChanged()) return;
  // Judged at the moment of the change, with the value the lever had before it: 0 to -1 at rest
  // allows reverse, 0.5 to -1 does not.
  _canReverse = _acceleratorBrake.before == 0 && bike->accelerationBrakeHandleEnable && bike->speed.now == 0;
  float a = _acceleratorBrake.now();
  if (a >= 0) {
    // While the start gate is closed a negative lever brakes even at standstill, so reverse cannot
    // begin there.
    bike->set_accelerator(a);
  } else if (bike->speed.now > 0 || !bike->accelerationBrakeHandleEnable) {
    bike->set_brake(-a);
  } else if (_canReverse) {
    _reverse = true;
  }
}

// Waits for _reverse, which the lever handling sets, then fades into the reverse motion, plays the
// reverse clip while the lever stays negative, and finally hands the pose back.
engine::Routine RiderController::BackwardProcess() {
  for (;;) {
    // 1.
    while (!_reverse) co_await engine::NextFrame();
    // 2.
    if (MotorbikeController* bike = _motorbike.get()) bike->set_reverse(true);
    if (Bip()) {
      // The captured pose is where the fade starts, so it is taken before the base motion changes.
      Bip()->MotionCapture(0);
      Bip()->set_baseMotion(_reverseMotion);
      Bip()->set_baseMotionFrameRatio(0);
      Bip()->base1ToBase2CrossFadeRatio = 0;
    }
    // Pose must not mix for as long as this routine mixes by its own ratio, or the two would both
    // move the bones.
    _customBipMix = true;
    // 3.
    float t = 0;
    while (t < 1) {
      // Counts in shares of the fade time on the game clock, so a paused game holds the fade. The
      // step that reaches 1 does not wait, and the clip starts in the same frame.
      t += GameStep() / REVERSE_ANIMATION_CROSS_FADE_TIME;
      if (Bip()) Bip()->MixMotion(Bip()->capturedMotion, 0, t);
      if (t < 1) co_await engine::NextFrame();
    }
    // 4.
    if (engine::Animation* anim = _animation.get()) anim->CrossFade(REVERSE_ANIMATION);
    // From here Pose works on top of the clip, so the routine's own mixing is over.
    _animationPlaying = true;
    _customBipMix = false;
    // 5.
    while (acceleratorBrake() < 0) co_await engine::NextFrame();
    // 6.
    if (engine::Animation* anim = _animation.get()) anim->Stop();
    _animationPlaying = false;
    if (MotorbikeController* bike = _motorbike.get()) bike->set_reverse(false);
    // Lets CommonProcess choose the base motion again and ForwardProcess move the leg and fingers.
    _reverse = false;
    co_await engine::NextFrame();
  }
}

// ------------------------------------------------------------ motion routines

engine::Routine RiderController::CommonProcess() {
  for (;;) {
    MotorbikeController* bike = _motorbike.get();
    if (bike) {
      if (accelerationBrakeHandleEnable) AcceleratorBrakeControlProcess();
      // In reverse the base motion belongs to BackwardProcess.
      if (!_reverse && Bip()) {
        float h = bike->handle.now;
        // The sign chooses the side and the size chooses the place in the motion: -0.4 takes the
        // left pair at a frame ratio of 0.4. Both motions of a pair have equal length, so one
        // ratio suits both.
        if (h < 0) {
          Bip()->base1Motion = _hangOffLeftLegDownMotion;
          Bip()->base2Motion = _hangOffLeftMotion;
          Bip()->set_baseMotionFrameRatio(-h);
        } else {
          Bip()->base1Motion = _hangOffRightLegDownMotion;
          Bip()->base2Motion = _hangOffRightMotion;
          Bip()->set_baseMotionFrameRatio(h);
        }
      }
      Vector3 head = LEAN_HEAD_ROTATION * bike->lean.nowRatio;
      // Nods the head the same way on either side; x and y still follow the sign of the lean.
      head.z = std::fabs(head.z);
      _offset_BIP_HEAD_eulerAngles[0] = head;
    }
    co_await engine::NextFrame();
  }
}

// Sets the right leg from the speed, and the right hand, fingers and foot from the lever. In
// reverse just the hand is put back to rest and the other values stay.
engine::Routine RiderController::ForwardProcess() {
  for (;;) {
    MotorbikeController* bike = _motorbike.get();
    if (bike && _reverse) {
      _offset_BIP_R_HAND_eulerAngles.z = 0;
      _offset_BIP_R_HAND_position = Vector3::zero();
    } else if (bike) {
      // Cleared on each pass, so that nothing of the brake remains when the lever goes over to
      // throttle, or the other way round.
      _offset_BIP_R_HAND_eulerAngles.z = 0;
      _offset_BIP_R_FOOT_eulerAngles.z = 0;
      _offset_BIP_R_FINGER1_eulerAngles.z = 0;
      _offset_BIP_R_FINGER11_eulerAngles.z = 0;
      _offset_BIP_R_HAND_position = Vector3::zero();
      float speed = bike->speed.now;
      // 0 at standstill and 1 from LEG_DOWN_SPEED on. It fades from the leg-down motion to the
      // riding one, and moves the thigh and calf by the same share.
      float blend = engine::Mathf::Clamp01(speed / LEG_DOWN_SPEED);
      if (Bip()) Bip()->base1ToBase2CrossFadeRatio = blend;
      const MotorbikeController::RiderPosition& rp = bike->riderPosition;
      _offset_BIP_R_THIGH_eulerAngles[0] = Vector3Tool::Lerp(rp.BIP_STOP_R_THIGH, rp.BIP_R_THIGH, blend);
      _offset_BIP_R_CALF_eulerAngles[0] = Vector3Tool::Lerp(rp.BIP_STOP_R_CALF, rp.BIP_R_CALF, blend);
      float a = acceleratorBrake();
      if (a >= 0) {
        // Half throttle turns the hand by 15 degrees and moves it half of the way.
        _offset_BIP_R_HAND_eulerAngles.z = 30 * a;
        _offset_BIP_R_HAND_position = RIGHT_HAND_ACCELERATOR_POSITION * a;
      } else {
        _offset_BIP_R_FINGER1_eulerAngles.z = 30;
        // Here a is negative: the outer finger joint goes from 54 degrees at a light touch to 24
        // at full brake.
        _offset_BIP_R_FINGER11_eulerAngles.z = 54 + 30 * a;
        // The foot presses only once the leg is up from the ground; full brake turns it by 15
        // degrees.
        if (speed >= LEG_DOWN_SPEED) _offset_BIP_R_FOOT_eulerAngles.z = -15 * a;
      }
    }
    co_await engine::NextFrame();
  }
}

// Samples the breath curve ten times a second, moving its phase by the 0.1 s it waits.
engine::Routine RiderController::BreathMotionProcess() {
  TimeLoop phase(3);
  for (;;) {
    float t = phase.Update(0.1f);
    float b = RiderEnvironment().breathGraph.Evaluate(t);
    if (MotorbikeController* bike = _motorbike.get()) {
      const MotorbikeController::RiderPosition& rp = bike->riderPosition;
      // The two spine bones bend by opposite amounts, so the second counters the first and the
      // upper body is not tipped as a whole.
      _offset_BIP_SPINE1_eulerAngles = {rp.BIP_SPINE1.x, rp.BIP_SPINE1.y, rp.BIP_SPINE1.z + b};
      _offset_BIP_SPINE2_eulerAngles = {rp.BIP_SPINE2.x, rp.BIP_SPINE2.y, rp.BIP_SPINE2.z - b};
    }
    co_await engine::Seconds(0.1f);
  }
}

// Now and then turns the head to a random direction and back. It writes the second part of the
// head angles; the lean in the first part is added by WriteOffsets.
engine::Routine RiderController::LookMotionProcess() {
  RandomBox<float> ReadyTimeRandomBox(3, 10, 50);
  RandomBox<float> XRandomBox(-30, 30, 50);
  RandomBox<float> ZRandomBox(-14, 11, 50);
  RandomBox<float> FollowRandomBox(1, 3, 50);
  RandomBox<float> DelayTimeRandomBox(0.01f, 0.05f, 50);
  RandomBox<float> WaitTimeRandomBox(0.1f, 1, 50);
  Vector3 Target, Follow;
  for (;;) {
    // 1.
    co_await engine::Seconds(ReadyTimeRandomBox.random());
    // 2.
    Target = {XRandomBox.random(), 0, ZRandomBox.random()};
    Follow = Vector3::zero();
    int returns = 0;
    for (;;) {
      // 3. Out to the target (or back to the centre).
      while (!Reached(Follow, Target)) {
        // The step is drawn anew each time, which makes the turn uneven. With steps of about 2
        // degrees a turn of 30 takes some 15 of them.
        Follow = MoveTowards(Follow, Target, FollowRandomBox.random());
        _offset_BIP_HEAD_eulerAngles[1] = Follow;
        co_await engine::Seconds(DelayTimeRandomBox.random());
      }
      // 4.
      co_await engine::Seconds(WaitTimeRandomBox.random());
      Target = Vector3::zero();
      // The first round goes out to the target, the second back to the centre; then the head rests
      // until the next look.
      if (++returns >= 2) break;
    }
    Follow = Vector3::zero();
  }
}

// Watches the bike's gear and flicks the left foot and fingers for 0.1 s when it changes. Several
// changes during that pause are seen afterwards as one.
engine::Routine RiderController::GearChangeMotionProcess() {
  for (;;) {
    MotorbikeController* bike = _motorbike.get();
    if (bike) {
      _gearPosition.set_now(bike->gearPosition);
      if (_gearPosition.isChanged()) {
        bool moved = false;
        // Down from 3 to 2 turns the foot by 20, up from 1 to 2 by -20. Going up from 0 to 1 moves
        // nothing.
        if (_gearPosition.now() < _gearPosition.before) {
          _offset_BIP_L_FOOT_eulerAngles.z = 20;
          moved = true;
        } else if (_gearPosition.now() >= 2) {
          _offset_BIP_L_FOOT_eulerAngles.z = -20;
          moved = true;
        }
        if (moved) {
          _offset_BIP_L_FINGER1_eulerAngles.z = 30;
          _offset_BIP_L_FINGER11_eulerAngles.z = 54;
          co_await engine::Seconds(0.1f);
          _offset_BIP_L_FOOT_eulerAngles.z = 0;
          _offset_BIP_L_FINGER1_eulerAngles.z = 0;
          _offset_BIP_L_FINGER11_eulerAngles.z = 0;
        }
      }
    }
    co_await engine::NextFrame();
  }
}

// Lets the rider put out a knee in a fast, steady lean. After a random wait it checks whether the
// lean has held or grown, moves the leg for a random time, and fades back. The left leg takes the
// full angles, the right leg only the extra part.
engine::Routine RiderController::KestryHangOffMotionProcess() {
  RandomBox<float> WaitTime(1, 3, 50);
  RandomBox<float> ActivateTime(1, 5, 50);
  RandomBoxCheck ActivateCheck(2, 0.3f, 50);
  for (;;) {
    MotorbikeController* bike = _motorbike.get();
    if (!bike) {
      co_await engine::NextFrame();
      continue;
    }
    const MotorbikeController::RiderPosition& rp = bike->riderPosition;
    // 1.
    float LeanRatio = bike->lean.nowRatio;
    co_await engine::Seconds(WaitTime.random());
    // Read again because the bike may have gone during the wait.
    bike = _motorbike.get();
    if (!bike) continue;
    // 2.
    auto inRange = [&] {
      return bike->lean.uNowRatio >= KESTRY_HANG_OFF_LEAN_MIN_RATIO &&
             bike->lean.uNowRatio <= KESTRY_HANG_OFF_LEAN_MAX_RATIO;
    };
    // Drawn before the other conditions are looked at, so a draw is used up even when they fail.
    bool check = ActivateCheck.Check();
    // The lean must be at least as deep as before the wait, on the same side: -0.3 to -0.5 will
    // do, -0.3 to -0.2 or to 0.4 will not.
    bool grown = LeanRatio < 0 ? bike->lean.nowRatio <= LeanRatio : bike->lean.nowRatio >= LeanRatio;
    if (!(check && bike->speed.now >= KESTRY_HANG_OFF_MIN_SPEED && grown && inRange())) continue;
    // 3.
    float activeTime = ActivateTime.random(), elapsed = 0;
    float BeginLeanRatio = bike->lean.nowRatio, MaxLeanRatio = bike->lean.nowRatio;
    // 4-5. Active.
    for (;;) {
      bike = _motorbike.get();
      if (!bike) break;
      _deltaTime = GameStep();
      elapsed += _deltaTime;
      float now = bike->lean.nowRatio;
      // Keeps the deepest lean on the side where the motion began. Coming back from it by more
      // than the break range ends the motion, as the bike is straightening up.
      if (BeginLeanRatio >= 0 ? now > MaxLeanRatio : now < MaxLeanRatio) MaxLeanRatio = now;
      if (elapsed >= activeTime || !inRange() || bike->speed.now < KESTRY_HANG_OFF_MIN_SPEED ||
          std::fabs(now - MaxLeanRatio) > KESTRY_HANG_OFF_BREAK_LEAN_RANGE_RATIO)
        break;
      // Full at the smallest lean allowed and less the deeper the bike leans. Values close to full
      // are raised to 1 below, so small changes of lean do not show there.
      float w = 1 - (bike->lean.uNowRatio - KESTRY_HANG_OFF_LEAN_MIN_RATIO) / KESTRY_HANG_OFF_LEAN_RANGE_RATIO;
      if (w >= KESTRY_HANG_OFF_IGNORE_LEAN_RATIO) w = 1;
      if (now < 0) {
        // The left leg has a single angle that replaces the seated one, so the seated value is
        // added here. The right leg's is added later from its first part.
        _offset_BIP_L_THIGH_eulerAngles = rp.BIP_L_THIGH + KESTRY_HANG_OFF_THIGH[0] * w;
        _offset_BIP_L_CALF_eulerAngles = rp.BIP_L_CALF + KESTRY_HANG_OFF_CALF[0] * w;
      } else {
        _offset_BIP_R_THIGH_eulerAngles[1] = KESTRY_HANG_OFF_THIGH[1] * w;
        _offset_BIP_R_CALF_eulerAngles[1] = KESTRY_HANG_OFF_CALF[1] * w;
      }
      co_await engine::NextFrame();
    }
    // 6. Return, at each frame's own step: the step of the last active frame
    // could be any length (a slowed or paused clock), and the return would
    // take as long.
    float ReturnFade = 0;
    // The start of the fade is held fixed. Fading from the current angles instead would apply the
    // share again on each frame and change the course of the return.
    Vector3 lastLThigh = _offset_BIP_L_THIGH_eulerAngles, lastLCalf = _offset_BIP_L_CALF_eulerAngles;
    Vector3 lastRThigh = _offset_BIP_R_THIGH_eulerAngles[1], lastRCalf = _offset_BIP_R_CALF_eulerAngles[1];
    while (ReturnFade < 1) {
      _deltaTime = GameStep();
      ReturnFade += _deltaTime / KESTRY_HANG_OFF_MOTION_RETURN_TIME;
      _offset_BIP_L_THIGH_eulerAngles = Vector3Tool::Lerp(lastLThigh, rp.BIP_L_THIGH, ReturnFade);
      _offset_BIP_L_CALF_eulerAngles = Vector3Tool::Lerp(lastLCalf, rp.BIP_L_CALF, ReturnFade);
      _offset_BIP_R_THIGH_eulerAngles[1] = Vector3Tool::Lerp(lastRThigh, Vector3::zero(), ReturnFade);
      _offset_BIP_R_CALF_eulerAngles[1] = Vector3Tool::Lerp(lastRCalf, Vector3::zero(), ReturnFade);
      co_await engine::NextFrame();
    }
    // 7.
    _offset_BIP_L_THIGH_eulerAngles = rp.BIP_L_THIGH;
    _offset_BIP_L_CALF_eulerAngles = rp.BIP_L_CALF;
    _offset_BIP_R_THIGH_eulerAngles[1] = Vector3::zero();
    _offset_BIP_R_CALF_eulerAngles[1] = Vector3::zero();
    co_await engine::NextFrame();
  }
}

// ------------------------------------------------------------ late pose

void RiderController::WriteOffsets() {
  _offset_BIP_L_THIGH->set_eulerAngles(_offset_BIP_L_THIGH_eulerAngles);
  _offset_BIP_L_CALF->set_eulerAngles(_offset_BIP_L_CALF_eulerAngles);
  _offset_BIP_L_FOOT->set_eulerAngles(_offset_BIP_L_FOOT_eulerAngles);
  _offset_BIP_R_THIGH->set_eulerAngles(_offset_BIP_R_THIGH_eulerAngles[0] + _offset_BIP_R_THIGH_eulerAngles[1]);
  _offset_BIP_R_CALF->set_eulerAngles(_offset_BIP_R_CALF_eulerAngles[0] + _offset_BIP_R_CALF_eulerAngles[1]);
  _offset_BIP_R_FOOT->set_eulerAngles(_offset_BIP_R_FOOT_eulerAngles);
  _offset_BIP_SPINE1->set_eulerAngles(_offset_BIP_SPINE1_eulerAngles);
  _offset_BIP_SPINE2->set_eulerAngles(_offset_BIP_SPINE2_eulerAngles);
  _offset_BIP_HEAD->set_eulerAngles(_offset_BIP_HEAD_eulerAngles[0] + _offset_BIP_HEAD_eulerAngles[1]);
  _offset_BIP_L_FINGER1->set_eulerAngles(_offset_BIP_L_FINGER1_eulerAngles);
  _offset_BIP_L_FINGER11->set_eulerAngles(_offset_BIP_L_FINGER11_eulerAngles);
  _offset_BIP_R_FINGER1->set_eulerAngles(_offset_BIP_R_FINGER1_eulerAngles);
  _offset_BIP_R_FINGER11->set_eulerAngles(_offset_BIP_R_FINGER11_eulerAngles);
}

// Tells how many frames apart the poses should be, by the rider's largest size on any camera; 0
// means no pose at all. poseUnseen comes first and forces a pose on each frame, even with nothing
// drawn.
int RiderController::PoseInterval() const {
  if (poseUnseen) return 1;
  if (!engine::Renderer::Current().drawsPixels()) return 0;
  RiderModel* m = model.get();
  if (!m || !m->gameObject()->activeInHierarchy()) return 0;
  engine::Vector3 center = m->transform()->position();
  int layer = m->gameObject()->layer();
  float pixels = 0;
  for (engine::Camera* camera : engine::Camera::allCameras())
    pixels = std::fmax(pixels, camera->PixelsAcross(center, POSE_BOUNDS_RADIUS, layer));
  if (pixels <= 0) return 0;
  // A clip is sampled every frame: its offsets go on every frame too.
  if (pixels >= POSE_EVERY_FRAME_PIXELS || _animationPlaying) return 1;
  if (pixels >= POSE_HALF_RATE_PIXELS) return 2;
  if (pixels >= POSE_QUARTER_RATE_PIXELS) return 4;
  return POSE_FARTHEST_INTERVAL;
}

void RiderController::LateUpdate() {
  if (!play || !Bip() || !model) return;
  // Each frame's mix would move the bones a share of the way to that frame's
  // target; skipped frames are made up at the next pose by what they would
  // have kept of the old pose.
  _poseLastStep = RiderEnvironment().motionFade * GameStep();
  // Shares multiply, they do not add: three frames with a share of 0.25 keep 0.75 x 0.75 x 0.75 =
  // 0.42 of the old pose, so the next pose moves 0.58 of the way.
  _poseKept *= 1 - engine::Mathf::Clamp01(_poseLastStep);
  ++_posePending;
  // With an interval of 2 the count goes 2, 1, 0 and every second frame poses. While the rider is
  // unseen it stays at or below 0, so the view is checked on each frame and he is posed as soon as
  // he appears.
  if (--_poseWait > 0) return;
  int interval = PoseInterval();
  if (interval == 0) return;
  _poseWait = interval;
  Pose();
}

void RiderController::Pose() {
  // With no frame pending the pose is up to date, so a crash after this frame's LateUpdate does
  // not mix twice.
  if (!Bip() || !model || _posePending == 0) return;
  // 1.
  WriteOffsets();
  // 2.
  if (_animationPlaying)
    Bip()->FixMotion();
  else if (!_customBipMix)
    Bip()->MixMotion(_posePending == 1 ? _poseLastStep : 1 - _poseKept);
  // The frames are made up for now. Counting them again would move the next pose too far.
  _posePending = 0;
  _poseKept = 1;
  // 3-4. Hands on the grips.
  MotorbikeController* bike = _motorbike.get();
  MotorbikeModel* race = bike ? bike->model.get() : nullptr;
  if (!race) return;
  // The hands come after the mix, which moves the arms and would pull them off the grips again.
  if (engine::Transform* l = _BIP_L_HAND.get(); l && race->leftHandPosition) {
    l->set_position(race->leftHandPosition->position());
    l->set_rotation(race->leftHandPosition->rotation());
  }
  if (engine::Transform* r = _BIP_R_HAND.get(); r && race->rightHandPosition) {
    engine::Transform* grip = race->rightHandPosition.get();
    // Turned to the grip first, so that the offset is measured along the grip's axes. The throttle
    // twist comes last; applied earlier, it would swing the offset round as well.
    r->set_rotation(grip->rotation());
    r->set_position(grip->position() + r->TransformDirection(_offset_BIP_R_HAND_position));
    _q = Quaternion::Euler(_offset_BIP_R_HAND_eulerAngles);
    r->set_rotation(grip->rotation() * _q);
  }
}

// ------------------------------------------------------------ crash

void RiderController::OnHitWall(const Vector3& relativeVelocity) {
  RiderModel* m = model.get();
  if (!m) return;
  // 1. Made at the first crash, and again when a scene change took it.
  Ragdoll* ragdoll = _ragdoll.get();
  if (!ragdoll) {
    engine::GameObject* go = ragdollTemplate ? engine::Instantiate(static_cast<const engine::Object*>(ragdollTemplate.get())) : nullptr;
    ragdoll = go ? go->GetComponent<Ragdoll>() : nullptr;
    if (!ragdoll) {
      engine::Debug::LogError("RiderController \"" + gameObject()->name() + "\": no ragdoll template");
      if (go) engine::DestroyImmediate(go);
      // Without a ragdoll the rider still disappears, as he would in an ordinary crash.
      m->gameObject()->SetActive(false);
      return;
    }
    _ragdoll = ragdoll;
    // Run once for each ragdoll made; later crashes reuse the same one.
    ragdoll->Init();
  }
  // The ragdoll starts from the rider's pose: one left unposed while unseen is posed now.
  if (play) Pose();
  // 2.
  ragdoll->gameObject()->SetActive(true);
  ragdoll->transform()->set_position(m->transform()->position());
  ragdoll->transform()->set_rotation(m->transform()->rotation());
  // 3. Dressed on every crash, so a new suit or helmet shows.
  ragdoll->SetSuitToRider(m->suit.get());
  ragdoll->SetHelmetToRider(m->helmet.get());
  ragdoll->SetRagdoll(true, m->gameObject(), relativeVelocity);
  // 4. The race camera follows the ragdoll.
  if (UI_InGame_Main* hud = UI_InGame_Main::instance())
    if (MotorbikeCamera* camera = hud->motorbikeCamera.get())
      camera->ChangeLocalPosTargetCamera(ragdoll->transform(), engine::Vector3());
  // 5.
  m->gameObject()->SetActive(false);
}

// Undoes the crash: the rider returns and the ragdoll is hidden but kept for the next one. The
// camera is reset because OnHitWall left it following the ragdoll.
void RiderController::OnReSpawn() {
  if (RiderModel* m = model.get()) m->gameObject()->SetActive(true);
  if (Ragdoll* r = _ragdoll.get()) r->gameObject()->SetActive(false);
  if (UI_InGame_Main* hud = UI_InGame_Main::instance()) {
    hud->set_quitInteractable(true);
    if (MotorbikeCamera* camera = hud->motorbikeCamera.get()) camera->ResetCamera();
  }
  engine::Debug::LogDeveloper("===================== OnReSpawn ==================");
}
