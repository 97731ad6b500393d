// Base of scene-placed singletons whose instance is read under a lock; a
// second object of the type is destroyed at the end of the frame.
#pragma once
#include <mutex>

#include "engine/scene/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"

namespace Ostel::Tools {

template <class T>
class Singleton : public engine::Component {
 public:
  static inline engine::Ref<T> instance;
  static inline std::mutex _lock;
  static inline bool INeedDontDestroy = false;
  bool IsDontDestroyOnLoad = false;

  template <class F>
  static void Declare(F& f) {
    f.field("IsDontDestroyOnLoad", &Singleton::IsDontDestroyOnLoad);
  }

  static T* Instance() {
    std::lock_guard<std::mutex> guard(_lock);
    return instance.get();
  }

  // The wake handler.
  void Awake() override {
    INeedDontDestroy = IsDontDestroyOnLoad;
    if (!instance) {
      instance = static_cast<T*>(this);
      if (INeedDontDestroy) engine::DontDestroyOnLoad(gameObject());
    } else {
      engine::Destroy(gameObject());
    }
  }

  // The destroy handler.
  void OnDestroy() override {
    if (instance.get() == this) instance = nullptr;
  }
};

}  // namespace Ostel::Tools
