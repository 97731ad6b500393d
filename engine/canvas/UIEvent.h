// A parameterless event of the canvas UI (a button's click): calls authored in
// the template (a component and the name of one of its declared operations)
// and listeners added at run time. Removing all listeners keeps the authored
// calls.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MemberKey.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Content.h"

namespace engine {

// An authored call: the first component of the target object whose type
// declares the operation runs it.
struct PersistentCall {
  Ref<GameObject> target;
  std::string method;
  template <class F>
  static void Declare(F& f) {
    f.field("target", &PersistentCall::target).field("method", &PersistentCall::method);
  }
};

class UIEvent {
 public:
  std::vector<PersistentCall> calls;
  template <class F>
  static void Declare(F& f) {
    f.field("calls", &UIEvent::calls);
  }

  // A plain listener; the id removes exactly it.
  int AddListener(std::function<void()> fn);
  // An owner's operation; the same pair added twice is called twice.
  template <class T>
  int AddListener(T* owner, void (T::*method)()) {
    return Add([owner, method] { (owner->*method)(); }, MemberKey::Of(owner, method));
  }
  void RemoveListener(int id);
  // Removes every listener of that owner and operation.
  template <class T>
  void RemoveListener(T* owner, void (T::*method)()) {
    RemoveKey(MemberKey::Of(owner, method));
  }
  void RemoveAllListeners();
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  // The authored calls, then the listeners in the order they were added;
  // listeners added or removed while it runs take effect from the next call.
  void Invoke();

 private:
  struct Listener {
    int id;
    MemberKey key;
    std::function<void()> fn;
  };
  int Add(std::function<void()> fn, const MemberKey& key);
  void RemoveKey(const MemberKey& key);
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
