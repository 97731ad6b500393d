// Ref<T>: a weak handle to an engine object that reads as null once the object
// is destroyed, so no dangling pointer outlives a destroy or a scene change.
#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    reset(o.get());
  }

  Ref& operator=(T* p) {
    reset(p);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    reset(nullptr);
    return *this;
  }

  T* get() const { return token_ && token_->object ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  void reset(T* p) {
    ptr_ = p;
    token_.reset();
    if (p) {
      const Object* o = p;
      if (o->destroyed()) {
        ptr_ = nullptr;
      } else {
        token_ = o->lifeToken();
      }
    }
  }
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
