// MD5 digests (RFC 1321) of bytes or of a text's UTF-8 bytes, as bytes or as
// lower-case hexadecimal.
#pragma once
#include <array>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace TavroLS::Common::Utils::Md5 {

class Md5Utils {
 public:
  using Digest = std::array<uint8_t, 16>;
  static Digest ToMd5Bytes(const std::vector<uint8_t>& bytes);
  static Digest ToMd5Bytes(const std::string& text);
  static std::string ToMd5(const std::vector<uint8_t>& bytes);
  static std::string ToMd5(const std::string& text);
  static std::string ToHexString(const uint8_t* bytes, size_t count);
  static std::string ToHexString(const std::vector<uint8_t>& bytes) { return ToHexString(bytes.data(), bytes.size()); }
  // Computed on the caller's thread; the future is ready when returned.
  static std::future<Digest> ToMd5BytesAsync(const std::vector<uint8_t>& bytes);
  static std::future<Digest> ToMd5BytesAsync(const std::string& text);
  static std::future<std::string> ToMd5Async(const std::vector<uint8_t>& bytes);
  static std::future<std::string> ToMd5Async(const std::string& text);

 private:
  static Digest Compute(const void* data, size_t size);
};

}  // namespace TavroLS::Common::Utils::Md5
