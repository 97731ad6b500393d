#include "engine/io/PlayerPrefs.h"

#include <sqlite3.h>

#include <mutex>
#include <set>
#include <unordered_map>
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
  Exec(s.db, "PRAGMA synchronous=FULL");
  if (!Exec(s.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, "
                  "ival INTEGER, fval REAL, sval TEXT)"))
    return;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(s.db, "SELECT key, type, ival, fval, sval FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
    Debug::LogError(std::string("preferences: cannot read ") + s.path + ": " + sqlite3_errmsg(s.db));
    return;
  }
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    int type = sqlite3_column_int(st, 1);
    if (type == 0) {
      s.values[key] = sqlite3_column_int(st, 2);
    } else if (type == 1) {
      s.values[key] = static_cast<float>(sqlite3_column_double(st, 3));
    } else {
      const unsigned char* t = sqlite3_column_text(st, 4);
      int n = sqlite3_column_bytes(st, 4);
      s.values[key] = std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(n));
    }
  }
  sqlite3_finalize(st);
}

void Put(const std::string& key, Value v) {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  s.values[key] = std::move(v);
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
    if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(put, 4, *f);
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
  if (s.db) sqlite3_close(s.db);
  s.db = nullptr;
  s.loaded = false;
  s.values.clear();
  s.dirty.clear();
  s.deleted.clear();
  s.clearAll = false;
  s.saves = 0;
  s.rowWritten = nullptr;
}

void PlayerPrefs::SetRowWrittenHook(std::function<void(int)> hook) {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.rowWritten = std::move(hook);
}

std::string PlayerPrefs::filePath() { return Application::persistentDataPath() + "/prefs.sqlite"; }

}  // namespace engine
