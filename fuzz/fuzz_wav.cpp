// Sound files as a damaged copy might hold them. A decoded clip must have the
// shape it claims and only finite samples, so no mix is spoilt by it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string note;
  auto clip = engine::AudioClip::FromWav(std::string(reinterpret_cast<const char*>(data), size), &note);
  if (!clip) {
    fuzz::Check(!note.empty(), "a refused file says why");
    return 0;
  }
  fuzz::Check(clip->channels == 1 || clip->channels == 2, "one or two channels");
  fuzz::Check(clip->frequency >= 1000 && clip->frequency <= 192000, "a rate in range");
  fuzz::Check(clip->data.size() % static_cast<size_t>(clip->channels) == 0, "whole frames");
  for (float v : clip->data) fuzz::Check(std::isfinite(v), "finite samples");
  return 0;
}
