// Whole-file reads and replacements, existence checks and folder creation:
// the one way engine and game code touch files they read.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// Makes every folder of the path; false when it cannot.
bool MakeDirectories(const std::string& path);
// True when the file can be opened for reading.
bool FileExists(const std::string& path);
// The whole file as bytes; false when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);
// Writes the bytes to path + ".part", then puts that file in the path's place,
// making the folders: a reader sees the old file or the new one, never half.
// On failure nothing is left beside the path and `error`, when given, says why.
bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// A file only its owner may read: written 0600 (also when it was there
// before) in a folder made or kept 0700; false when it cannot be written.
bool WritePrivateFile(const std::string& path, std::string_view bytes);

}  // namespace engine
