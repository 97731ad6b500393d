/*
 * Stores a guarded value as three rows: the value under category plus key, an MD5 digest under
 * "_A" and the index of the salt used under "_B". A setter passes CanWrite, builds the full key,
 * leaves out an unchanged value, then writes the value and its check entries. A getter reads the
 * value, computes the digest again and gives the default on a mismatch. Bools travel as ints;
 * longs, decimals and bool arrays travel as strings. The category, locks and salt index are static
 * state shared between calls, and the salts are loaded on first use.
 */
#include "app/PlayerPrefsTool.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/io/Md5.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Resources.h"

using engine::PlayerPrefs;

namespace {

const char* const kKeysFile = "Prefab/Manager/PrefsKeys.json";

// Only ok tells whether the salts can be used: after a failed load, base may be filled while the
// secrets are still empty.
struct Keys {
  bool loaded = false;
  bool ok = false;
  bool refusalReported = false;
  std::string base;
  std::array<std::string, 5> secrets;
};

Keys& LoadedKeys() {
  static Keys keys;
  if (keys.loaded) return keys;
  // Set before the read, so a missing or malformed file is tried and logged once, not again on
  // each guarded access.
  keys.loaded = true;
  engine::Json j;
  std::string file = engine::Resources::ContentPath(kKeysFile);
  // The order of the tests matters: the lookups by name need an object, and size() is asked only
  // of an array. The null default makes an absent entry fail its type test.
  bool ok = engine::Resources::ReadJsonFile(file, j) && j.is_object() && j.value("BASE_KEY", engine::Json()).is_string() &&
            j.value("SECRET_KEYS", engine::Json()).is_array() && j["SECRET_KEYS"].size() == 5;
  if (ok) {
    keys.base = j["BASE_KEY"].get<std::string>();
    // All five entries are tested before the first is copied, so a single entry that is not a
    // string leaves every secret empty.
    for (size_t i = 0; i < 5; ++i) ok = ok && j["SECRET_KEYS"][i].is_string();
    for (size_t i = 0; ok && i < 5; ++i) keys.secrets[i] = j["SECRET_KEYS"][i].get<std::string>();
  }
  keys.ok = ok;
  if (!ok)
    engine::Debug::LogError(std::string("preferences: ") + file +
                            " lacks BASE_KEY and five SECRET_KEYS; guarded values are neither read nor written "
                            "this run, so the stored progress stays as it is");
  return keys;
}

// Keys whose rejected value was already reported this run.
std::unordered_set<std::string>& Reported() {
  static std::unordered_set<std::string> reported;
  return reported;
}

// The initialiser runs once at program start and only registers the hook; the resets happen later,
// whenever the engine is reset.
const bool resetInstalled = [] {
  engine::AddResetHook([] {
    PlayerPrefsTool::category.clear();
    PlayerPrefsTool::_saveLock = 0;
    PlayerPrefsTool::encryptionLock = 0;
    PlayerPrefsTool::_secretKeyIndex = 0;
    PlayerPrefsTool::_flushPending = false;
    // This clears the loaded flag too, so the next guarded access reads the salts again from the
    // content folder then in use.
    LoadedKeys() = Keys();
    Reported().clear();
  });
  return true;
}();

template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, out);
  // from_chars stops at the first character it cannot use, so "12x" yields 12 with ptr at the x;
  // comparing ptr with end rejects it. The output may have changed by then, so use it only when
  // the result is true.
  return !text.empty() && res.ec == std::errc() && res.ptr == end;
}

// Without a precision, to_chars writes the shortest text that reads back as the same number,
// whatever the locale: 12.25 becomes "12.25".
std::string DecimalText(long double v) {
  char buf[128];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace

const std::string& PlayerPrefsTool::BASE_KEY() { return LoadedKeys().base; }
const std::array<std::string, 5>& PlayerPrefsTool::SECRET_KEYS() { return LoadedKeys().secrets; }

// Without the salts every read fails its check and gives the caller's default;
// writing would then store those defaults over the player's progress.
bool PlayerPrefsTool::CanWrite() {
  // With the checks off no digest is computed, so missing salts do not matter.
  if (encryptionLock != 0) return true;
  Keys& keys = LoadedKeys();
  if (keys.ok) return true;
  if (!keys.refusalReported) {
    keys.refusalReported = true;
    engine::Debug::LogError("preferences: a guarded value was not written (no check salts this run)");
  }
  return false;
}

// Returns a shared buffer that the next call overwrites. Callers that need the key for more than
// one step copy it into a local string first.
const std::string& PlayerPrefsTool::FullKey(const std::string& key) {
  _sb.clear();
  _sb += category;
  _sb += key;
  return _sb;
}

// The index must be 0 to 4: SaveEncryption keeps it there with its modulo, and EncryptionMatches
// tests it before calling. The type tag keeps the int 5 and the string "5" from sharing a digest.
std::string PlayerPrefsTool::GetEncryptionA(const std::string& typeTag, int index, const std::string& valueText) {
  std::string text;
  text.reserve(typeTag.size() + valueText.size() + 32);
  text += typeTag;
  text += '_';
  text += BASE_KEY();
  text += '_';
  text += SECRET_KEYS()[static_cast<size_t>(index)];
  text += '_';
  text += valueText;
  return engine::Md5::Hex(text);
}

std::string PlayerPrefsTool::FloatValueText(float value) {
  float whole = std::floor(value * 1000.0f);
  // NaN, infinity and very large values cannot be cast to int64_t with a defined result, so they
  // take the to_chars form below, for example "inf".
  if (std::isfinite(whole) && std::fabs(whole) < 1e15f) return std::to_string(static_cast<int64_t>(whole));
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, whole);
  return std::string(buf, res.ptr);
}

void PlayerPrefsTool::SaveEncryption(const std::string& fullKey, const char* typeTag, const std::string& valueText) {
  if (encryptionLock != 0) return;
  int i = _secretKeyIndex;
  PlayerPrefs::SetString(fullKey + "_A", GetEncryptionA(typeTag, i, valueText));
  PlayerPrefs::SetInt(fullKey + "_B", i);
  // Successive writes use salts 0, 1, 2, 3, 4 and then 0 again. The index is stored beside the
  // digest because a reader has no other way to know which salt was used.
  _secretKeyIndex = (_secretKeyIndex + 1) % 5;
}

bool PlayerPrefsTool::EncryptionMatches(const std::string& fullKey, const char* typeTag,
                                         const std::string& valueText) {
  std::string aKey = fullKey + "_A";
  if (!PlayerPrefs::HasKey(aKey)) return false;
  int i = PlayerPrefs::GetInt(fullKey + "_B", 0);
  // The range test must come before GetEncryptionA, which uses the index on an array of five; a
  // stored index of 7 simply fails the match.
  return i >= 0 && i < 5 && PlayerPrefs::GetString(aKey) == GetEncryptionA(typeTag, i, valueText);
}

// A write of the value already stored, with check entries that still match,
// changes nothing; leaving it out keeps a full save of a mostly unchanged game
// to the few rows that did change.
bool PlayerPrefsTool::AlreadyStored(const std::string& fullKey, bool sameValue, const char* typeTag,
                                    const std::string& valueText) {
  // With the checks off nothing counts as already stored, so the setter goes on to write.
  return encryptionLock == 0 && sameValue && EncryptionMatches(fullKey, typeTag, valueText);
}

// valueText comes from whatever the platform store returned, which for a key never written is the
// caller's default. That fails for want of a digest, and the getter gives the same default without
// a log line.
bool PlayerPrefsTool::CheckEncryption(const std::string& fullKey, const char* typeTag, const std::string& valueText) {
  if (encryptionLock != 0) return true;
  std::string aKey = fullKey + "_A";
  bool passed = EncryptionMatches(fullKey, typeTag, valueText);
  // A key never written has neither entry; anything else that fails was changed
  // outside the game (or torn), and the player should be able to see why a
  // balance went back to its default.
  if (!passed && (PlayerPrefs::HasKey(fullKey) || PlayerPrefs::HasKey(aKey))) ReportRejected(fullKey);
  return passed;
}

void PlayerPrefsTool::DeleteEncryption(const std::string& fullKey) {
  if (encryptionLock != 0) return;
  PlayerPrefs::DeleteKey(fullKey + "_A");
  PlayerPrefs::DeleteKey(fullKey + "_B");
}

void PlayerPrefsTool::ReportRejected(const std::string& fullKey) {
  if (Reported().insert(fullKey).second)
    engine::Debug::LogWarning("preferences: \"" + fullKey +
                              "\" fails its check (changed outside the game); it reads as its default");
}

// A bool shares the "int" tag, so GetInt can read what SetBool wrote, and any int other than 0
// reads as true.
bool PlayerPrefsTool::GetBool(const std::string& key, bool defaultValue) {
  return GetInt(key, defaultValue ? 1 : 0) != 0;
}
void PlayerPrefsTool::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

int PlayerPrefsTool::GetInt(const std::string& key, int defaultValue) {
  std::string full = FullKey(key);
  int v = PlayerPrefs::GetInt(full, defaultValue);
  return CheckEncryption(full, "int", std::to_string(v)) ? v : defaultValue;
}
void PlayerPrefsTool::SetInt(const std::string& key, int value) {
  if (!CanWrite()) return;
  std::string full = FullKey(key);
  std::string text = std::to_string(value);
  // ~value differs from value in every bit, so if GetInt falls back to it the stored value counts
  // as changed.
  bool same = PlayerPrefs::HasKey(full) && PlayerPrefs::GetInt(full, ~value) == value;
  if (AlreadyStored(full, same, "int", text)) return;
  PlayerPrefs::SetInt(full, value);
  SaveEncryption(full, "int", text);
}

float PlayerPrefsTool::GetFloat(const std::string& key, float defaultValue) {
  std::string full = FullKey(key);
  float v = PlayerPrefs::GetFloat(full, defaultValue);
  return CheckEncryption(full, "float", FloatValueText(v)) ? v : defaultValue;
}
void PlayerPrefsTool::SetFloat(const std::string& key, float value) {
  if (!CanWrite()) return;
  std::string full = FullKey(key);
  std::string text = FloatValueText(value);
  // Compares bits because NaN is unequal to itself and would be written each time, while 0.0 and
  // -0.0 are equal though their bits differ.
  bool same = PlayerPrefs::HasKey(full) &&
              std::bit_cast<uint32_t>(PlayerPrefs::GetFloat(full, 0.0f)) == std::bit_cast<uint32_t>(value);
  if (AlreadyStored(full, same, "float", text)) return;
  PlayerPrefs::SetFloat(full, value);
  SaveEncryption(full, "float", text);
}

// Returns the text even when the check failed; the caller must look at passed before using it.
std::string PlayerPrefsTool::GetGuardedText(const std::string& key, const std::string& platformDefault,
                                            bool& passed) {
  std::string full = FullKey(key);
  std::string v = PlayerPrefs::GetString(full, platformDefault);
  passed = CheckEncryption(full, "string", v);
  return v;
}

std::string PlayerPrefsTool::GetString(const std::string& key, const std::string& defaultValue) {
  bool passed = false;
  std::string v = GetGuardedText(key, defaultValue, passed);
  return passed ? v : defaultValue;
}
void PlayerPrefsTool::SetString(const std::string& key, const std::string& value) {
  if (!CanWrite()) return;
  std::string full = FullKey(key);
  bool same = PlayerPrefs::HasKey(full) && PlayerPrefs::GetString(full, std::string()) == value;
  if (AlreadyStored(full, same, "string", value)) return;
  PlayerPrefs::SetString(full, value);
  SaveEncryption(full, "string", value);
}

int64_t PlayerPrefsTool::GetLong(const std::string& key, int64_t defaultValue) {
  bool passed = false;
  std::string text = GetGuardedText(key, std::to_string(defaultValue), passed);
  int64_t v = 0;
  // A text can pass its check and still not be a number, for example when SetString wrote it, so
  // both conditions are needed.
  return passed && ParseWhole(text, v) ? v : defaultValue;
}
// Kept as text under the "string" tag, since a number such as 9000000000 does not fit an int row.
void PlayerPrefsTool::SetLong(const std::string& key, int64_t value) { SetString(key, std::to_string(value)); }

long double PlayerPrefsTool::GetDecimal(const std::string& key, long double defaultValue) {
  bool passed = false;
  std::string text = GetGuardedText(key, DecimalText(defaultValue), passed);
  long double v = 0;
  return passed && ParseWhole(text, v) ? v : defaultValue;
}
void PlayerPrefsTool::SetDecimal(const std::string& key, long double value) { SetString(key, DecimalText(value)); }

// The caller's array keeps its size. A stored "101" read into five slots fills three, and the
// other two get the default; surplus characters are ignored.
void PlayerPrefsTool::GetBools(const std::string& key, std::vector<bool>& array, bool defaultValue) {
  _s = GetString(key, std::string());
  _count1 = static_cast<int>(array.size());
  _count2 = static_cast<int>(_s.size());
  for (_f = 0; _f < _count1; ++_f)
    array[static_cast<size_t>(_f)] = _f < _count2 ? _s[static_cast<size_t>(_f)] == '1' : defaultValue;
}
void PlayerPrefsTool::SetBools(const std::string& key, const std::vector<bool>& array) {
  _s.clear();
  _count1 = static_cast<int>(array.size());
  for (_f = 0; _f < _count1; ++_f) _s += array[static_cast<size_t>(_f)] ? '1' : '0';
  SetString(key, _s);
}

// "Count" is read under the current category, so the caller must have set the list's own prefix;
// key serves only the log line. A negative count becomes 0.
int PlayerPrefsTool::ReadCount(const std::string& key, int most) {
  int n = GetInt("Count", 0);
  if (n < 0) n = 0;
  if (n > most) {
    engine::Debug::LogWarning("preferences: the list \"" + key + "\" is damaged: it counts " + std::to_string(n) +
                              " entries, more than " + std::to_string(most) + "; only " + std::to_string(most) +
                              " are read");
    n = most;
  }
  return n;
}

bool PlayerPrefsTool::HasKey(const std::string& key) { return PlayerPrefs::HasKey(FullKey(key)); }
void PlayerPrefsTool::DeleteKey(const std::string& key) {
  // Deleting is refused like writing, so a run without salts cannot remove stored progress.
  if (!CanWrite()) return;
  std::string full = FullKey(key);
  PlayerPrefs::DeleteKey(full);
  DeleteEncryption(full);
}
// Goes straight to the platform store, past both the category and CanWrite.
void PlayerPrefsTool::DeleteAll() { PlayerPrefs::DeleteAll(); }

void PlayerPrefsTool::Save() {
  // Inside a transaction this request is dropped, not remembered; SaveAfterTransaction is the one
  // that leaves a pending flush.
  if (_saveLock == 0) PlayerPrefs::Save();
}

void PlayerPrefsTool::SaveAfterTransaction() {
  if (_saveLock == 0)
    PlayerPrefs::Save();
  else
    _flushPending = true;
}

void PlayerPrefsTool::Save(const std::function<bool()>& fn) {
  // The destructor lowers the depth even if fn throws, so an exception cannot leave later saves
  // blocked.
  struct Depth {
    Depth() { ++_saveLock; }
    ~Depth() { --_saveLock; }
  } depth;
  bool result = fn();
  // The depth still includes this call, so 1 means outermost. An inner result is discarded here:
  // inner true with outer false flushes nothing, unless a flush is pending.
  if (_saveLock != 1) return;
  if (result || _flushPending) {
    _flushPending = false;
    PlayerPrefs::Save();
  }
}
