// The registered clients of a per-frame pass (the developer overlay's GUI
// clients, the gizmo drawers): kept once each, in the order they came, and
// called in that order. A client may leave, or make another leave, while
// the pass runs: the one that left is not called.
#pragma once
#include <algorithm>
#include <vector>

namespace engine {

template <class Client>
class PassClients {
 public:
  // False when the client is null or already there.
  bool Add(Client* client) {
    if (!client || Contains(client)) return false;
    clients_.push_back(client);
    return true;
  }
  // False when the client was not there.
  bool Remove(Client* client) {
    if (!Contains(client)) return false;
    std::erase(clients_, client);
    std::replace(pass_.begin(), pass_.end(), client, static_cast<Client*>(nullptr));
    return true;
  }
  bool Contains(const Client* client) const {
    return std::find(clients_.begin(), clients_.end(), client) != clients_.end();
  }
  bool empty() const { return clients_.empty(); }
  void Clear() {
    clients_.clear();
    pass_.clear();
  }
  // Calls fn for each client, on a copy of the list taken at the start.
  template <class Fn>
  void Run(Fn&& fn) {
    pass_ = clients_;
    for (size_t i = 0; i < pass_.size(); ++i)
      if (pass_[i]) fn(*pass_[i]);
    pass_.clear();
  }

 private:
  std::vector<Client*> clients_;
  std::vector<Client*> pass_;
};

}  // namespace engine
