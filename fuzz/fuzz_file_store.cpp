// The file store's file as a damaged or hand-edited copy might hold it. The
// store must load it without fault, and whatever it kept must save and read
// back as the same table: a record it could not write back must not be kept.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "app/ZorrelPlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Store = Zorrel::PlayerPrefs;

bool SameValue(const Store::Value& a, const Store::Value& b) {
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a)) {
    float g = std::get<float>(b);
    return std::isnan(*f) ? std::isnan(g) : std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(g);
  }
  return a == b;
}

bool SameTable(const Store::Table& a, const Store::Table& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].first != b[i].first || !SameValue(a[i].second, b[i].second)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FreshEngine();
  std::error_code ec;
  std::filesystem::remove(fuzz::DataDir() + "/ZorrelPlayerPrefs.dat.bak", ec);
  fuzz::WriteFile(fuzz::DataDir() + "/ZorrelPlayerPrefs.dat", data, size);
  Store::HasKey("deviceUniqueID");  // the first use backs the file up and loads it
  Store::Table loaded = Store::table();
  fuzz::Check(Store::Save(), "a loaded table saves");
  fuzz::FreshEngine();  // a new run reads the file again
  fuzz::Check(SameTable(Store::table(), loaded), "a saved table reads back the same");
  // The same bytes handed to Parse directly.
  Store::Parse(std::string(reinterpret_cast<const char*>(data), size));
  std::string built;
  fuzz::Check(Store::BuildSaveContents(built), "a parsed table builds");
  return 0;
}
