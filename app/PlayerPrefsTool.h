// The guarded preference store: typed values under an owner's category prefix,
// each with two check entries that make a value changed outside the game read
// as the caller's default; record lists and dictionaries over flat keys; and
// save transactions that flush a change of many writes once.
//
// The check salts (BASE_KEY, SECRET_KEYS) ship in content/Prefab/Manager/PrefsKeys.json,
// the same on every install. They let the game notice edited values; they
// protect nothing, since anyone can read them.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PlayerPrefsTool {
 public:
  // Put in front of every key; each owner sets it for its reads and writes
  // through a CategoryScope.
  static inline std::string category;

  // Sets the category for the scope's lifetime and then puts back the one it
  // found, so no owner leaves its prefix behind for the next one.
  class CategoryScope {
   public:
    explicit CategoryScope(const std::string& owner) : previous_(category) { category = owner; }
    ~CategoryScope() { category = previous_; }
    CategoryScope(const CategoryScope&) = delete;
    CategoryScope& operator=(const CategoryScope&) = delete;

   private:
    std::string previous_;
  };
  static inline int _saveLock = 0;
  // While not 0 the check entries are neither written, deleted nor tested.
  static inline int encryptionLock = 0;
  static inline int _secretKeyIndex = 0;

  static const std::string& BASE_KEY();
  static const std::array<std::string, 5>& SECRET_KEYS();

  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetBool(const std::string& key, bool value);
  static int GetInt(const std::string& key, int defaultValue);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetString(const std::string& key, const std::string& value);
  static int64_t GetLong(const std::string& key, int64_t defaultValue);
  static void SetLong(const std::string& key, int64_t value);
  static long double GetDecimal(const std::string& key, long double defaultValue);
  static void SetDecimal(const std::string& key, long double value);
  static void GetBools(const std::string& key, std::vector<bool>& array, bool defaultValue);
  static void SetBools(const std::string& key, const std::vector<bool>& array);

  static void Set(const std::string& key, bool value) { SetBool(key, value); }
  static void Set(const std::string& key, int value) { SetInt(key, value); }
  static void Set(const std::string& key, float value) { SetFloat(key, value); }
  static void Set(const std::string& key, const std::string& value) { SetString(key, value); }
  static void Set(const std::string& key, const char* value) { SetString(key, value); }
  static void Set(const std::string& key, int64_t value) { SetLong(key, value); }
  static void Set(const std::string& key, long double value) { SetDecimal(key, value); }
  static void Set(const std::string& key, const std::vector<bool>& value) { SetBools(key, value); }

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Flushes the platform store unless a save transaction is open.
  static void Save();
  // Runs fn as one save transaction: only the outermost one flushes, and only
  // when its own fn returns true (or a flush was asked for inside it). A false
  // result undoes nothing.
  static void Save(const std::function<bool()>& fn);
  // Flushes now, or at the end of the outermost open transaction: for owners
  // of plain keys that flush on their own (purchase marks, one-time flags), so
  // their flush never commits a transaction's change half-way.
  static void SaveAfterTransaction();
  static inline bool _flushPending = false;

  // The most entries a stored list or dictionary is read with, unless its
  // owner knows a tighter bound.
  static constexpr int MAX_LIST_COUNT = 1000;
  // The stored count of a list, read as damaged (with a log line) when it is
  // above `most`: then only `most` entries are read.
  static int ReadCount(const std::string& key, int most);

  template <class T>
  static void GetList(const std::string& key, std::vector<T>& list, const std::function<T()>& builder,
                      int most = MAX_LIST_COUNT) {
    std::string saved = category;
    std::string prefix = saved + key + ".";
    category = prefix;
    list.clear();
    int n = ReadCount(key, most);
    for (int i = 0; i < n; ++i) {
      category = prefix + std::to_string(i) + ".";
      list.push_back(builder());
    }
    category = saved;
  }
  template <class T>
  static void SetList(const std::string& key, const std::vector<T>& list, const std::function<void(const T&)>& writer) {
    std::string saved = category;
    std::string prefix = saved + key + ".";
    category = prefix;
    SetInt("Count", static_cast<int>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
      category = prefix + std::to_string(i) + ".";
      writer(list[i]);
    }
    category = saved;
  }

  // Dict is a map type (find, emplace, begin/end over pairs); a key builder that
  // returns no key skips its entry, and the first entry of a key wins.
  template <class Dict, class KeyBuilder, class ValueBuilder>
  static void GetDictionary(const std::string& key, Dict& dictionary, KeyBuilder keyBuilder,
                            ValueBuilder valueBuilder) {
    std::string saved = category;
    std::string prefix = saved + key + ".";
    category = prefix;
    dictionary.clear();
    int n = ReadCount(key, MAX_LIST_COUNT);
    for (int i = 0; i < n; ++i) {
      category = prefix + std::to_string(i) + ".Key.";
      auto k = keyBuilder();  // std::optional<K>
      if (!k) continue;
      category = prefix + std::to_string(i) + ".Value.";
      auto v = valueBuilder();
      if (dictionary.find(*k) == dictionary.end()) dictionary.emplace(std::move(*k), std::move(v));
    }
    category = saved;
  }
  template <class Dict, class KeyWriter, class ValueWriter>
  static void SetDictionary(const std::string& key, const Dict& dictionary, KeyWriter keyWriter,
                            ValueWriter valueWriter) {
    std::string saved = category;
    std::string prefix = saved + key + ".";
    category = prefix;
    SetInt("Count", static_cast<int>(dictionary.size()));
    int i = 0;
    for (auto& [k, v] : dictionary) {
      category = prefix + std::to_string(i) + ".Key.";
      keyWriter(k);
      category = prefix + std::to_string(i) + ".Value.";
      valueWriter(v);
      ++i;
    }
    category = saved;
  }

  // The check digest of a value: lowercase hexadecimal MD5 of
  // tag "_" BASE_KEY "_" SECRET_KEYS[index] "_" valueText.
  static std::string GetEncryptionA(const std::string& typeTag, int index, const std::string& valueText);
  // The text a float is checked by: whole thousandths, rounded down.
  static std::string FloatValueText(float value);

 private:
  static const std::string& FullKey(const std::string& key);
  // False (logged once) for a guarded write while the check salts are missing.
  static bool CanWrite();
  static void SaveEncryption(const std::string& fullKey, const char* typeTag, const std::string& valueText);
  static bool CheckEncryption(const std::string& fullKey, const char* typeTag, const std::string& valueText);
  static bool EncryptionMatches(const std::string& fullKey, const char* typeTag, const std::string& valueText);
  static bool AlreadyStored(const std::string& fullKey, bool sameValue, const char* typeTag,
                            const std::string& valueText);
  static void DeleteEncryption(const std::string& fullKey);
  static void ReportRejected(const std::string& fullKey);
  static std::string GetGuardedText(const std::string& key, const std::string& platformDefault, bool& passed);

  static inline std::string _sb;
  // Scratch of the bool-array operations (main thread only).
  static inline int _f = 0, _count1 = 0, _count2 = 0;
  static inline std::string _s;
};
