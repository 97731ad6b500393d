// The platform preferences store: typed integer, float and text values kept in
// memory and written to a SQLite file in the data folder by Save(), in one
// transaction, so a kill at any moment leaves the last saved state whole; only
// the values changed since the last save are written.
// Floats come back bit for bit (NaN, infinities and -0.0 included); a row the
// store cannot read (a damaged or hand-edited file) is skipped and reported in
// one log line, and the other rows are kept.
#pragma once
#include <functional>
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  // The stored value, or the default when the key is missing or holds another type.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Deletes every key that starts with the prefix; the number deleted.
  static int DeleteKeysWithPrefix(const std::string& prefix);
  // Writes every change since the last save; false (with a log line) on failure.
  static bool Save();
  // Number of saves that wrote to the file (tests count flushes with it).
  static int saveCount();
  // Forgets the loaded state and closes the file, its write-ahead log folded
  // in (unsaved changes are dropped); the next use reads it again. A clean
  // quit ends with it.
  static void Close();
  static std::string filePath();
  // Called inside Save after each row it writes and before the commit, with
  // the number written so far; tests stop a process there to kill it in the
  // middle of a save. Empty by default.
  static void SetRowWrittenHook(std::function<void(int)> hook);
};

}  // namespace engine
