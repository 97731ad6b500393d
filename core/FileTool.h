// Reading and writing text files as lists of lines, and loading a file's
// bytes. Loading and writing with retries run on a worker thread: the retries
// wait a second between attempts, which must never stall a frame.
#pragma once
#include <chrono>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

// UTF8 is the platform's default; Latin1 maps each byte to one code point.
enum class TextEncoding { UTF8, Latin1 };

struct FileRequest {
  std::string url;  // "file://" + path
  bool isDone = false;
  std::string error;  // empty on success
  std::vector<uint8_t> data;
  std::string text() const { return std::string(data.begin(), data.end()); }
};

class FileTool {
 public:
  // Reads the file on a worker thread; the future holds the finished request.
  // Dropping a future never waits for its worker.
  static std::future<FileRequest> Load(const std::string& path);
  // The lines of the file ("\r\n" read as "\n", trailing line breaks dropped);
  // nothing when it cannot be read.
  static std::optional<std::vector<std::string>> File2List(const std::string& path);
  static std::optional<std::vector<std::string>> File2List(const std::string& path, TextEncoding encoding);
  // Writes each line followed by "\r\n", replacing the file, on a worker
  // thread: up to 10 attempts, retryDelay apart; the future is false after the
  // tenth failure. assetUpdate has no effect.
  static std::future<bool> List2File(const std::string& path, const std::vector<std::string>& lines, bool assetUpdate);
  static std::future<bool> List2File(const std::string& path, const std::vector<std::string>& lines,
                                     TextEncoding encoding, bool assetUpdate);
  static inline std::chrono::milliseconds retryDelay{1000};
  static constexpr int kWriteAttempts = 10;

 private:
  static bool WriteWithRetries(const std::string& path, const std::string& bytes, std::chrono::milliseconds delay);
};
