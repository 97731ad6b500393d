// Push messaging as the game sees it: the registration token and incoming
// messages, each told to its handlers on a worker thread.
#pragma once
#include <functional>
#include <map>
#include <string>

class PushMessaging {
 public:
  struct Message {
    std::string from;
    std::map<std::string, std::string> data;
  };
  virtual ~PushMessaging() = default;
  // Both return a handle for Remove. Handlers run on a worker thread.
  virtual int AddTokenReceived(std::function<void(const std::string& token)> handler) = 0;
  virtual int AddMessageReceived(std::function<void(const Message& message)> handler) = 0;
  virtual void Remove(int handle) = 0;
};
