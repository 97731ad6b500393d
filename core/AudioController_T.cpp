#include "core/AudioController_T.h"

#include "core/AudioController.h"
#include "engine/Content.h"
#include "engine/PlayerPrefs.h"

REGISTER_COMPONENT(AudioController_T);

void AudioController_T::Awake() { Ostel::Tools::Singleton<AudioController_T>::Awake(); }

void AudioController_T::PlayerMusic(engine::AudioClip*) {}
void AudioController_T::PlayerSfx(engine::AudioClip*) {}

void AudioController_T::SetVolumeMusic(float volume) {
  if (musicSource) musicSource->volume = volume;
  engine::PlayerPrefs::SetFloat("volumeMusic", volume);
  // The global factor is left alone: it is the pause mute, not the music slider.
  if (AudioController* manager = AudioController::instance()) manager->RefreshStoredVolumes();
}

void AudioController_T::SetVolumeSfx(float volume) {
  if (sfxSource) sfxSource->volume = volume;
  engine::PlayerPrefs::SetFloat("volumeSFX", volume);
  if (AudioController* manager = AudioController::instance()) manager->RefreshStoredVolumes();
}
