// Reads CSV text into rows (a map from column header to cell text), downloads
// one tab of an online spreadsheet as CSV on a worker thread, and fills plain
// objects from a row through an explicit table of their fields.
#pragma once
#include <atomic>
#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Thread.h"

namespace engine {
class TextAsset;
}

// The fields and properties a row may fill, named as the sheet's headers name
// them. A type lists them in `static void CsvFields(CsvFieldTable<T>&)`.
// Numbers are read the same way in every locale (a point before decimals).
template <class T>
class CsvFieldTable {
 public:
  struct Entry {
    std::string name;
    bool property = false;
    std::function<bool(T&, const std::string&)> set;  // false when the text does not convert
    std::function<std::string(const T&)> get;
  };
  std::string typeName;
  std::vector<Entry> entries;

  CsvFieldTable& name(std::string n) {
    typeName = std::move(n);
    return *this;
  }
  template <class M, class C>
  CsvFieldTable& field(const char* n, M C::*member) {
    entries.push_back({n, false, [member](T& o, const std::string& s) { return Convert(s, o.*member); },
                       [member](const T& o) { return ToText(o.*member); }});
    return *this;
  }
  // A static field of the type.
  template <class M>
  CsvFieldTable& field(const char* n, M* shared) {
    entries.push_back({n, false, [shared](T&, const std::string& s) { return Convert(s, *shared); },
                       [shared](const T&) { return ToText(*shared); }});
    return *this;
  }
  template <class M>
  CsvFieldTable& property(const char* n, std::function<M(const T&)> get, std::function<void(T&, M)> set) {
    entries.push_back({n, true,
                       [set](T& o, const std::string& s) {
                         M value{};
                         if (!Convert(s, value)) return false;
                         set(o, std::move(value));
                         return true;
                       },
                       [get](const T& o) { return ToText(get(o)); }});
    return *this;
  }

  const Entry* Find(const std::string& n, bool property) const {
    for (auto& e : entries)
      if (e.property == property && e.name == n) return &e;
    return nullptr;
  }

  // Text to a value: text as it is, numbers and flags locale-free, any other
  // type through its own static Parse(text).
  template <class M>
  static bool Convert(const std::string& text, M& out) {
    if constexpr (std::is_same_v<M, std::string>) {
      out = text;
      return true;
    } else if constexpr (std::is_same_v<M, bool>) {
      std::string t = Trimmed(text);
      for (auto& c : t) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      if (t != "true" && t != "false") return false;
      out = t == "true";
      return true;
    } else if constexpr (std::is_arithmetic_v<M>) {
      std::string t = Trimmed(text);
      std::string_view v = t;
      if (!v.empty() && v.front() == '+') v.remove_prefix(1);
      if (v.empty()) return false;
      M value{};
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
      if (ec != std::errc() || end != v.data() + v.size()) return false;
      out = value;
      return true;
    } else {
      out = M::Parse(text);
      return true;
    }
  }
  template <class M>
  static std::string ToText(const M& value) {
    if constexpr (std::is_same_v<M, std::string>) {
      return value;
    } else if constexpr (std::is_same_v<M, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<M>) {
      char buffer[64];
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
      return ec == std::errc() ? std::string(buffer, end) : std::string();
    } else {
      return value.ToString();
    }
  }

 private:
  static std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
  }
};

template <class T>
concept CsvFilled = requires(CsvFieldTable<T>& t) { T::CsvFields(t); };

class CSVOnlineReader {
 public:
  using Row = std::map<std::string, std::string>;
  using Rows = std::vector<Row>;

  // Trimmed from both ends of headers and cells.
  static constexpr const char* TRIM_CHARS = "\"\r";

  // One spreadsheet tab on its way: the worker parses it, the caller polls.
  class SheetDownload {
   public:
    ~SheetDownload();
    // True once the rows are ready (an empty list when the download failed).
    bool done() const { return shared_->done.load(std::memory_order_acquire); }
    bool succeeded() const { return done() && shared_->succeeded; }
    // The rows; empty until done.
    const Rows& rows() const;
    const std::string& error() const;
    const std::string& address() const { return shared_->address; }
    // Waits for the worker (tests and tools off the frame loop).
    void Wait();

   private:
    friend class CSVOnlineReader;
    struct Shared {
      std::string address;
      std::atomic<bool> done{false};
      std::atomic<bool> cancelled{false};
      bool succeeded = false;
      Rows rows;
      std::string error;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    engine::Thread worker_;
  };

  // The spreadsheet service's address, without a trailing slash.
  static std::string ServiceAddress();
  static void SetServiceAddress(const std::string& address);
  // The CSV export address of tab `gid` of document `sheet` (the id percent-encoded).
  static std::string SheetAddress(const std::string& sheet, int gid);
  // Starts the download of that tab on a worker; the calling thread never waits.
  static std::shared_ptr<SheetDownload> ReadGSheet(const std::string& sheet, int gid);

  // The quote-aware parser: quoted cells may hold commas, line breaks and
  // doubled quotes; the first line holds the headers.
  static Rows ReadNew(std::string_view data);
  // The simple parser: every comma and line break splits; quotes are kept.
  static Rows Read(std::string_view data);
  // The simple parser over an authored text; a missing text logs and gives no rows.
  static Rows Read(const engine::TextAsset* data);

  template <class T>
  static const CsvFieldTable<T>& FieldsOf() {
    static_assert(CsvFilled<T>, "the type lists its fields in a static CsvFields(CsvFieldTable<T>&)");
    static const CsvFieldTable<T> table = [] {
      CsvFieldTable<T> t;
      T::CsvFields(t);
      return t;
    }();
    return table;
  }

  // Fills every listed field whose name is a header of the row. A cell that
  // does not convert is logged and leaves its field as it was.
  template <class T>
  static T& Populate(T& obj, const Row& row) {
    const auto& table = FieldsOf<T>();
    engine::Debug::Log(table.typeName);
    for (auto& e : table.entries) {
      if (e.property) continue;
      auto cell = row.find(e.name);
      if (cell == row.end()) continue;
      bool ok = false;
      std::string why = "not a value of that field";
      try {
        ok = e.set(obj, cell->second);
      } catch (const std::exception& ex) {
        why = ex.what();
      }
      if (!ok)
        engine::Debug::LogWarning("CSVOnlineReader: cannot set " + table.typeName + "." + e.name + " from \"" +
                                  cell->second + "\": " + why);
    }
    auto extra = row.find("extend_data");
    if (extra != row.end() && !extra->second.empty()) engine::Debug::Log(extra->second);
    return obj;
  }
  template <class T>
  static T Create(const Row& row) {
    T obj{};
    Populate(obj, row);
    return obj;
  }
  template <class K, class V>
  static void SetOrAdd(std::map<K, V>& dictionary, const K& key, const V& value) {
    dictionary[key] = value;
  }

  // By name; false (and nothing changed) when the type lists no such field
  // or the text does not convert.
  template <class T>
  static bool SetFieldValue(T& obj, const std::string& fieldName, const std::string& value) {
    return SetEntry(obj, fieldName, value, false);
  }
  template <class T>
  static std::optional<std::string> GetFieldValue(const T& obj, const std::string& fieldName) {
    return GetEntry(obj, fieldName, false);
  }
  template <class T>
  static bool SetPropertyValue(T& obj, const std::string& propName, const std::string& value) {
    return SetEntry(obj, propName, value, true);
  }
  template <class T>
  static std::optional<std::string> GetPropertyValue(const T& obj, const std::string& propName) {
    return GetEntry(obj, propName, true);
  }
  template <class T>
  static void ApplyRowToObject(T&, const Row&) {}

 private:
  template <class T>
  static bool SetEntry(T& obj, const std::string& n, const std::string& value, bool property) {
    const auto* e = FieldsOf<T>().Find(n, property);
    if (!e) return false;
    try {
      return e->set(obj, value);
    } catch (const std::exception&) {
      return false;
    }
  }
  template <class T>
  static std::optional<std::string> GetEntry(const T& obj, const std::string& n, bool property) {
    const auto* e = FieldsOf<T>().Find(n, property);
    if (!e) return std::nullopt;
    return e->get(obj);
  }
};
