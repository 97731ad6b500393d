// The one reader of the JSON files in the data folder: the services'
// settings, the remote configuration and its kept copy, the store catalogue,
// the planned notifications, the local boards and achievements, and the
// resource cache's JSON records. A member of the wrong type is logged with
// the file and the member and read as its default; a file that cannot be read
// is logged, and its owner keeps it as it is (it writes nothing over it this
// run) while the game goes on. Nothing here throws.
#pragma once
#include <string>
#include <string_view>

#include "engine/io/JsonReader.h"

class DataFileReader : public engine::JsonReader {
 public:
  enum class State { Missing, Unreadable, Read };
  using Json = engine::Json;

  explicit DataFileReader(std::string path) : JsonReader(std::move(path)) {}

  // Reads the file as one JSON object. Missing is quiet; a file that does not
  // read as an object is logged as kept.
  State Open(Json& out);
  // The same for text already read (a cached record); `out` an object when true.
  bool OpenText(std::string_view text, Json& out);

  // A member of `object`, or `fallback` when it is missing or (logged) of another type.
  template <class T>
  T Get(const Json& object, std::string_view name, T fallback) {
    if (object.is_object()) Read(object, name, fallback);
    return fallback;
  }
  std::string Text(const Json& object, std::string_view name, std::string fallback = "") {
    return Get<std::string>(object, name, std::move(fallback));
  }
};
