/*
 * Registers each source with the mixer for as long as it lives, and holds the play flag and
 * position that the mixer advances.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Content.h"

namespace engine {

REGISTER_COMPONENT(AudioSource);
REGISTER_COMPONENT(AudioListener);

AudioSource::AudioSource() { AudioMixer::Get().Register(this); }
AudioSource::~AudioSource() { AudioMixer::Get().Unregister(this); }

void AudioSource::Play() {
  position_ = 0;
  // A clip with zero samples is refused like a missing one.
  playing_ = clip.get() != nullptr && clip->samples() > 0;
}

void AudioSource::Stop() {
  playing_ = false;
  position_ = 0;
}

float AudioSource::time() const {
  AudioClip* c = clip.get();
  return c && c->frequency > 0 ? static_cast<float>(position_ / c->frequency) : 0.0f;
}

void AudioSource::set_time(float seconds) {
  AudioClip* c = clip.get();
  if (!c || c->samples() == 0) return;
  double frames = static_cast<double>(seconds) * c->frequency;
  if (frames < 0) frames = 0;
  // Seeking past the end lands on the last frame: in a 4-sample clip, frame 9 becomes 3.
  if (frames >= c->samples()) frames = c->samples() - 1;
  position_ = frames;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

// A disabled source falls silent, as a removed one would.
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
