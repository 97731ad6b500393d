/*
 * Computes MD5 in one call to OpenSSL's EVP interface; Hex passes the digest from Bytes through
 * ToHex to get text.
 */
#include "engine/io/Md5.h"

#include <openssl/evp.h>

namespace engine {

Md5::Digest Md5::Bytes(std::string_view bytes) {
  Digest d{};
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), d.data(), &length, EVP_md5(), nullptr);
  return d;
}

std::string Md5::Hex(std::string_view bytes) {
  Digest d = Bytes(bytes);
  return ToHex(d.data(), d.size());
}

std::string Md5::ToHex(const uint8_t* bytes, size_t count) {
  static const char digits[] = "0123456789abcdef";
  std::string out(count * 2, '0');
  for (size_t i = 0; i < count; ++i) {
    // High four bits first: 0x4f becomes '4', then 'f'.
    out[i * 2] = digits[bytes[i] >> 4];
    out[i * 2 + 1] = digits[bytes[i] & 15];
  }
  return out;
}

}  // namespace engine
