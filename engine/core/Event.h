// A list of callbacks; adding returns a handle, so one registration can be
// removed again even though std::function cannot be compared.
#pragma once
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
    handlers_.push_back({id, std::move(h)});
    return id;
  }
  bool Remove(int id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == id) {
        handlers_.erase(it);
        return true;
      }
    return false;
  }
  void Clear() { handlers_.clear(); }
  size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }
  // Handlers added while the event runs are called from the next run on.
  void Invoke(Args... args) {
    auto copy = handlers_;
    for (auto& [id, h] : copy)
      if (h) h(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

}  // namespace engine
