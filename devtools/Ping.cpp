/*
 * Times one echo on a worker thread. The constructor starts Run, which resolves the address, tries
 * ICMP and turns to TCP only when ICMP cannot be used. All waits for an answer share one deadline,
 * and the result goes back through the atomics in Shared, with done set last.
 */
#include "devtools/Ping.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative time-out as waiting without end.
int RemainingMs(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

int ElapsedMs(Clock::time_point start) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// IPv4 only, taking the first address found. On failure out is left as it was.
bool Resolve(const std::string& address, sockaddr_in& out) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (address.empty() || getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  std::memcpy(&out, found->ai_addr, sizeof out);
  freeaddrinfo(found);
  return true;
}

// 1: answered, 0: timed out, -1: this way is not open to us.
int IcmpEcho(const sockaddr_in& to, Clock::time_point deadline) {
  // A datagram ICMP socket needs no raw-socket rights, but the system may refuse it; -1 then sends
  // Run to TCP.
  int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
  if (fd < 0) return -1;
  icmphdr request{};
  request.type = ICMP_ECHO;
  request.un.echo.sequence = htons(1);  // the kernel fills in the id and the checksum
  int result = -1;
  if (::sendto(fd, &request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) >= 0) {
    result = 0;
    char reply[256];
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, RemainingMs(deadline)) <= 0) break;
      ssize_t n = ::recv(fd, reply, sizeof reply, 0);
      // Other messages, such as an unreachable notice, are passed over and the wait goes on until
      // the deadline.
      if (n >= static_cast<ssize_t>(sizeof(icmphdr)) && reinterpret_cast<icmphdr*>(reply)->type == ICMP_ECHOREPLY) {
        result = 1;
        break;
      }
      if (RemainingMs(deadline) == 0) break;
    }
  }
  ::close(fd);
  return result;
}

// 1: the host answered (accepted or refused), 0: timed out or unreachable.
int TcpEcho(sockaddr_in to, Clock::time_point deadline) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  if (fd < 0) return 0;
  to.sin_port = htons(7);
  int result = 0;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
    result = 1;
  } else if (errno == ECONNREFUSED) {
    // A refusal also has to come from the other end, so it times the round trip as well as an
    // accepted connection does.
    result = 1;
  } else if (errno == EINPROGRESS) {
    // The socket becomes writable when the connection attempt ends, whether it worked or not;
    // SO_ERROR tells which.
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, RemainingMs(deadline)) > 0) {
      int error = 0;
      socklen_t len = sizeof error;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
      result = (error == 0 || error == ECONNREFUSED) ? 1 : 0;
    }
  }
  ::close(fd);
  return result;
}

}  // namespace

Ping::Ping(const std::string& address, float timeoutSeconds)
    : address_(address), shared_(std::make_shared<Shared>()) {
  // Kept between 10 ms and 60 s: a time-out of 0 becomes 10 ms, one of 100 becomes 60000 ms.
  int timeoutMs = static_cast<int>(std::clamp(timeoutSeconds, 0.01f, 60.0f) * 1000);
  std::shared_ptr<Shared> shared = shared_;
  std::string to = address;
  // The worker gets copies of the address and the shared pointer, never this, so it can outlive
  // the Ping.
  worker_ = engine::Thread::Start([to, timeoutMs, shared] { Run(to, timeoutMs, *shared); });
}

void Ping::Run(const std::string& address, int timeoutMs, Shared& shared) {
  Clock::time_point start = Clock::now();
  Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
  sockaddr_in to{};
  int answered = 0;
  if (Resolve(address, to)) {
    answered = IcmpEcho(to, deadline);
    if (answered < 0) answered = TcpEcho(to, deadline);
  }
  if (answered == 1) {
    shared.time = ElapsedMs(start);
  } else {
    // A name that fails to resolve quickly ends with time -1 but timedOut false, as the deadline
    // has not passed.
    shared.timedOut = RemainingMs(deadline) == 0;
  }
  // Must stay last: a reader that sees done can then rely on time and timedOut being final.
  shared.done = true;
}
