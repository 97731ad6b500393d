/*
 * Runs one sound from start to return. InitializePlay copies the item, picks a clip, sets pitch
 * and volume and starts the source; Update then moves the fades, refreshes the volume and, when
 * the source falls silent, picks another clip or stops. Stop hands the object back to the
 * manager's free list, so the same object serves many plays and InitializePlay must reset whatever
 * the last one left. The manager reference is static and shared by all sounds.
 */
#include "core/AudioObject.h"

#include <algorithm>

#include "core/AudioController_T.h"
#include "core/CTime.h"
#include "engine/scene/Content.h"
#include "engine/core/Debug.h"
#include "engine/math/Random.h"

REGISTER_COMPONENT(AudioObject);

void AudioObject::InitializePlay(const AudioController::Item& item, engine::Transform* parent, float volume,
                                 float pitch, bool fadeIn, float fadeInTime) {
  _controller = AudioController::instance();
  if (!audio) {
    engine::Debug::LogError("AudioObject \"" + gameObject()->name() + "\": no audio source; nothing plays");
    // Hands the object back although it never played, or each failed play would cost a new one.
    if (_controller) _controller->InsertPool(this);
    return;
  }
  JoinSourceList();
  engine::Transform* t = transform();
  t->SetParent(parent, false);
  t->set_localPosition(VECTOR3_ZERO);
  t->set_localEulerAngles(VECTOR3_ZERO);

  _item = item;
  _categoryIndex = _controller ? _controller->CategoryIndex(item.category) : -1;
  int clipCount = static_cast<int>(_item.clips.size());
  // The source can repeat only one clip. An item with two or more is looped by Update, which picks
  // again after each clip.
  audio->loop = _item.loop && clipCount < 2;
  _userLoop = _item.loop && clipCount >= 2;
  _clipIndex = -1;
  PickClip();
  // Makes set_pitch write even when the pitch equals the last play's, because the new item may
  // have another pitch range.
  _userPitch = -1;
  set_pitch(pitch);
  _fadeInVolume = fadeIn;
  if (fadeIn) {
    _fadeInTime = fadeInTime;
    _fadeVolume = 0;
  } else {
    _fadeVolume = 1;
  }
  _fadeOutVolume = false;
  set_volume(volume);
  // A volume that is not negative differs from -1, so the source is written even if the total
  // matches the last play's.
  _audioVolume = -1;
  ApplyVolume();
  audio->Play();
  _play = true;
}

void AudioObject::set_volume(float v) {
  _userVolume = v;
  // With a minimum of 0.2 and a range of 0.5, a ratio of 1 gives 0.7.
  _realUserVolume = _item.minVolume + _item.diffVolume * v;
}

void AudioObject::set_pitch(float p) {
  if (p == _userPitch) return;
  _userPitch = p;
  if (audio) audio->pitch = _item.minPitch + _item.diffPitch * p;
}

float AudioObject::TotalVolume() const {
  float category = 1, stored = 1, global = 1;
  if (AudioController* c = _controller.get()) {
    if (_categoryIndex >= 0 && _categoryIndex < static_cast<int>(c->categorys.size()))
      category = c->categorys[_categoryIndex].volume;
    stored = c->StoredVolumeOf(_categoryIndex);
    global = c->allVolume;
  }
  return _realUserVolume * category * stored * global * _fadeVolume;
}

void AudioObject::ApplyVolume() {
  float v = TotalVolume();
  if (v == _audioVolume) return;
  _audioVolume = v;
  audio->volume = v;
}

void AudioObject::PickClip() {
  int n = static_cast<int>(_item.clips.size());
  if (n == 0) {
    audio->clip = nullptr;
    return;
  }
  // In sequence mode the index starts at -1, so three clips play as 0, 1, 2 and then 0 again.
  if (_item.pickClipMode == AudioController::Item::PickClipMode::Random)
    _clipIndex = engine::Random::Range(0, n);
  else
    _clipIndex = _clipIndex + 1 >= n ? 0 : _clipIndex + 1;
  audio->clip = _item.clips[_clipIndex];
}

void AudioObject::ReserveFor(const std::vector<AudioController::Item>& items) {
  size_t id = 0, category = 0, clips = 0;
  for (const auto& item : items) {
    id = std::max(id, item.ID.size());
    category = std::max(category, item.categoryID.size());
    clips = std::max(clips, item.clips.size());
  }
  _item.ID.reserve(id);
  _item.categoryID.reserve(category);
  _item.clips.reserve(clips);
  JoinSourceList();
}

void AudioObject::JoinSourceList() {
  // The scene-placed sound wrapper keeps a list of sources; a scene without one plays all the same.
  AudioController_T* wrapper = AudioController_T::Instance();
  if (!wrapper || !audio) return;
  auto& list = wrapper->lstAudioSource;
  if (std::find(list.begin(), list.end(), audio) == list.end()) list.push_back(audio);
}

void AudioObject::Stop() {
  // Keeps a second call from putting the object in the free list twice.
  if (!_play) return;
  if (audio) audio->Stop();
  _play = false;
  if (AudioController* c = _controller.get()) c->InsertPool(this);
}

// Fades from the current level at a rate of one full volume per fadeOutTime: from 0.5 with 1 s, it
// takes about half a second.
void AudioObject::StopFadeOut(float fadeOutTime) {
  _fadeOutTime = fadeOutTime;
  _fadeOutVolume = true;
}

void AudioObject::Update() {
  if (!_play) return;
  if (!audio || !_controller) {
    // The manager (or the source) is gone: there is no free list to go back to.
    if (audio) audio->Stop();
    _play = false;
    return;
  }
  float step = CTime::instance()->deltaTime();
  if (_fadeOutVolume) {
    // A time of zero or less would break the division; -1 ends the sound in this same update.
    _fadeVolume = _fadeOutTime > 0 ? _fadeVolume - step / _fadeOutTime : -1;
    if (_fadeVolume < 0) {
      _fadeOutVolume = false;
      _fadeVolume = 0;
      Stop();
      return;
    }
  } else if (_fadeInVolume) {
    _fadeVolume = _fadeInTime > 0 ? _fadeVolume + step / _fadeInTime : 2;
    if (_fadeVolume > 1) {
      _fadeInVolume = false;
      _fadeVolume = 1;
    }
  }
  ApplyVolume();
  if (_controller->applicationPause || audio->isPlaying()) return;
  if (!_userLoop) {
    Stop();
  } else {
    PickClip();
    audio->Play();
  }
}
