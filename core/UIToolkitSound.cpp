/*
 * Plays widget sounds as AudioController items at the audio listener. Clip sounds must first pass
 * a repeat guard and a volume gate; sounds given by id go straight through. The public methods
 * first make sure a reset hook is installed, which puts the static state back to its starting
 * values.
 */
#include "core/UIToolkitSound.h"

#include "core/AudioController.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"

namespace {
void PlayAtListener(const std::string& id) {
  engine::AudioListener* listener = UIToolkitSound::FindListener();
  if (AudioController* manager = AudioController::instance())
    manager->Play(id, listener ? listener->transform() : nullptr);
}
}  // namespace

void UIToolkitSound::InstallReset() {
  // A local static is initialised once, so repeated calls add a single hook.
  static const bool installed = [] {
    engine::AddResetHook([] {
      mListener = nullptr;
      mLastClip = nullptr;
      mLastTimestamp = 0;
      soundVolume = 1;
    });
    return true;
  }();
  (void)installed;
}

engine::AudioSource* UIToolkitSound::PlaySound(engine::AudioClip* clip, float volume, float /*pitch*/) {
  InstallReset();
  double now = engine::Time::unscaledTimeAsDouble();
  if (clip == mLastClip && now - mLastTimestamp < REPEAT_GUARD_SECONDS) return nullptr;
  // Recorded even when the volume gate below silences the clip, so a quiet call also holds back a
  // louder repeat within 0.1 seconds. A repeat that was held back does not renew the time.
  mLastClip = clip;
  mLastTimestamp = now;
  if (clip && soundVolume * volume > 0.01f) PlayAtListener(clip->name());
  return nullptr;
}

void UIToolkitSound::PlaySound(const std::string& id) {
  InstallReset();
  PlayAtListener(id);
}

engine::AudioListener* UIToolkitSound::FindListener() {
  InstallReset();
  if (mListener && mListener->isActiveAndEnabled()) return mListener.get();
  mListener = engine::FindObjectOfType<engine::AudioListener>();
  if (mListener) return mListener.get();
  engine::Camera* camera = engine::Camera::main();
  if (!camera) camera = engine::FindObjectOfType<engine::Camera>();
  if (camera) mListener = camera->gameObject()->AddComponent<engine::AudioListener>();
  return mListener.get();
}
