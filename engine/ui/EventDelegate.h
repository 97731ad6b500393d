// Handlers of a widget event (a button's click, a toggle's change, a tween's
// end). Templates name an operation of a component on an object, which is
// called by name ({"target": {"ref": "Path"}, "method": "OnBack"}); code adds
// functions. A one-shot handler is removed after its first call.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

namespace engine {

struct EventDelegate {
  Ref<GameObject> target;
  std::string method;
  std::function<void()> callback;
  bool oneShot = false;
  int id = 0;

  // Calls the callback, or the first component on the target whose type
  // declares the method; false when neither is there.
  bool Execute() const;

  template <class F>
  static void Declare(F& f) {
    f.field("target", &EventDelegate::target);
    f.field("method", &EventDelegate::method);
    f.field("oneShot", &EventDelegate::oneShot);
  }
};

class EventDelegateList {
 public:
  // Returns an id for Remove.
  int Add(std::function<void()> callback, bool oneShot = false);
  int Add(GameObject* target, const std::string& method, bool oneShot = false);
  int Add(const EventDelegate& handler);
  // A new empty handler to fill in place; it stays where it is for the
  // list's life (references inside it are resolved after loading).
  EventDelegate& Append();
  void Remove(int id);
  void Remove(GameObject* target, const std::string& method);
  void Clear();
  // Calls every handler in order. Handlers may add or remove handlers (also
  // themselves) while it runs; added ones wait for the next call, one-shot
  // handlers go after their call.
  void Execute();
  int count() const;
  // The handlers, for authoring (copies).
  std::vector<EventDelegate> handlers() const;

 private:
  struct Entry {
    EventDelegate handler;
    bool removed = false;
  };
  void Sweep();
  // Shared, so a handler that is running stays alive whatever it does to the list.
  std::vector<std::shared_ptr<Entry>> items_;
  int nextId_ = 0;
  int executing_ = 0;
};

template <>
struct Codec<EventDelegateList> {
  static void Read(const Json& j, EventDelegateList& list, LoadContext& ctx) {
    list.Clear();
    if (j.is_null()) return;
    for (const Json& item : j) Codec<EventDelegate>::Read(item, list.Append(), ctx);
  }
  static void Write(const EventDelegateList& list, Json& j, SaveContext& ctx) {
    Codec<std::vector<EventDelegate>>::Write(list.handlers(), j, ctx);
  }
};

}  // namespace engine
