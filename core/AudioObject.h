// One playing sound of the sound manager: its own audio source fed with an
// item's clips, attached to a parent, driven each game step (volume, fades,
// end of clip, re-looping) until it stops and returns to the free list.
#pragma once
#include "core/AudioController.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class AudioObject : public engine::Component {
 public:
  static inline const engine::Vector3 VECTOR3_ZERO{0, 0, 0};

  engine::Ref<engine::AudioSource> audio;
  engine::Ref<engine::GameObject> _gameObject;
  engine::Ref<engine::Transform> _transform;

  template <class F>
  static void Declare(F& f) {
    f.field("audio", &AudioObject::audio).field("gameObject", &AudioObject::_gameObject);
    f.field("transform", &AudioObject::_transform);
  }

  void InitializePlay(const AudioController::Item& item, engine::Transform* parent, float volume, float pitch,
                      bool fadeIn, float fadeInTime);

  float volume() const { return _userVolume; }
  void set_volume(float v);
  float pitch() const { return _userPitch; }
  void set_pitch(float p);
  bool isPlaying() const { return _play; }
  void Stop();
  void StopFadeOut(float fadeOutTime);
  // Makes room for any of the given items, so a later play copies its item
  // and joins the scene's source list without new memory.
  void ReserveFor(const std::vector<AudioController::Item>& items);

  void Update() override;

  // Read-outs of the state, for holders and tests.
  float fadeVolume() const { return _fadeVolume; }
  int clipIndex() const { return _clipIndex; }
  const AudioController::Item& item() const { return _item; }
  // The volume the source gets now: ratio x category x stored volume x global x fade.
  float TotalVolume() const;

 private:
  void PickClip();
  void ApplyVolume();
  // Into the scene's sound wrapper's list of sources, once.
  void JoinSourceList();

  static inline engine::Ref<AudioController> _controller;
  // A copy, so a play of a caller's own item record never points at freed memory.
  AudioController::Item _item;
  int _categoryIndex = -1;
  bool _play = false;
  bool _userLoop = false;
  int _clipIndex = -1;
  float _userVolume = 1;
  float _realUserVolume = 1;
  float _fadeVolume = 1;
  float _audioVolume = -1;
  float _userPitch = 1;
  bool _fadeInVolume = false;
  float _fadeInTime = 1;
  bool _fadeOutVolume = false;
  float _fadeOutTime = 1;
};
