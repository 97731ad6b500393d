#include "engine/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool WritePrivateFile(const std::string& path, std::string_view bytes) {
  std::filesystem::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) {
    std::filesystem::create_directories(target.parent_path(), ec);
    std::filesystem::permissions(target.parent_path(), std::filesystem::perms::owner_all, ec);
    if (ec) return false;
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  // The mode of open counts only for a new file: one left by an older build is narrowed here.
  bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  for (size_t done = 0; written && done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) written = false;
    else done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) written = false;
  return written;
}

}  // namespace engine
