// MD5 digests of byte texts (OpenSSL libcrypto), as the 16 digest bytes or as
// lowercase hexadecimal text.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Md5 {
 public:
  using Digest = std::array<uint8_t, 16>;
  static Digest Bytes(std::string_view bytes);
  // 32 lowercase hexadecimal characters, two per byte of the digest.
  static std::string Hex(std::string_view bytes);
  static std::string ToHex(const uint8_t* bytes, size_t count);
};

}  // namespace engine
