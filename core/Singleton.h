// Base of scene-placed singletons: the first object of the type to wake
// becomes the instance; later ones are destroyed at once.
#pragma once
#include "engine/scene/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() { return instance_.get(); }
  bool m_DontDestroyOnLoad = true;

  template <class F>
  static void Declare(F& f) {
    f.field("m_DontDestroyOnLoad", &Singleton::m_DontDestroyOnLoad);
  }

  virtual void OnAwake() {}

  void Awake() override {
    if (!instance_) {
      instance_ = static_cast<T*>(this);
      if (!transform()->parent() && m_DontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
      OnAwake();
    } else if (instance_.get() != this) {
      engine::DestroyImmediate(gameObject());
    }
  }

  void OnDestroy() override {
    if (instance_.get() == this) instance_ = nullptr;
  }

 private:
  static inline engine::Ref<T> instance_;
};

// Base of scene components that only find an existing object of their type.
template <class T>
class SimpleSingleton : public engine::Component {
 public:
  static T* Current() {
    if (!_current) _current = engine::FindObjectOfType<T>(true);
    return _current.get();
  }

 private:
  static inline engine::Ref<T> _current;
};
