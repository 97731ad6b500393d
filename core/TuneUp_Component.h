// Base of components that keep authored references to their sibling
// components. An authoring-time refresh fills most of them from the object.
#pragma once
#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Ref.h"

class TuneUp_Component : public engine::Component {
 public:
  engine::Ref<engine::Animation> _animation;
  engine::Ref<engine::Component> _audio;
  engine::Ref<engine::Component> _camera;
  engine::Ref<engine::Component> _collider;
  engine::Ref<engine::Component> _collider2D;
  engine::Ref<engine::Component> _constantForce;
  engine::Ref<engine::GameObject> _gameObject;
  engine::Ref<engine::Component> _guiText;
  engine::Ref<engine::Component> _guiTexture;
  engine::Ref<engine::Component> _hingeJoint;
  engine::Ref<engine::Component> _light;
  engine::Ref<engine::Component> _particleEmitter;
  engine::Ref<engine::Component> _particleSystem;
  engine::Ref<engine::Component> _renderer;
  engine::Ref<engine::Component> _rigidbody;
  engine::Ref<engine::Component> _rigidbody2D;
  engine::Ref<engine::Transform> _transform;
  bool updateTuneUpComponent = false;

  template <class F>
  static void Declare(F& f) {
    f.field("_animation", &TuneUp_Component::_animation).field("_audio", &TuneUp_Component::_audio);
    f.field("_camera", &TuneUp_Component::_camera).field("_collider", &TuneUp_Component::_collider);
    f.field("_collider2D", &TuneUp_Component::_collider2D);
    f.field("_constantForce", &TuneUp_Component::_constantForce);
    f.field("_gameObject", &TuneUp_Component::_gameObject).field("_guiText", &TuneUp_Component::_guiText);
    f.field("_guiTexture", &TuneUp_Component::_guiTexture).field("_hingeJoint", &TuneUp_Component::_hingeJoint);
    f.field("_light", &TuneUp_Component::_light).field("_particleEmitter", &TuneUp_Component::_particleEmitter);
    f.field("_particleSystem", &TuneUp_Component::_particleSystem).field("_renderer", &TuneUp_Component::_renderer);
    f.field("_rigidbody", &TuneUp_Component::_rigidbody).field("_rigidbody2D", &TuneUp_Component::_rigidbody2D);
    f.field("_transform", &TuneUp_Component::_transform);
    f.field("updateTuneUpComponent", &TuneUp_Component::updateTuneUpComponent);
  }

  // The authoring tool's refresh: when the flag is set, takes the references
  // from the object itself and then clears the flag. The two legacy widgets,
  // the particle emitter and the particle system stay as authored.
  void RefreshTuneUpComponent();
};
