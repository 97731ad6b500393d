// A list of callbacks; adding returns a handle, so one registration can be
// removed again even though std::function cannot be compared. Running it
// copies nothing, so an event raised every frame costs no memory.
#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  int Add(Handler h) {
    int id = nextId_++;
    // While the event runs the list is not grown: a handler being called
    // lives in it, and growing would move it.
    (running() ? added_ : handlers_.items).push_back({id, std::move(h)});
    return id;
  }
  bool Remove(int id) {
    if (id <= 0) return false;
    for (auto it = added_.begin(); it != added_.end(); ++it)
      if (it->first == id) {
        added_.erase(it);
        return true;
      }
    auto& items = handlers_.items;
    for (auto it = items.begin(); it != items.end(); ++it)
      if (it->first == id) {
        // A running handler may be the one removed: mark it and drop it
        // once the event has returned.
        if (running()) {
          it->first = 0;
          removed_ = true;
        } else {
          items.erase(it);
        }
        return true;
      }
    return false;
  }
  void Clear() {
    added_.clear();
    if (!running()) {
      handlers_.items.clear();
      return;
    }
    for (auto& entry : handlers_.items) entry.first = 0;
    removed_ = !handlers_.items.empty();
  }
  size_t size() const {
    size_t live = added_.size();
    for (const auto& entry : handlers_.items) live += entry.first != 0;
    return live;
  }
  bool empty() const { return size() == 0; }
  // Handlers added while the event runs are called from the next run on;
  // handlers removed while it runs are not called after their removal. A
  // handler may destroy the event (with its owner): the run then ends after
  // that handler, and the handlers still being called live until it has.
  void Invoke(Args... args) {
    Run run(*this);
    const size_t count = handlers_.items.size();
    for (size_t i = 0; i < count; ++i) {
      auto& entry = handlers_.items[i];
      if (entry.first == 0 || !entry.second) continue;
      entry.second(args...);
      if (!run.event) return;
    }
  }

 private:
  using Entry = std::pair<int, Handler>;
  // One Invoke on the stack; `event` is cleared when the event is destroyed
  // during it.
  struct Run {
    explicit Run(Event& e) : event(&e), outer(e.handlers_.run) { e.handlers_.run = this; }
    ~Run() {
      if (!event) return;
      event->handlers_.run = outer;
      if (!outer) event->Settle();
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    Event* event;
    Run* outer;
    // The handlers of a destroyed event, kept by the outermost run.
    std::vector<Entry> kept;
  };
  // The handlers and the innermost run; a copy or move never takes the run.
  struct Handlers {
    std::vector<Entry> items;
    Run* run = nullptr;
    Handlers() = default;
    Handlers(const Handlers& o) : items(o.items) {}
    Handlers(Handlers&& o) noexcept : items(std::move(o.items)) {}
    Handlers& operator=(const Handlers& o) {
      items = o.items;
      return *this;
    }
    Handlers& operator=(Handlers&& o) noexcept {
      items = std::move(o.items);
      return *this;
    }
    ~Handlers() {
      if (!run) return;
      // A moved vector keeps its elements where they are, so the handlers
      // being called stay alive in the outermost run.
      Run* r = run;
      for (; r->outer; r = r->outer) r->event = nullptr;
      r->event = nullptr;
      r->kept = std::move(items);
    }
  };

  bool running() const { return handlers_.run != nullptr; }
  void Settle() {
    if (removed_) {
      std::erase_if(handlers_.items, [](const auto& entry) { return entry.first == 0; });
      removed_ = false;
    }
    if (!added_.empty()) {
      for (auto& entry : added_) handlers_.items.push_back(std::move(entry));
      added_.clear();
    }
  }

  Handlers handlers_;
  std::vector<Entry> added_;
  int nextId_ = 1;
  bool removed_ = false;
};

}  // namespace engine
