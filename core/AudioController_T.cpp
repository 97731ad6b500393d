/*
 * Writes a slider's value to the scene source when there is one and to the stored setting, and
 * only then tells the sound manager to refresh, so the refresh comes after the new value is in
 * place; the two play operations do nothing.
 */
#include "core/AudioController_T.h"

#include "app/VariableSystem.h"
#include "core/AudioController.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(AudioController_T);

void AudioController_T::Awake() { Ostel::Tools::Singleton<AudioController_T>::Awake(); }

void AudioController_T::PlayerMusic(engine::AudioClip*) {}
void AudioController_T::PlayerSfx(engine::AudioClip*) {}

void AudioController_T::SetVolumeMusic(float volume) {
  if (musicSource) musicSource->volume = volume;
  VariableSystem::set_volumeMusic(volume);
  // The global factor is left alone: it is the pause mute, not the music slider.
  if (AudioController* manager = AudioController::instance()) manager->RefreshStoredVolumes();
}

void AudioController_T::SetVolumeSfx(float volume) {
  if (sfxSource) sfxSource->volume = volume;
  VariableSystem::set_volumeSFX(volume);
  if (AudioController* manager = AudioController::instance()) manager->RefreshStoredVolumes();
}
