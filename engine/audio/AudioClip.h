// A sound clip decoded from a WAV file under content/: interleaved float
// samples with their rate and channel count, played by audio sources.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip : public Object {
 public:
  int frequency = 0;  // sample frames per second
  int channels = 0;   // 1 (mono) or 2 (stereo)
  std::vector<float> data;  // interleaved, -1 to 1

  // Sample frames per channel.
  int samples() const { return channels > 0 ? static_cast<int>(data.size()) / channels : 0; }
  float length() const { return frequency > 0 ? static_cast<float>(samples()) / frequency : 0.0f; }

  // Decodes RIFF/WAVE bytes (PCM 8, 16, 24 or 32 bit, or 32-bit float; one or
  // two channels). Null with the reason in `note` when the data is not such a
  // file; a clip with a note when it was mended while read (a data chunk cut
  // short, samples that are no finite numbers silenced), else an empty note.
  static std::unique_ptr<AudioClip> FromWav(const std::string& bytes, std::string* note);
  // A silent clip of the given size, for code that fills its own samples.
  static std::unique_ptr<AudioClip> Create(const std::string& name, int samples, int channels, int frequency);
};

}  // namespace engine
