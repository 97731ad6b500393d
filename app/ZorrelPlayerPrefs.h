// Zorrel::PlayerPrefs: a small key-value store kept in one Base64 file of the
// data folder ("ZorrelPlayerPrefs.dat") with a copy of the last good file
// (".bak"); values live in memory and reach the file only through Save.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Zorrel {

class PlayerPrefs {
 public:
  using Value = std::variant<std::string, int, int64_t, bool, float>;
  // Entries in insertion order: the order in which they are written and migrated.
  using Table = std::vector<std::pair<std::string, Value>>;

  static inline const std::string SEPARATOR = "{ZPP.Separator}";
  static inline const std::string SECTION = "\n{ZPP.Section}\n";

  static const std::string& PERSISTENT_DATA_PATH();
  static const std::string& PATH();
  static const std::string& BACKUP_PATH();

  // Copies the file to the backup, only when the file reads whole.
  static void Backup();
  // Reads the file, or its backup when the file is missing or torn; when neither
  // reads whole, the whole records of the file before the damage.
  static void Load();
  // Fills the table from a file's text; false (table unchanged) when it is not
  // whole, valid contents.
  static bool Parse(const std::string& text);
  // The file text of the table; false when it cannot be built (nothing to write).
  static bool BuildSaveContents(std::string& out);
  // Writes the file through a temporary file and a rename; false on any failure.
  static bool Save();

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::optional<std::string> GetString(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  // Refused with an error when the key or the text holds a record marker.
  static void SetString(const std::string& key, const std::string& value);

  // The table itself, for the data migrations.
  static Table& table();
  static const std::optional<std::string>& lastBuildSaveContents();

 private:
  static void EnsureStarted();
  static void Put(const std::string& key, Value value);
  static const Value* Find(const std::string& key);
};

}  // namespace Zorrel
