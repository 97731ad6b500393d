/*
 * Loads files as bytes and converts text files to lists of lines and back. Load and List2File pass
 * their work to OnWorker, which runs it on another thread and delivers the value or the exception
 * through a future, while File2List reads on the calling thread. Lines are UTF-8 in memory;
 * Latin-1 is converted right after reading or right before writing.
 */
#include "core/FileTool.h"

#include <fstream>
#include <memory>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Thread.h"
#include "engine/io/File.h"

namespace {

// Runs the body on a worker whose future never blocks when it is dropped (as
// one from std::async would), so a caller that ignores the result does not
// wait for the retries.
template <class R, class F>
std::future<R> OnWorker(F body) {
  // A promise cannot be copied, so the closure shares ownership of it and keeps it alive after
  // this function has returned.
  auto promise = std::make_shared<std::promise<R>>();
  std::future<R> result = promise->get_future();
  engine::Thread::Start([promise, body = std::move(body)]() mutable {
    try {
      promise->set_value(body());
    } catch (...) {
      // Stores the exception for the caller, where get() rethrows it, instead of letting it escape
      // the thread.
      promise->set_exception(std::current_exception());
    }
  });
  return result;
}

std::string Latin1ToUtf8(const std::string& s) {
  std::string out;
  // The bytes must be unsigned: as negative chars, values from 0x80 up would pass the ASCII test.
  for (unsigned char c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // 0xE9 becomes 0xC3 0xA9: its top two bits go into the first byte, its low six into the
      // second.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Code points above U+00FF have no Latin-1 byte and become '?'.
std::string Utf8ToLatin1(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // 0xC3 is the highest lead byte whose code point still fits one byte: 0xC3 0xA9 gives 0xE9.
    if (len == 2 && i + 1 < s.size() && c <= 0xC3)
      out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F));
    else
      out += len == 1 && c < 0x80 ? static_cast<char>(c) : '?';
    // A sequence cut off at the end of the text advances only to the end.
    i += std::min(static_cast<size_t>(len), s.size() - i);
  }
  return out;
}

}  // namespace

std::future<FileRequest> FileTool::Load(const std::string& path) {
  return OnWorker<FileRequest>([path] {
    FileRequest r;
    r.url = "file://" + path;
    std::string bytes;
    if (engine::ReadFile(path, bytes))
      r.data.assign(bytes.begin(), bytes.end());
    else
      r.error = "cannot read " + path;
    // Set on failure too, so callers must look at error to tell the outcomes apart.
    r.isDone = true;
    return r;
  });
}

std::optional<std::vector<std::string>> FileTool::File2List(const std::string& path) {
  return File2List(path, TextEncoding::UTF8);
}

std::optional<std::vector<std::string>> FileTool::File2List(const std::string& path, TextEncoding encoding) {
  std::string raw;
  if (!engine::ReadFile(path, raw)) return std::nullopt;
  std::string text = encoding == TextEncoding::Latin1 ? Latin1ToUtf8(raw) : raw;
  std::string joined;
  joined.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    joined += text[i];
  }
  while (!joined.empty() && (joined.back() == '\n' || joined.back() == '\r')) joined.pop_back();
  std::vector<std::string> lines;
  size_t start = 0;
  // Runs one step past the end to push the last line, which has no break after it; an empty text
  // therefore gives one empty line.
  for (size_t i = 0; i <= joined.size(); ++i) {
    if (i == joined.size() || joined[i] == '\n') {
      lines.push_back(joined.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

std::future<bool> FileTool::List2File(const std::string& path, const std::vector<std::string>& lines, bool assetUpdate) {
  return List2File(path, lines, TextEncoding::UTF8, assetUpdate);
}

std::future<bool> FileTool::List2File(const std::string& path, const std::vector<std::string>& lines,
                                      TextEncoding encoding, bool) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  if (encoding == TextEncoding::Latin1) text = Utf8ToLatin1(text);
  // Copied on the calling thread, so a later change of retryDelay does not affect this write.
  std::chrono::milliseconds delay = retryDelay;
  return OnWorker<bool>([path, text, delay] { return WriteWithRetries(path, text, delay); });
}

bool FileTool::WriteWithRetries(const std::string& path, const std::string& bytes, std::chrono::milliseconds delay) {
  for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      if (out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so the check that follows also catches errors that appear
        // only then.
        out.close();
        if (out) return true;
      }
    }
    std::this_thread::sleep_for(delay);
  }
  return false;
}
