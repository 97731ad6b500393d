/*
 * Hands the hashing and the hex conversion to the engine's MD5 code and fits both to byte vectors
 * and strings. The overloads meet in Compute, the text forms add ToHexString, and the async forms
 * wrap a result that is already finished.
 */
#include "core/Md5Utils.h"

#include <string_view>

#include "engine/io/Md5.h"

namespace TavroLS::Common::Utils::Md5 {
namespace {
// The value is set before the promise goes out of scope, so the future keeps it and get() returns
// without waiting.
template <class T>
std::future<T> Ready(T value) {
  std::promise<T> p;
  p.set_value(std::move(value));
  return p.get_future();
}
}  // namespace

// The size is passed explicitly, so zero bytes inside the data are hashed too, and empty input
// works even when its pointer is null.
Md5Utils::Digest Md5Utils::Compute(const void* data, size_t size) {
  return engine::Md5::Bytes(std::string_view(static_cast<const char*>(data), size));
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

std::string Md5Utils::ToHexString(const uint8_t* bytes, size_t count) { return engine::Md5::ToHex(bytes, count); }

// The digest is computed before the future exists, so an exception leaves this call directly and
// is not stored in the future.
std::future<Md5Utils::Digest> Md5Utils::ToMd5BytesAsync(const std::vector<uint8_t>& bytes) { return Ready(ToMd5Bytes(bytes)); }
std::future<Md5Utils::Digest> Md5Utils::ToMd5BytesAsync(const std::string& text) { return Ready(ToMd5Bytes(text)); }
std::future<std::string> Md5Utils::ToMd5Async(const std::vector<uint8_t>& bytes) { return Ready(ToMd5(bytes)); }
std::future<std::string> Md5Utils::ToMd5Async(const std::string& text) { return Ready(ToMd5(text)); }

}  // namespace TavroLS::Common::Utils::Md5
