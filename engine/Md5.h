// MD5 digests of byte texts (OpenSSL libcrypto), as lowercase hexadecimal text.
#pragma once
#include <string>
#include <string_view>

namespace engine {

class Md5 {
 public:
  // 32 lowercase hexadecimal characters, two per byte of the digest.
  static std::string Hex(std::string_view bytes);
};

}  // namespace engine
