/*
 * Tells whether a local TCP port answers, from a cached result that a background thread refreshes.
 * In Auto mode IsReachable starts a probe when the last is too old and returns the last known
 * result without waiting for the new one; the other modes give a fixed answer. The probe shares
 * only atomic flags with its callers, and probeMutex_ guards the thread object.
 */
#include "services/platform/LocalReachability.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Debug.h"

LocalReachability::LocalReachability(OnlineMode mode, LoopbackAddress address, ServiceClock& clock)
    : mode_(mode), address_(std::move(address)), clock_(clock) {
  if (mode_ == OnlineMode::Auto && !IsLoopback(address_.host))
    engine::Debug::LogWarning("Services: \"" + address_.host +
                              "\" is not a loopback address; the network counts as unreachable");
}

LocalReachability::~LocalReachability() { WaitForProbe(); }

bool LocalReachability::IsLoopback(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  in_addr v4{};
  return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

bool LocalReachability::IsReachable() {
  if (mode_ != OnlineMode::Auto) return mode_ == OnlineMode::On;
  if (!IsLoopback(address_.host) || address_.port <= 0 || address_.port > 65535) return false;
  engine::DateTime now = clock_.UtcNow();
  // The last test covers a clock set back, which would otherwise keep the old result until the
  // time caught up.
  bool stale = !tried_ || (now - lastTry_).TotalSeconds() >= CACHE_TIME || now < lastTry_;
  if (stale && !probing_.load()) {
    std::lock_guard<std::mutex> lock(probeMutex_);
    // The earlier probe has cleared its flag by now, so this join is short.
    if (probe_.valid()) probe_.Join();
    tried_ = true;
    lastTry_ = now;
    // Set before the thread starts, so later calls do not start a second probe. The thread clears
    // it only after storing its result.
    probing_.store(true);
    LoopbackAddress address = address_;
    probe_ = engine::Thread::Start([this, address] {
      reachable_.store(TryConnect(address.host, address.port, CONNECT_LIMIT));
      probing_.store(false);
    });
  }
  return reachable_.load();
}

void LocalReachability::WaitForProbe() {
  std::lock_guard<std::mutex> lock(probeMutex_);
  if (probe_.valid()) probe_.Join();
  // An empty thread is not valid, so the next call does not join the finished one again.
  probe_ = engine::Thread();
}

// The limit is in seconds, so 0.5 becomes a wait of 500 ms. Only numeric addresses and "localhost"
// are accepted.
bool LocalReachability::TryConnect(const std::string& host, int port, double limit) {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family = AF_INET;
  if (host == "::1") {
    auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
    a->sin6_family = AF_INET6;
    a->sin6_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET6, "::1", &a->sin6_addr);
    family = AF_INET6;
    length = sizeof(sockaddr_in6);
  } else {
    auto* a = reinterpret_cast<sockaddr_in*>(&storage);
    a->sin_family = AF_INET;
    a->sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, host == "localhost" ? "127.0.0.1" : host.c_str(), &a->sin_addr) != 1) return false;
    length = sizeof(sockaddr_in);
  }
  // Non-blocking, so that connect returns at once and the poll below sets how long to wait.
  int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool connected = false;
  if (connect(fd, reinterpret_cast<sockaddr*>(&storage), length) == 0) {
    connected = true;
  } else if (errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, static_cast<int>(limit * 1000)) == 1) {
      int error = 0;
      socklen_t size = sizeof error;
      // A socket also turns writable when the connection is refused; only SO_ERROR being 0 means
      // it succeeded.
      connected = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
  }
  close(fd);
  return connected;
}
