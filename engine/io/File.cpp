#include "engine/io/File.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

bool MakeDirectories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return !ec;
}

bool FileExists(const std::string& path) {
  std::ifstream in(path);
  return static_cast<bool>(in);
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

bool WriteFileReplacing(const std::string& path, const std::string& bytes) {
  std::filesystem::path target(path), temporary(path + ".part");
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  bool written;
  {
    std::ofstream out(temporary, std::ios::binary);
    out << bytes;
    written = static_cast<bool>(out);
  }
  if (written) std::filesystem::rename(temporary, target, ec);
  if (written && !ec) return true;
  std::filesystem::remove(temporary, ec);
  return false;
}

}  // namespace engine
