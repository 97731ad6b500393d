/*
 * Reads and writes typed values in a store that itself holds ints, floats and strings. Bools are
 * kept as ints, while doubles and date-times become decimal text and must parse back in full, or
 * the caller's default is returned. Each setter writes to the store first and only then hands its
 * flag to Flush, so a requested save comes after the write.
 */
#include "app/PlayerPrefs_T.h"

#include <charconv>

#include "app/PlayerPrefsTool.h"

namespace Quorv {
namespace {

// Bits 63 and 62 hold the kind and the mask keeps the 62 tick bits below them. Stored values
// depend on this layout, so changing it would make existing entries read back wrongly.
constexpr uint64_t kKindUtc = 0x4000000000000000ULL;
constexpr uint64_t kKindLocal = 0x8000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;

void Flush(bool now) {
  if (now) PlayerPrefsTool::SaveAfterTransaction();
}

}  // namespace

void PlayerPrefs_T::SetBool(const std::string& key, bool value, bool isSaveImmediately) {
  SetInt(key, value ? 1 : 0, isSaveImmediately);
}
// Only an exact 1 counts as true. A stored 2 is false even with a default of true, because the
// default stands in for an absent key, not an odd value.
bool PlayerPrefs_T::GetBool(const std::string& key) { return GetInt(key) == 1; }
bool PlayerPrefs_T::GetBool(const std::string& key, bool defaultValue) {
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefs_T::SetInt(const std::string& key, int value, bool isSaveImmediately) {
  engine::PlayerPrefs::SetInt(key, value);
  Flush(isSaveImmediately);
}
int PlayerPrefs_T::GetInt(const std::string& key, int defaultValue) {
  return engine::PlayerPrefs::GetInt(key, defaultValue);
}

void PlayerPrefs_T::SetFloat(const std::string& key, float value, bool isSaveImmediately) {
  engine::PlayerPrefs::SetFloat(key, value);
  Flush(isSaveImmediately);
}
float PlayerPrefs_T::GetFloat(const std::string& key, float defaultValue) {
  return engine::PlayerPrefs::GetFloat(key, defaultValue);
}

void PlayerPrefs_T::SetDouble(const std::string& key, double value, bool isSaveImmediately) {
  char buf[64];
  // Seventeen significant digits are enough to restore any finite double bit for bit. The longest
  // result has 24 characters, so the buffer cannot run out, and since to_chars writes no
  // terminator the string is built up to res.ptr.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
  SetString(key, std::string(buf, res.ptr), isSaveImmediately);
}
double PlayerPrefs_T::GetDouble(const std::string& key, double defaultValue) {
  std::string text = GetString(key);
  double value = 0;
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12abc" would give 12 without the
  // check that parsing reached the end.
  if (text.empty() || res.ec != std::errc() || res.ptr != end) return defaultValue;
  return value;
}

void PlayerPrefs_T::SetString(const std::string& key, const std::string& value, bool isSaveImmediately) {
  engine::PlayerPrefs::SetString(key, value);
  Flush(isSaveImmediately);
}
std::string PlayerPrefs_T::GetString(const std::string& key) { return GetString(key, DEFAULT_STRING); }
std::string PlayerPrefs_T::GetString(const std::string& key, const std::string& defaultValue) {
  return engine::PlayerPrefs::GetString(key, defaultValue);
}

int64_t PlayerPrefs_T::ToBinary(const engine::DateTime& value) {
  switch (value.kind) {
    case engine::DateTimeKind::Utc:
      return static_cast<int64_t>(static_cast<uint64_t>(value.ticks) | kKindUtc);
    case engine::DateTimeKind::Local:
      // With a local offset of +2 hours, 03:30 is stored as the ticks of 01:30. Bit 63 makes the
      // number negative, and the text keeps its minus sign.
      return static_cast<int64_t>(static_cast<uint64_t>(value.ToUniversalTime().ticks) | kKindLocal);
    default:
      return value.ticks;
  }
}

engine::DateTime PlayerPrefs_T::FromBinary(int64_t binary) {
  uint64_t bits = static_cast<uint64_t>(binary);
  auto ticks = static_cast<int64_t>(bits & kTicksMask);
  // The ticks are labelled Utc first so that ToLocalTime applies the offset in force when reading.
  if (bits & kKindLocal) return engine::DateTime(ticks, engine::DateTimeKind::Utc).ToLocalTime();
  if (bits & kKindUtc) return engine::DateTime(ticks, engine::DateTimeKind::Utc);
  return engine::DateTime(ticks);
}

void PlayerPrefs_T::SetDateTime(const std::string& key, const engine::DateTime& value, bool isSaveImmediately) {
  SetString(key, std::to_string(ToBinary(value)), isSaveImmediately);
}
engine::DateTime PlayerPrefs_T::GetDateTime(const std::string& key) { return GetDateTime(key, DEFAULT_DATE_TIME); }
engine::DateTime PlayerPrefs_T::GetDateTime(const std::string& key, const engine::DateTime& defaultValue) {
  std::string text = GetString(key);
  int64_t binary = 0;
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, binary);
  if (text.empty() || res.ec != std::errc() || res.ptr != end) return defaultValue;
  return FromBinary(binary);
}

bool PlayerPrefs_T::HasKey(const std::string& key) { return engine::PlayerPrefs::HasKey(key); }
void PlayerPrefs_T::DeleteKey(const std::string& key) {
  engine::PlayerPrefs::DeleteKey(key);
  // Deletes take no flag and always save.
  Flush(true);
}
void PlayerPrefs_T::DeleteAll() {
  engine::PlayerPrefs::DeleteAll();
  Flush(true);
}
void PlayerPrefs_T::Save() { Flush(true); }

}  // namespace Quorv
