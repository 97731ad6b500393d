/*
 * Tracks enabled listeners; when the current one is disabled, an earlier one still enabled takes
 * over.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {

void AudioListener::OnEnable() { Enabled::Add(this); }
void AudioListener::OnDisable() { Enabled::Remove(this); }

AudioListener* AudioListener::current() { return Enabled::list().empty() ? nullptr : Enabled::list().back(); }

}  // namespace engine
