/*
 * Gives each fuzz process its own scratch folder and puts the engine into a known state between
 * inputs. The content and data paths derive from Scratch(), whose first call makes the folders and
 * registers their removal. FreshEngine points the engine at them.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/scene/Resources.h"

namespace fuzz {
namespace fs = std::filesystem;

const std::string& Scratch() {
  // Kept past the static destructors, which run before the exit handler below.
  static const std::string* dir = [] {
    // The process id keeps fuzzers running side by side out of each other's files.
    fs::path p = fs::temp_directory_path() / ("quindle-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(p / "content");
    fs::create_directories(p / "data");
    auto* path = new std::string(p.string());
    std::atexit([] {
      std::error_code ec;
      // The error_code form reports failure without throwing, as an exception leaving an exit
      // handler would terminate the process.
      fs::remove_all(*dir, ec);
    });
    return path;
  }();
  return *dir;
}

const std::string& ContentDir() {
  static const std::string dir = Scratch() + "/content";
  return dir;
}

const std::string& DataDir() {
  static const std::string dir = Scratch() + "/data";
  return dir;
}

void FreshEngine() {
  engine::ResetEngine();
  engine::Application::set_headless(true);
  engine::Application::SetPersistentDataPath(DataDir());
  engine::Resources::SetContentRoot(ContentDir());
  // A fixed seed, so an input that fails can be replayed.
  engine::Random::InitState(1);
  engine::Debug::SetSink([](engine::LogType, const std::string&) {});
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  fs::create_directories(fs::path(path).parent_path());
  // Truncating keeps a longer earlier input from leaving its tail behind.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Check(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: broken rule: %s\n", rule);
  std::abort();
}

}  // namespace fuzz
