// The mixer of every audio source. Each frame it advances the playing sources
// by the frame's unscaled time counted in output sample frames; with an open
// SDL2 audio device it also mixes those frames and queues them on the device.
// Without a device (headless runs, tests, machines without sound) the same
// advance runs silently, so play positions, ends and loops are identical.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class AudioSource;

class AudioMixer {
 public:
  static constexpr int kOutputRate = 44100;
  static AudioMixer& Get();

  // Opens the default output device; false (the mixer stays silent) when
  // there is none.
  bool OpenDevice();
  void CloseDevice();
  bool hasDevice() const { return device_ != 0; }

  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  size_t sourceCount() const { return sources_.size(); }

  // Advances every playing source by `seconds` of unscaled time.
  void Advance(double seconds);
  // Mixes `frames` output frames of one source into the stereo buffer (adding).
  static void MixSource(const AudioSource& source, int frames, float* stereo);

 private:
  AudioMixer() = default;
  void EnsureTicking();
  static void AdvanceSource(AudioSource& source, int frames);

  std::vector<AudioSource*> sources_;
  double carry_ = 0;  // fraction of an output frame left over from the last advance
  bool ticking_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::vector<float> mix_;
  std::vector<int16_t> out_;
};

}  // namespace engine
