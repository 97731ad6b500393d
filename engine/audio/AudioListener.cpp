#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {

std::vector<AudioListener*>& AudioListener::Enabled() {
  static std::vector<AudioListener*> listeners;
  return listeners;
}

void AudioListener::OnEnable() { Enabled().push_back(this); }
void AudioListener::OnDisable() { std::erase(Enabled(), this); }

AudioListener* AudioListener::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

}  // namespace engine
