/*
 * Keeps a list of callbacks for each event id and calls them in registration order on a post.
 * s_instance names the current bus: Instance makes one when there is none, Awake claims the place
 * or destroys the newcomer, and OnDestroy gives it up. Removal finds a registration by the key it
 * was added with.
 */
#include "core/EventDispatcher.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace EventDispatcher {

EventDispatcher* EventDispatcher::Instance() {
  if (!s_instance) {
    auto* go = new engine::GameObject("Singleton - EventDispatcher");
    EventDispatcher* bus = go->AddComponent<EventDispatcher>();
    // Set here as well, so the reference holds whether or not Awake has run by now.
    s_instance = bus;
  }
  return s_instance.get();
}

bool EventDispatcher::HasInstance() { return static_cast<bool>(s_instance); }

void EventDispatcher::Add(EventID eventID, const ListenerKey& key, Callback callback) {
  _listeners[eventID].push_back({key, std::move(callback)});
}

EventDispatcher::ListenerKey EventDispatcher::RegisterListener(EventID eventID, Callback callback) {
  ListenerKey key;
  // Plain callbacks share an empty owner part, so the serial alone tells them apart. It starts at
  // 1, while owner keys carry 0.
  key.serial = nextSerial_++;
  Add(eventID, key, std::move(callback));
  return key;
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end()) return;
  // Removals leave an emptied list in the map; the next post for that id drops it.
  if (it->second.empty()) {
    _listeners.erase(it);
    return;
  }
  // The list as it is now: registrations and removals made by the callbacks
  // count from the next post on.
  std::vector<Listener> taken = it->second;
  // Walking the copy keeps the iterators valid when a callback registers or removes. A listener
  // removed midway is still called in this post.
  for (const Listener& l : taken)
    if (l.callback) l.callback(param);
}

void EventDispatcher::RemoveListener(EventID eventID, const ListenerKey& key) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end()) return;
  auto& list = it->second;
  for (auto r = list.rbegin(); r != list.rend(); ++r)
    if (r->key == key) {
      // A reverse iterator's base() is one element further on, so std::next brings it back to the
      // match. The erase invalidates r, hence the return straight after.
      list.erase(std::next(r).base());
      return;
    }
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

int EventDispatcher::ListenerCount(EventID eventID) const {
  auto it = _listeners.find(eventID);
  return it == _listeners.end() ? 0 : static_cast<int>(it->second.size());
}

void EventDispatcher::Awake() {
  EventDispatcher* current = s_instance.get();
  if (current && current != this && current->GetInstanceID() != GetInstanceID()) {
    engine::Debug::Log("An instance of EventDispatcher already exist : " + current->gameObject()->name() +
                       " So destroy this instance : " + gameObject()->name());
    // Destroys the whole game object, not just this component, and leaves s_instance on the older
    // bus.
    engine::Destroy(gameObject());
    return;
  }
  s_instance = this;
}

void EventDispatcher::OnDestroy() {
  // Every registration goes with the bus, whether or not it was the current one.
  ClearAllListener();
  // A duplicate destroyed by Awake must not clear the reference to the bus that stays.
  if (s_instance.get() == this) s_instance = nullptr;
}

}  // namespace EventDispatcher
