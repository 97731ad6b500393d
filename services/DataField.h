// The user data service's queued records: one changed data field, and one
// event of the event stream.
#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "services/JsonFields.h"

struct DataField {
  std::string Key;
  nlohmann::json Val;
  template <class F>
  void Fields(F& f) {
    f("Key", Key);
    f("Val", Val);
  }
  bool operator==(const DataField&) const = default;
};

struct EventStreamData {
  std::string Event_Name;
  std::map<std::string, nlohmann::json> Data;
  template <class F>
  void Fields(F& f) {
    f("Event_Name", Event_Name);
    f("Data", Data);
  }
  bool operator==(const EventStreamData&) const = default;
};

JSON_FIELDS_RECORD(DataField)
JSON_FIELDS_RECORD(EventStreamData)
