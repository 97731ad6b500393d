// A component that plays one audio clip: clip, loop, volume, pitch, play,
// stop, is-playing and the play position. The mixer advances it each frame on
// unscaled time, whether or not a sound device is open.
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource : public Component {
 public:
  Ref<AudioClip> clip;
  bool loop = false;
  float volume = 1;  // 0 to 1
  float pitch = 1;   // playback speed, 0 to 3
  bool playOnAwake = false;

  template <class F>
  static void Declare(F& f) {
    f.field("clip", &AudioSource::clip).field("loop", &AudioSource::loop).field("volume", &AudioSource::volume);
    f.field("pitch", &AudioSource::pitch).field("playOnAwake", &AudioSource::playOnAwake);
  }

  AudioSource();
  ~AudioSource() override;

  // Starts the clip from its beginning; nothing plays without a clip.
  void Play();
  void Stop();
  bool isPlaying() const { return playing_ && clip; }
  // Play position in seconds of the clip.
  float time() const;
  void set_time(float seconds);
  // Play position in sample frames of the clip.
  double timeSamples() const { return position_; }

  void Awake() override;
  void OnDisable() override;

  float clampedVolume() const { return volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
  float clampedPitch() const { return pitch < 0 ? 0 : (pitch > 3 ? 3 : pitch); }

 private:
  friend class AudioMixer;
  bool playing_ = false;
  double position_ = 0;  // in sample frames of the clip
};

}  // namespace engine
