// A saved text value of the game data, written to the guarded store at every change.
#pragma once
#include <string>

class stringItemData {
 public:
  std::string key;
  std::string default_;

  const std::string& value() const { return value_; }
  void set_value(const std::string& newValue);
  void Initialize() { value_ = default_; }
  void Load();
  void Save();

  template <class F>
  static void Declare(F& f) {
    f.field("key", &stringItemData::key).field("default_", &stringItemData::default_);
  }

 private:
  std::string value_;
};
