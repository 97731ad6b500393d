#include "core/Md5Utils.h"

#include <openssl/evp.h>

namespace TavroLS::Common::Utils::Md5 {
namespace {
template <class T>
std::future<T> Ready(T value) {
  std::promise<T> p;
  p.set_value(std::move(value));
  return p.get_future();
}
}  // namespace

Md5Utils::Digest Md5Utils::Compute(const void* data, size_t size) {
  Digest d{};
  unsigned int len = 0;
  EVP_Digest(data, size, d.data(), &len, EVP_md5(), nullptr);
  return d;
}

Md5Utils::Digest Md5Utils::ToMd5Bytes(const std::vector<uint8_t>& bytes) { return Compute(bytes.data(), bytes.size()); }
Md5Utils::Digest Md5Utils::ToMd5Bytes(const std::string& text) { return Compute(text.data(), text.size()); }

std::string Md5Utils::ToMd5(const std::vector<uint8_t>& bytes) {
  Digest d = ToMd5Bytes(bytes);
  return ToHexString(d.data(), d.size());
}
std::string Md5Utils::ToMd5(const std::string& text) {
  Digest d = ToMd5Bytes(text);
  return ToHexString(d.data(), d.size());
}

std::string Md5Utils::ToHexString(const uint8_t* bytes, size_t count) {
  static const char kHex[] = "0123456789abcdef";
  std::string out(count * 2, '0');
  for (size_t i = 0; i < count; ++i) {
    out[i * 2] = kHex[bytes[i] >> 4];
    out[i * 2 + 1] = kHex[bytes[i] & 15];
  }
  return out;
}

std::future<Md5Utils::Digest> Md5Utils::ToMd5BytesAsync(const std::vector<uint8_t>& bytes) { return Ready(ToMd5Bytes(bytes)); }
std::future<Md5Utils::Digest> Md5Utils::ToMd5BytesAsync(const std::string& text) { return Ready(ToMd5Bytes(text)); }
std::future<std::string> Md5Utils::ToMd5Async(const std::vector<uint8_t>& bytes) { return Ready(ToMd5(bytes)); }
std::future<std::string> Md5Utils::ToMd5Async(const std::string& text) { return Ready(ToMd5(text)); }

}  // namespace TavroLS::Common::Utils::Md5
