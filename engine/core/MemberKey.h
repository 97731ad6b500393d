// An owner and one of its operations as a value that compares equal for the
// same pair: operation pointers cannot be ordered or hashed, but their bytes
// can be compared. Event lists key their registrations with it.
#pragma once
#include <array>
#include <cstring>

namespace engine {

struct MemberKey {
  const void* owner = nullptr;
  std::array<unsigned char, 16> member{};
  bool operator==(const MemberKey&) const = default;

  template <class T, class M>
  static MemberKey Of(const T* owner, M method) {
    static_assert(sizeof(M) <= 16, "operation handle too large for a key");
    MemberKey key;
    key.owner = owner;
    std::memcpy(key.member.data(), &method, sizeof(M));
    return key;
  }
};

}  // namespace engine
