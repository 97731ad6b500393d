// The message bus and service locator: handlers registered per message type,
// and services registered by type. The game resets both on every scene unload.
#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class MessageRouter {
 public:
  // Registers a handler for messages of type T; the handle removes it again.
  template <class T>
  int AddHandler(std::function<void(const T&)> handler) {
    int id = nextId_++;
    handlers_[typeid(T)].push_back({id, [h = std::move(handler)](const void* m) { h(*static_cast<const T*>(m)); }});
    return id;
  }
  template <class T>
  bool RemoveHandler(int handle) {
    auto it = handlers_.find(typeid(T));
    if (it == handlers_.end()) return false;
    auto& list = it->second;
    for (auto h = list.begin(); h != list.end(); ++h)
      if (h->first == handle) {
        list.erase(h);
        return true;
      }
    return false;
  }
  // Calls every handler registered for T; a message nobody handles is dropped.
  template <class T>
  void RaiseMessage(const T& message) {
    auto it = handlers_.find(typeid(T));
    if (it == handlers_.end()) return;
    auto copy = it->second;
    for (auto& [id, fn] : copy) fn(&message);
  }
  void ClearAllHandlers() { handlers_.clear(); }
  size_t handlerCount() const {
    size_t n = 0;
    for (auto& [t, l] : handlers_) n += l.size();
    return n;
  }

 private:
  std::unordered_map<std::type_index, std::vector<std::pair<int, std::function<void(const void*)>>>> handlers_;
  int nextId_ = 1;
};

class ServiceLocator {
 public:
  static ServiceLocator& Get() {
    static ServiceLocator locator;
    return locator;
  }
  // A kept service survives Reset (the router does).
  template <class T>
  void RegisterSingleton(std::shared_ptr<T> service, bool keep = false) {
    services_[typeid(T)] = {std::move(service), keep};
  }
  template <class T>
  T* Resolve() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.service.get());
  }
  // Forgets every service that was not registered as kept.
  void Reset() {
    for (auto it = services_.begin(); it != services_.end();)
      it = it->second.keep ? std::next(it) : services_.erase(it);
  }
  void Clear() { services_.clear(); }

 private:
  struct Entry {
    std::shared_ptr<void> service;
    bool keep = false;
  };
  std::unordered_map<std::type_index, Entry> services_;
};

// A stream of values built from an add/remove pair; disposing a subscription removes it.
template <class T>
class Observable {
 public:
  using Subscribe_ = std::function<int(std::function<void(const T&)>)>;
  using Unsubscribe_ = std::function<void(int)>;
  Observable(Subscribe_ add, Unsubscribe_ remove) : add_(std::move(add)), remove_(std::move(remove)) {}
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Unsubscribe_ remove, int id) : remove_(std::move(remove)), id_(id) {}
    void Dispose() {
      if (remove_ && id_) remove_(id_);
      id_ = 0;
    }

   private:
    Unsubscribe_ remove_;
    int id_ = 0;
  };
  Subscription Subscribe(std::function<void(const T&)> onNext) { return Subscription(remove_, add_(std::move(onNext))); }

 private:
  Subscribe_ add_;
  Unsubscribe_ remove_;
};

}  // namespace engine
