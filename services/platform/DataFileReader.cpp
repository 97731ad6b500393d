/*
 * Loads one JSON object from a file or from cached text. It parses into a local value, so on
 * failure the caller holds an empty object, not half-read data, and its lookups give defaults.
 */
#include "services/platform/DataFileReader.h"

#include "engine/core/Debug.h"
#include "engine/io/File.h"

DataFileReader::State DataFileReader::Open(Json& out) {
  out = Json::object();
  if (!engine::FileExists(source())) return State::Missing;
  Json read;
  if (!ParseFile(read) || !ExpectObject(read)) {
    engine::Debug::LogWarning(source() + " cannot be read; it is kept as it is and the game goes on without it");
    return State::Unreadable;
  }
  out = std::move(read);
  return State::Read;
}

bool DataFileReader::OpenText(std::string_view text, Json& out) {
  out = Json::object();
  Json read;
  if (!Parse(text, read) || !ExpectObject(read)) return false;
  out = std::move(read);
  return true;
}
