// The widget toolkit's sound function as this game changed it: widget sounds
// (button press, hover, popup list) play as sound-manager items whose id is
// the clip's name, attached to the active audio listener.
#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

class UIToolkitSound {
 public:
  // The toolkit's own sound volume, which gates clip sounds.
  static inline float soundVolume = 1;
  // A repeat of the last clip within this much unscaled time plays nothing.
  static constexpr double REPEAT_GUARD_SECONDS = 0.1;

  // Widget sound by clip; the volume only gates it, the pitch is not used.
  // No audio source is returned.
  static engine::AudioSource* PlaySound(engine::AudioClip* clip, float volume = 1, float pitch = 1);
  // The sound-manager item with that id at the listener; no guard, no gate.
  static void PlaySound(const std::string& id);
  // The remembered listener while it lives and is active; else the first
  // active one; else one added to the main camera or the first camera.
  static engine::AudioListener* FindListener();

 private:
  static void InstallReset();
  static inline engine::Ref<engine::AudioListener> mListener;
  static inline const engine::AudioClip* mLastClip = nullptr;
  static inline double mLastTimestamp = 0;
};
