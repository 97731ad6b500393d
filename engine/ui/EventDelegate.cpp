/*
 * Runs handlers that are either a callback or a method found by name on a game object, and keeps
 * lists of them that may change while they run. Removing only marks an entry, and Sweep erases
 * marked entries once no Execute is in progress.
 */
#include "engine/ui/EventDelegate.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

bool EventDelegate::Execute() const {
  // A callback wins over target and method when both are set.
  if (callback) {
    callback();
    return true;
  }
  GameObject* go = target.get();
  if (!go || method.empty()) return false;
  for (auto& c : go->components()) {
    if (c->destroyed()) continue;
    const TypeInfo* info = TypeRegistry::Of(*c);
    if (!info) continue;
    auto it = info->methods.find(method);
    if (it == info->methods.end()) continue;
    // The first component that has the method takes the call. Returning at once also means the
    // loop does not go on over components the method may have changed.
    it->second(*c);
    return true;
  }
  Debug::LogWarning("EventDelegate: no component on \"" + go->name() + "\" has \"" + method + "\"");
  return false;
}

int EventDelegateList::Add(const EventDelegate& handler) {
  EventDelegate& d = Append();
  // Assigning the handler overwrites the id, so the one from Append is saved and put back. A
  // handler copied from another list thus cannot bring its own id along.
  int id = d.id;
  d = handler;
  d.id = id;
  return id;
}

EventDelegate& EventDelegateList::Append() {
  // Entries are allocated one by one, so the returned reference stays valid when items_ grows.
  auto e = std::make_shared<Entry>();
  e->handler.id = ++nextId_;
  items_.push_back(e);
  return e->handler;
}

int EventDelegateList::Add(std::function<void()> callback, bool oneShot) {
  EventDelegate d;
  d.callback = std::move(callback);
  d.oneShot = oneShot;
  return Add(d);
}

int EventDelegateList::Add(GameObject* target, const std::string& method, bool oneShot) {
  EventDelegate d;
  d.target = target;
  d.method = method;
  d.oneShot = oneShot;
  return Add(d);
}

void EventDelegateList::Remove(int id) {
  for (auto& e : items_)
    if (e->handler.id == id) e->removed = true;
  Sweep();
}

void EventDelegateList::Remove(GameObject* target, const std::string& method) {
  for (auto& e : items_)
    if (!e->handler.callback && e->handler.target.get() == target && e->handler.method == method) e->removed = true;
  Sweep();
}

void EventDelegateList::Clear() {
  for (auto& e : items_) e->removed = true;
  Sweep();
}

int EventDelegateList::count() const {
  int n = 0;
  for (auto& e : items_)
    if (!e->removed) ++n;
  return n;
}

std::vector<EventDelegate> EventDelegateList::handlers() const {
  std::vector<EventDelegate> out;
  for (auto& e : items_)
    if (!e->removed) out.push_back(e->handler);
  return out;
}

void EventDelegateList::Execute() {
  ++executing_;
  // Handlers added by a running handler lie beyond n and wait for the next Execute.
  size_t n = items_.size();
  for (size_t i = 0; i < n && i < items_.size(); ++i) {
    std::shared_ptr<Entry> e = items_[i];
    if (e->removed) continue;
    // Marked before it runs, so a handler that triggers this list again is not run twice.
    if (e->handler.oneShot) e->removed = true;
    e->handler.Execute();
  }
  --executing_;
  Sweep();
}

void EventDelegateList::Sweep() {
  // In nested runs only the outermost one erases, which keeps the indices of the others valid.
  if (executing_ > 0) return;
  std::erase_if(items_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
}

}  // namespace engine
