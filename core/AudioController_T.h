// The scene-placed sound wrapper: a music and an effects source, a few named
// clips, and the music and effects volume setters of the canvas settings
// popup. Its play operations are silent in this game.
#pragma once
#include <vector>

#include "core/OstelSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

class AudioController_T : public Ostel::Tools::Singleton<AudioController_T> {
 public:
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> sfxSource;
  engine::Ref<engine::AudioClip> BGM01Clip;
  engine::Ref<engine::AudioClip> engineStartClip;
  engine::Ref<engine::AudioClip> startBeep01Clip;
  engine::Ref<engine::AudioClip> startBeep02Clip;
  engine::Ref<engine::AudioClip> bestBeepClip;
  engine::Ref<engine::AudioClip> upgradeUI01Clip;
  // Every sound object's source, registered once; nothing reads it.
  std::vector<engine::Ref<engine::AudioSource>> lstAudioSource;

  template <class F>
  static void Declare(F& f) {
    Ostel::Tools::Singleton<AudioController_T>::Declare(f);
    f.field("musicSource", &AudioController_T::musicSource).field("sfxSource", &AudioController_T::sfxSource);
    f.field("BGM01Clip", &AudioController_T::BGM01Clip).field("engineStartClip", &AudioController_T::engineStartClip);
    f.field("startBeep01Clip", &AudioController_T::startBeep01Clip);
    f.field("startBeep02Clip", &AudioController_T::startBeep02Clip);
    f.field("bestBeepClip", &AudioController_T::bestBeepClip);
    f.field("upgradeUI01Clip", &AudioController_T::upgradeUI01Clip);
  }

  void Awake() override;

  void PlayerMusic(engine::AudioClip* clip);
  void PlayerSfx(engine::AudioClip* clip);
  // Stores the music volume; the sound manager's music sounds follow it.
  void SetVolumeMusic(float volume);
  // Stores the effects volume; the sound manager's effect sounds follow it.
  void SetVolumeSfx(float volume);
};
