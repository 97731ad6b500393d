/*
 * Mixes the playing audio sources into 16-bit stereo and queues it on an SDL device from the game
 * loop. Registering a source also makes sure Tick runs each frame; Tick passes the elapsed time to
 * Advance, which mixes, moves the positions on and queues the result. Without a device the
 * positions still advance, so sounds end or loop on time in silent runs.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// More than this per frame is a hitch: positions still advance, but the
// frames are not mixed (the device would only fall further behind).
constexpr int kMaxMixFrames = AudioMixer::kOutputRate / 4;
// When the device holds more than this, the queue is dropped so sound keeps up with the game.
constexpr int kMaxQueuedFrames = AudioMixer::kOutputRate * 3 / 10;
constexpr int kPrimeFrames = 2048;

// Unscaled time keeps sounds at their normal speed when the game's time scale changes.
void Tick() { AudioMixer::Get().Advance(Time::unscaledDeltaTime()); }

}  // namespace

AudioMixer& AudioMixer::Get() {
  static AudioMixer mixer;
  return mixer;
}

bool AudioMixer::OpenDevice() {
  if (device_) return true;
  if (Application::headless()) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("No sound device (") + SDL_GetError() + "): sounds stay silent.");
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // frames are queued from the game loop
  SDL_AudioSpec have{};
  // With no format changes allowed, SDL converts to the hardware's format itself, so the mixer can
  // rely on the one it asked for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    Debug::LogWarning(std::string("No sound device (") + SDL_GetError() + "): sounds stay silent.");
    // Undoes the successful init above, as CloseDevice does for an opened device, so SDL's
    // subsystem count stays balanced.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Silence is queued before playback starts, twice the device's buffer of 1024 frames, to give
  // the game loop time to deliver its first mix.
  out_.assign(kPrimeFrames * 2, 0);
  SDL_QueueAudio(device_, out_.data(), static_cast<Uint32>(out_.size() * sizeof(int16_t)));
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioMixer::CloseDevice() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::Register(AudioSource* source) {
  sources_.push_back(source);
  EnsureTicking();
}

void AudioMixer::Unregister(AudioSource* source) {
  auto it = std::find(sources_.begin(), sources_.end(), source);
  if (it == sources_.end()) return;
  *it = sources_.back();
  // Filling the gap with the last source changes the order, which is harmless because mixing is a
  // sum.
  sources_.pop_back();
}

// The world forgets its frame handlers on a reset, so the tick is put back
// whenever a source appears and it is missing.
void AudioMixer::EnsureTicking() {
  if (World::AddHandlerOnce(World::Get().frameStartHandlers, &Tick)) carry_ = 0;
}

void AudioMixer::Advance(double seconds) {
  if (seconds <= 0) return;
  double exact = seconds * kOutputRate + carry_;
  double whole = std::floor(exact);
  // The fraction is kept for the next call so that sound does not drift from game time. At 800.4
  // frames a call, the first two calls give 800 and the third 801.
  carry_ = exact - whole;
  int frames = static_cast<int>(std::min(whole, 1e9));
  if (frames <= 0) return;
  bool mix = device_ && frames <= kMaxMixFrames;
  if (mix) {
    mix_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    for (AudioSource* s : sources_)
      if (s->isPlaying()) MixSource(*s, frames, mix_.data());
  }
  // Runs after all mixing, since MixSource starts from the position that this step moves.
  for (AudioSource* s : sources_)
    if (s->isPlaying()) AdvanceSource(*s, frames);
  if (!mix) return;
  out_.resize(mix_.size());
  for (size_t i = 0; i < mix_.size(); ++i) {
    // Clamped only after summing: two sources at 0.8 add up to 1.6, which would overflow 16 bits
    // and is held at 1.
    float v = std::clamp(mix_[i], -1.0f, 1.0f);
    out_[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  if (SDL_GetQueuedAudioSize(device_) / (2 * sizeof(int16_t)) > static_cast<Uint32>(kMaxQueuedFrames))
    SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, out_.data(), static_cast<Uint32>(out_.size() * sizeof(int16_t)));
}

void AudioMixer::MixSource(const AudioSource& s, int frames, float* stereo) {
  const AudioClip* c = s.clip.get();
  int len = c->samples();
  if (len == 0 || c->frequency <= 0) return;
  // Clip frames per output frame: at pitch 1, a clip with half the output rate gives 0.5, so every
  // second output frame is interpolated.
  double step = static_cast<double>(s.clampedPitch()) * c->frequency / kOutputRate;
  float vol = s.clampedVolume();
  int ch = c->channels;
  const float* d = c->data.data();
  for (int i = 0; i < frames; ++i) {
    double pos = s.position_ + i * step;
    if (pos >= len) {
      if (!s.loop) break;
      pos = std::fmod(pos, static_cast<double>(len));
    }
    int a = static_cast<int>(pos);
    // The last frame blends into the first when looping, which avoids a click at the seam;
    // otherwise it blends with itself.
    int b = a + 1 < len ? a + 1 : (s.loop ? 0 : a);
    float t = static_cast<float>(pos - a);
    float l = d[a * ch] + (d[b * ch] - d[a * ch]) * t;
    float r = ch == 2 ? d[a * ch + 1] + (d[b * ch + 1] - d[a * ch + 1]) * t : l;
    stereo[2 * i] += l * vol;
    stereo[2 * i + 1] += r * vol;
  }
}

void AudioMixer::AdvanceSource(AudioSource& s, int frames) {
  const AudioClip* c = s.clip.get();
  int len = c->samples();
  // Must match the step in MixSource, or the next mix would not continue where this one ended.
  double step = static_cast<double>(s.clampedPitch()) * c->frequency / kOutputRate;
  s.position_ += frames * step;
  // With 100 samples, moving from 95 by 10 wraps to 5 when looping and stops the source otherwise.
  // fmod also covers a step longer than the whole clip.
  if (s.position_ < len) return;
  if (s.loop)
    s.position_ = std::fmod(s.position_, static_cast<double>(len));
  else
    s.Stop();
}

}  // namespace engine
