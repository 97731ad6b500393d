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

bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string* error) {
  std::filesystem::path target(path), temporary(path + ".part");
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  auto fail = [&](std::string why) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    if (error) *error = std::move(why);
    return false;
  };
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check: the last bytes reach the disk only at the flush,
    // and a flush that fails in the destructor would go unseen.
    out.close();
    if (!out) return fail("cannot write the file");
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) return fail(ec.message());
  return true;
}

}  // namespace engine
