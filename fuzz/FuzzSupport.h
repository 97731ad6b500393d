// What the fuzz targets share: a quiet headless engine over a scratch folder,
// so each input starts from the same state and touches no real data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The process's scratch folder, with content/ and data/ inside; made on first
// use and removed when the process exits.
const std::string& Scratch();
const std::string& ContentDir();
const std::string& DataDir();
// A fresh engine for the next input: no objects, no loaded assets, the
// scratch content and data folders, log lines dropped.
void FreshEngine();
// Writes the bytes to a file under the scratch folder, making its folders.
void WriteFile(const std::string& path, const uint8_t* data, size_t size);
// Stops the run as a found fault when a rule that must always hold does not.
void Check(bool holds, const char* rule);

}  // namespace fuzz
