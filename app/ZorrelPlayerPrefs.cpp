/*
 * Keeps an ordered table of typed values in memory and turns it into one line of Base64 text and
 * back. The first call of a public method finds the paths, backs up a file that reads whole and
 * loads the table; after that, getters and setters touch memory alone until Save writes
 * everything. Reading is strict first and falls back to the backup, then to the records before the
 * damage. Keys and texts may not hold the record markers, since these are what splits the text
 * again.
 */
#include "app/ZorrelPlayerPrefs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/io/Base64.h"
#include "engine/io/File.h"

namespace Zorrel {
namespace {

// All the store's state sits in one struct, so a reset can replace it as a whole. lastBuild stays
// empty until a build succeeds; sb is the buffer a build fills.
struct State {
  bool started = false;
  std::string dataPath, path, backupPath;
  PlayerPrefs::Table table;
  std::optional<std::string> lastBuild;
  std::string sb;
};

// Built on first use, so it is ready even for code that runs during static initialization.
State& S() {
  static State s;
  return s;
}

// Registers the hook during static initialization. After a reset started is false again, so the
// next call reads the file anew and values not saved are gone.
const bool resetInstalled = [] {
  engine::AddResetHook([] { S() = State(); });
  return true;
}();

// Writes beside the target and renames over it, so a crash leaves either the
// old file or the new one, never half of one.
bool WriteFileAtomically(const std::string& path, const std::string& text) {
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // The call stands before "&& ok" here and below, so the flush, sync and close still run after an
  // earlier step failed and the handle is not leaked.
  ok = std::fflush(f) == 0 && ok;
  // The data must be on the disk before the rename, or a power loss could leave the new name on
  // incomplete contents.
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

// Gives one piece more than there are separators: a text ending in a separator yields an empty
// last piece, and an empty text yields one empty piece.
std::vector<std::string> Split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(by, start)) != std::string::npos; start = at + by.size())
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

// True only when the whole text is a number in range. "12x" stops at the x and fails, though out
// may already hold 12, so callers parse into a local.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, out);
  return !text.empty() && res.ec == std::errc() && res.ptr == end;
}

bool EqualsIgnoreCase(const std::string& a, const char* b) {
  size_t i = 0;
  // The casts are needed because tolower is undefined for negative char values. Both texts must
  // also end together: "tru" passes the loop but fails the last test.
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && !b[i];
}

// Numbers in one culture-free form: decimal integers, shortest round-trip floats.
std::string FloatText(float v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// The section marker is sought without the line feeds it has in SECTION, so a text is refused even
// where it would not split a record.
bool HoldsMarker(const std::string& text) {
  return text.find(PlayerPrefs::SEPARATOR) != std::string::npos || text.find("{ZPP.Section}") != std::string::npos;
}

// Records a file held that could never be written back: "record 3 (\"key\")".
using Dropped = std::vector<std::string>;

// Reads the records of a decoded text into `out`, in order; a key met twice
// keeps its last record. False at the first record whose value does not
// convert, with the records before it already in `out`. A record whose key or
// text holds a record marker (hand-edited) is left out and named in `dropped`:
// kept, it would make every later save refuse the table.
bool ReadRecords(const std::string& decoded, PlayerPrefs::Table& out, Dropped& dropped) {
  int number = 0;
  for (const std::string& piece : Split(decoded, PlayerPrefs::SECTION)) {
    // Counts skipped pieces too, so a reported number is the record's place in the file, starting
    // at 1.
    ++number;
    std::vector<std::string> parts = Split(piece, PlayerPrefs::SEPARATOR);
    // The text ends with SECTION, so the last piece is empty and is skipped here.
    if (parts.size() < 3) continue;
    const std::string& tag = parts[0];
    const std::string& text3 = parts[2];
    PlayerPrefs::Value value;
    if (tag == "s") {
      value = text3;
    } else if (tag == "i") {
      int v = 0;
      // An out-of-range value fails too: 3000000000 under "i" does not fit an int and stops the
      // reading, while under "I" it converts.
      if (!ParseNumber(text3, v)) return false;
      value = v;
    } else if (tag == "I") {
      int64_t v = 0;
      if (!ParseNumber(text3, v)) return false;
      value = v;
    } else if (tag == "b") {
      if (EqualsIgnoreCase(text3, "true"))
        value = true;
      else if (EqualsIgnoreCase(text3, "false"))
        value = false;
      else
        return false;
    } else if (tag == "f") {
      float v = 0;
      if (!ParseNumber(text3, v)) return false;
      value = v;
    } else {
      // An unknown tag skips its record without failing the text.
      continue;
    }
    // Only "s" values are checked, as the other types have been converted and cannot carry a
    // marker.
    if (HoldsMarker(parts[1]) || (tag == "s" && HoldsMarker(text3))) {
      dropped.push_back("record " + std::to_string(number) + " (\"" + parts[1] + "\")");
      continue;
    }
    // A repeated key keeps its first position and takes the later value: a=1, b=2, a=3 becomes
    // a=3, b=2.
    auto it = std::find_if(out.begin(), out.end(), [&](auto& e) { return e.first == parts[1]; });
    if (it != out.end())
      it->second = std::move(value);
    else
      out.emplace_back(parts[1], std::move(value));
  }
  return true;
}

std::string_view WithoutLineEnd(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

bool EndsWithSection(const std::string& decoded) {
  const std::string& end = PlayerPrefs::SECTION;
  return decoded.size() >= end.size() && decoded.compare(decoded.size() - end.size(), std::string::npos, end) == 0;
}

// Strict reading: the whole text must decode and end at a record end; every
// record must convert. A key met twice keeps its last record.
bool ParseInto(std::string_view text, PlayerPrefs::Table& out, Dropped& dropped) {
  std::string decoded;
  if (!engine::Base64::Decode(WithoutLineEnd(text), decoded)) return false;
  // Text cut at a multiple of four characters still decodes, so only the missing record end shows
  // that it is torn.
  if (!decoded.empty() && !EndsWithSection(decoded)) return false;
  // Works on locals and hands them over at the end, so a failure leaves the caller's table and
  // dropped list untouched.
  PlayerPrefs::Table table;
  Dropped left;
  if (!ReadRecords(decoded, table, left)) return false;
  out = std::move(table);
  dropped.insert(dropped.end(), left.begin(), left.end());
  return true;
}

// The last resort when neither the file nor its backup reads whole: the whole
// records before the damage, so that a later save does not drop them too.
size_t SalvageRecords(std::string_view text, PlayerPrefs::Table& out, Dropped& dropped) {
  text = WithoutLineEnd(text);
  // Base64 turns four characters into three bytes, so an incomplete last group is cut off: of 10
  // characters 8 remain and give 6 bytes.
  text = text.substr(0, text.size() / 4 * 4);
  std::string decoded;
  if (!engine::Base64::Decode(text, decoded)) return 0;
  size_t lastEnd = decoded.rfind(PlayerPrefs::SECTION);
  if (lastEnd == std::string::npos) return 0;
  decoded.resize(lastEnd + PlayerPrefs::SECTION.size());
  PlayerPrefs::Table table;
  // The result is ignored on purpose: at a value that does not convert, the records before it are
  // already in the table.
  ReadRecords(decoded, table, dropped);
  size_t n = table.size();
  // With nothing saved from the damage, the caller's table stays as it was.
  if (n > 0) out = std::move(table);
  return n;
}

// A file the store wrote always ends its one line with a line feed, so an empty
// file is a torn one, never an empty store.
bool ParseFile(const std::string& text, PlayerPrefs::Table& out, Dropped& dropped) {
  return !text.empty() && ParseInto(text, out, dropped);
}

void LogDropped(const std::string& source, const Dropped& dropped) {
  for (const std::string& record : dropped)
    engine::Debug::LogError("ZorrelPlayerPrefs: " + source + ": " + record +
                            " holds a record marker and could never be saved again; dropped");
}

}  // namespace

// started is set before Backup and Load because both call this method again and would otherwise
// recurse without end. Backup runs first, while the file is still as the last Save left it.
void PlayerPrefs::EnsureStarted() {
  State& s = S();
  if (s.started) return;
  s.started = true;
  s.dataPath = engine::Application::persistentDataPath();
  s.path = s.dataPath + "/ZorrelPlayerPrefs.dat";
  s.backupPath = s.dataPath + "/ZorrelPlayerPrefs.dat.bak";
  Backup();
  Load();
}

const std::string& PlayerPrefs::PERSISTENT_DATA_PATH() {
  EnsureStarted();
  return S().dataPath;
}
const std::string& PlayerPrefs::PATH() {
  EnsureStarted();
  return S().path;
}
const std::string& PlayerPrefs::BACKUP_PATH() {
  EnsureStarted();
  return S().backupPath;
}

// Copies the text unchanged, including records that loading would drop. A missing file leaves the
// existing backup alone.
void PlayerPrefs::Backup() {
  EnsureStarted();
  std::string text;
  Table check;
  Dropped dropped;  // reported when the file is loaded
  if (!engine::ReadFile(S().path, text)) return;
  // A torn file must not replace the last good copy.
  if (!ParseFile(text, check, dropped)) return;
  if (!WriteFileAtomically(S().backupPath, text))
    engine::Debug::LogWarning("ZorrelPlayerPrefs: cannot write the backup " + S().backupPath);
}

void PlayerPrefs::Load() {
  EnsureStarted();
  State& s = S();
  std::string text;
  Dropped dropped;
  bool haveMain = engine::ReadFile(s.path, text);
  if (haveMain && ParseFile(text, s.table, dropped)) {
    LogDropped(s.path, dropped);
    return;
  }
  std::string backup;
  if (engine::ReadFile(s.backupPath, backup) && ParseFile(backup, s.table, dropped)) {
    // A missing file is replaced by its backup without a warning; only a damaged one is reported.
    if (haveMain) engine::Debug::LogWarning("ZorrelPlayerPrefs: " + s.path + " is damaged; read its backup");
    LogDropped(s.backupPath, dropped);
    return;
  }
  // With no file and no readable backup, as on a first start, the table stays as it is and nothing
  // is logged.
  if (!haveMain) return;
  size_t kept = SalvageRecords(text, s.table, dropped);
  LogDropped(s.path, dropped);
  engine::Debug::LogError("ZorrelPlayerPrefs: " + s.path + " is damaged and has no good backup; kept the " +
                          std::to_string(kept) + " records before the damage");
}

bool PlayerPrefs::Parse(const std::string& text) {
  EnsureStarted();
  Dropped dropped;
  bool ok = ParseInto(text, S().table, dropped);
  LogDropped("the text given", dropped);
  return ok;
}

// On false, out and the last build keep their earlier contents.
bool PlayerPrefs::BuildSaveContents(std::string& out) {
  EnsureStarted();
  State& s = S();
  s.sb.clear();
  for (auto& [key, value] : s.table) {
    // The setters refuse markers, but table() hands out the entries themselves, so they are
    // checked again before anything is written.
    if (HoldsMarker(key) || (std::holds_alternative<std::string>(value) && HoldsMarker(std::get<std::string>(value)))) {
      engine::Debug::LogError("ZorrelPlayerPrefs: \"" + key + "\" holds a record marker; nothing written");
      return false;
    }
    const char* tag = "";
    std::string text;
    // The cases follow the order of the alternatives in Value; reordering those means changing
    // this switch. An int 5 under "coins" becomes "i{ZPP.Separator}coins{ZPP.Separator}5" followed
    // by SECTION.
    switch (value.index()) {
      case 0: tag = "s"; text = std::get<std::string>(value); break;
      case 1: tag = "i"; text = std::to_string(std::get<int>(value)); break;
      case 2: tag = "I"; text = std::to_string(std::get<int64_t>(value)); break;
      case 3: tag = "b"; text = std::get<bool>(value) ? "True" : "False"; break;
      case 4: tag = "f"; text = FloatText(std::get<float>(value)); break;
    }
    s.sb += tag;
    s.sb += SEPARATOR;
    s.sb += key;
    s.sb += SEPARATOR;
    s.sb += text;
    s.sb += SECTION;
  }
  s.lastBuild = engine::Base64::Encode(s.sb);
  out = *s.lastBuild;
  return true;
}

bool PlayerPrefs::Save() {
  EnsureStarted();
  std::string contents;
  if (!BuildSaveContents(contents)) return false;
  // The added line feed means even an empty table gives a file that is not empty, which ParseFile
  // relies on to recognise a torn one.
  if (!engine::MakeDirectories(S().dataPath) || !WriteFileAtomically(S().path, contents + "\n")) {
    engine::Debug::LogError("ZorrelPlayerPrefs: cannot write " + S().path);
    return false;
  }
  return true;
}

// Changes through this reference skip the setters' marker checks and may invalidate pointers from
// Find.
PlayerPrefs::Table& PlayerPrefs::table() {
  EnsureStarted();
  return S().table;
}
const std::optional<std::string>& PlayerPrefs::lastBuildSaveContents() {
  EnsureStarted();
  return S().lastBuild;
}

const PlayerPrefs::Value* PlayerPrefs::Find(const std::string& key) {
  for (auto& [k, v] : table())
    if (k == key) return &v;
  return nullptr;
}

// Overwrites in place, so a key keeps its position even when the new value has another type; a new
// key goes to the end.
void PlayerPrefs::Put(const std::string& key, Value value) {
  Table& t = table();
  for (auto& [k, v] : t)
    if (k == key) {
      v = std::move(value);
      return;
    }
  t.emplace_back(key, std::move(value));
}

bool PlayerPrefs::HasKey(const std::string& key) { return Find(key) != nullptr; }
void PlayerPrefs::DeleteKey(const std::string& key) {
  Table& t = table();
  std::erase_if(t, [&](auto& e) { return e.first == key; });
}
void PlayerPrefs::DeleteAll() { table().clear(); }

// There is no conversion between types: a key holding an int64_t or a float gives the default
// here, as if it were absent.
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  const Value* v = Find(key);
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  const Value* v = Find(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}
// An empty stored text is returned as a value; only an absent key or another type gives nullopt.
std::optional<std::string> PlayerPrefs::GetString(const std::string& key) {
  const Value* v = Find(key);
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
  return std::nullopt;
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return GetString(key).value_or(defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  if (HoldsMarker(key)) return engine::Debug::LogError("ZorrelPlayerPrefs: key \"" + key + "\" holds a record marker");
  Put(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (HoldsMarker(key)) return engine::Debug::LogError("ZorrelPlayerPrefs: key \"" + key + "\" holds a record marker");
  Put(key, value);
}
// A refused call leaves any earlier value of the key in place.
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (HoldsMarker(key) || HoldsMarker(value))
    return engine::Debug::LogError("ZorrelPlayerPrefs: \"" + key + "\" refused: a record marker in its key or text");
  Put(key, value);
}

}  // namespace Zorrel
