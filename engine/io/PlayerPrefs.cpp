#include "engine/io/PlayerPrefs.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  std::mutex mutex;
  bool loaded = false;
  sqlite3* db = nullptr;
  std::string path;
  std::unordered_map<std::string, Value> values;
  std::set<std::string> dirty;    // set or changed since the last save
  std::set<std::string> deleted;  // deleted since the last save
  bool clearAll = false;
  int saves = 0;
  std::function<void(int)> rowWritten;
};

Store& S() {
  static Store s;
  return s;
}

bool Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    Debug::LogError(std::string("preferences: ") + (err ? err : "sqlite error") + " in: " + sql);
    sqlite3_free(err);
    return false;
  }
  return true;
}

// Floats are kept as their 32-bit pattern in ival (SQLite turns a NaN into
// NULL and may store -0.0 as the integer 0), with the value itself in fval
// for anyone reading the file. Rows from before the pattern was kept have
// only fval, where NULL stood for a NaN.
float FloatFromRow(sqlite3_stmt* st, bool& ok) {
  ok = true;
  if (sqlite3_column_type(st, 3) == SQLITE_INTEGER) {
    sqlite3_int64 bits = sqlite3_column_int64(st, 3);
    ok = bits >= 0 && bits <= 0xFFFFFFFFll;
    return std::bit_cast<float>(static_cast<uint32_t>(bits));
  }
  if (sqlite3_column_type(st, 3) != SQLITE_NULL) ok = false;
  int type = sqlite3_column_type(st, 4);
  if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  double d = sqlite3_column_double(st, 4);
  // Such a row was written from a float: anything larger was edited in.
  if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) ||
      (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())) {
    ok = false;
    return 0;
  }
  return static_cast<float>(d);
}

// One row of (rowid, key, type, ival, fval, sval); false with the reason
// when it does not hold a value this store wrote.
bool ReadRow(sqlite3_stmt* st, std::string& key, Value& value, std::string& why) {
  if (sqlite3_column_type(st, 1) == SQLITE_NULL) {
    why = "no key";
    return false;
  }
  const unsigned char* k = sqlite3_column_text(st, 1);
  key.assign(k ? reinterpret_cast<const char*>(k) : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
  sqlite3_int64 type = sqlite3_column_type(st, 2) == SQLITE_INTEGER ? sqlite3_column_int64(st, 2) : -1;
  bool ok = false;
  if (type == 0) {
    // The type is asked first: reading a value as another type may convert it.
    ok = sqlite3_column_type(st, 3) == SQLITE_INTEGER;
    sqlite3_int64 i = ok ? sqlite3_column_int64(st, 3) : 0;
    ok = ok && std::in_range<int>(i);
    value = static_cast<int>(i);
  } else if (type == 1) {
    value = FloatFromRow(st, ok);
  } else if (type == 2) {
    ok = sqlite3_column_type(st, 5) == SQLITE_TEXT;
    const unsigned char* t = sqlite3_column_text(st, 5);
    value = std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(st, 5)));
  } else {
    why = "key \"" + key + "\" has no known type";
    return false;
  }
  if (!ok) why = "key \"" + key + "\" holds no value of its type";
  return ok;
}

void EnsureLoaded(Store& s) {
  if (s.loaded) return;
  s.loaded = true;
  s.path = Application::persistentDataPath() + "/prefs.sqlite";
  if (sqlite3_open(s.path.c_str(), &s.db) != SQLITE_OK) {
    Debug::LogError("preferences: cannot open " + s.path + ": " + sqlite3_errmsg(s.db) +
                    "; values live in memory only");
    sqlite3_close(s.db);
    s.db = nullptr;
    return;
  }
  sqlite3_busy_timeout(s.db, 2000);
  // A write-ahead log: a commit is whole or absent after a kill, and needs no
  // wait for the disk (a power cut can lose the last saves, never tear one).
  Exec(s.db, "PRAGMA journal_mode=WAL");
  Exec(s.db, "PRAGMA synchronous=NORMAL");
  if (!Exec(s.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, "
                  "ival INTEGER, fval REAL, sval TEXT)"))
    return;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(s.db, "SELECT rowid, key, type, ival, fval, sval FROM prefs", -1, &st, nullptr) !=
      SQLITE_OK) {
    Debug::LogError(std::string("preferences: cannot read ") + s.path + ": " + sqlite3_errmsg(s.db));
    return;
  }
  int skipped = 0;
  std::string firstSkipped;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string key, why;
    Value value;
    if (ReadRow(st, key, value, why)) {
      s.values[key] = std::move(value);
    } else if (skipped++ == 0) {
      firstSkipped = "row " + std::to_string(sqlite3_column_int64(st, 0)) + ": " + why;
    }
  }
  if (rc != SQLITE_DONE)
    Debug::LogError("preferences: reading " + s.path + " stopped early: " + sqlite3_errmsg(s.db) +
                    "; the values before that are kept");
  if (skipped > 0)
    Debug::LogError("preferences: " + s.path + ": skipped " + std::to_string(skipped) +
                    (skipped == 1 ? " row" : " rows") + " that cannot be read (first: " + firstSkipped + ")");
  sqlite3_finalize(st);
}

// The same value of the same type; floats by their bits (so -0.0 is not 0.0).
bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

// A value written again unchanged is no change for the next save to write.
void Put(const std::string& key, Value v) {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  auto it = s.values.find(key);
  if (it != s.values.end()) {
    if (SameValue(it->second, v)) return;
    it->second = std::move(v);
  } else {
    s.values.emplace(key, std::move(v));
  }
  s.dirty.insert(key);
  s.deleted.erase(key);
}

template <class T>
T Get(const std::string& key, const T& def) {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return def;
  if (auto* p = std::get_if<T>(&it->second)) return *p;
  return def;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int d) { return Get<int>(key, d); }
float PlayerPrefs::GetFloat(const std::string& key, float d) { return Get<float>(key, d); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) { return Get<std::string>(key, d); }

bool PlayerPrefs::HasKey(const std::string& key) {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  return s.values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  if (s.values.erase(key)) {
    s.dirty.erase(key);
    s.deleted.insert(key);
  }
}

int PlayerPrefs::DeleteKeysWithPrefix(const std::string& prefix) {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  int n = 0;
  for (auto it = s.values.begin(); it != s.values.end();) {
    if (it->first.compare(0, prefix.size(), prefix) == 0) {
      s.dirty.erase(it->first);
      s.deleted.insert(it->first);
      it = s.values.erase(it);
      ++n;
    } else {
      ++it;
    }
  }
  return n;
}

void PlayerPrefs::DeleteAll() {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  s.values.clear();
  s.dirty.clear();
  s.deleted.clear();
  s.clearAll = true;
}

bool PlayerPrefs::Save() {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  if (!s.db) return false;
  if (s.dirty.empty() && s.deleted.empty() && !s.clearAll) return true;
  if (!Exec(s.db, "BEGIN IMMEDIATE")) return false;
  bool ok = true;
  if (s.clearAll) ok = Exec(s.db, "DELETE FROM prefs");
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* put = nullptr;
  ok = ok && sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, type, ival, fval, sval) VALUES (?,?,?,?,?)",
                                -1, &put, nullptr) == SQLITE_OK;
  int written = 0;
  for (auto it = s.deleted.begin(); ok && it != s.deleted.end(); ++it) {
    sqlite3_reset(del);
    sqlite3_bind_text(del, 1, it->c_str(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(del) == SQLITE_DONE;
  }
  for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
    const Value& v = s.values[*it];
    sqlite3_reset(put);
    sqlite3_clear_bindings(put);
    sqlite3_bind_text(put, 1, it->c_str(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(put, 2, static_cast<int>(v.index()));
    if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int(put, 3, *i);
    if (auto* f = std::get_if<float>(&v)) {
      sqlite3_bind_int64(put, 3, std::bit_cast<uint32_t>(*f));
      sqlite3_bind_double(put, 4, *f);
    }
    if (auto* t = std::get_if<std::string>(&v))
      sqlite3_bind_text(put, 5, t->c_str(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(put) == SQLITE_DONE;
    if (ok && s.rowWritten) s.rowWritten(++written);
  }
  if (!ok) Debug::LogError(std::string("preferences: save failed: ") + sqlite3_errmsg(s.db));
  sqlite3_finalize(del);
  sqlite3_finalize(put);
  if (!ok || !Exec(s.db, "COMMIT")) {
    Exec(s.db, "ROLLBACK");
    return false;
  }
  s.dirty.clear();
  s.deleted.clear();
  s.clearAll = false;
  ++s.saves;
  return true;
}

int PlayerPrefs::saveCount() {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.saves;
}

void PlayerPrefs::Close() {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.db) {
    // The saved values move from the write-ahead log into the file itself, so
    // the file alone holds them once the store is closed.
    Exec(s.db, "PRAGMA wal_checkpoint(TRUNCATE)");
    if (sqlite3_close(s.db) != SQLITE_OK)
      Debug::LogWarning("preferences: " + s.path + " did not close: " + sqlite3_errmsg(s.db));
  }
  s.db = nullptr;
  s.loaded = false;
  s.values.clear();
  s.dirty.clear();
  s.deleted.clear();
  s.clearAll = false;
  // The count of saves goes on: a quit closes the store, and what it saved still counts.
  s.rowWritten = nullptr;
}

void PlayerPrefs::SetRowWrittenHook(std::function<void(int)> hook) {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.rowWritten = std::move(hook);
}

std::string PlayerPrefs::filePath() { return Application::persistentDataPath() + "/prefs.sqlite"; }

}  // namespace engine
