/*
 * Turns CSV text into rows, either from memory or from a sheet fetched on a worker thread.
 * ReadGSheet builds the address, starts the worker and returns a handle at once; the worker polls
 * the request, parses the body with ReadNew and raises the done flag last. Handle and worker share
 * one state block, and the caller reads results only after done is true. ReadNew walks the text by
 * character to honour quotes, while Read splits it by lines and commas.
 */
#include "devtools/CSVOnlineReader.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/net/HttpRequest.h"
#include "engine/scene/DataObject.h"

using engine::Debug;

namespace {

// Guards the address, which is returned by copy so that no caller holds a reference outside the
// lock.
std::mutex addressMutex;
std::string& Address() {
  static std::string address = "https://docs.google.com";
  return address;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(CSVOnlineReader::TRIM_CHARS);
  // Text made up only of trimmed characters, or none, gives an empty string.
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(CSVOnlineReader::TRIM_CHARS);
  return s.substr(b, e - b + 1);
}

// Empty pieces are kept: "a\r\nb" split at both line-break characters gives "a", "" and "b".
std::vector<std::string> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the end, so the last piece is closed without a separator after it.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
      parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

}  // namespace

// ------------------------------------------------------------------ download

CSVOnlineReader::SheetDownload::~SheetDownload() { shared_->cancelled.store(true, std::memory_order_relaxed); }

const CSVOnlineReader::Rows& CSVOnlineReader::SheetDownload::rows() const {
  static const Rows none;
  // Until done is seen the worker may still be writing, so a shared empty list is returned. The
  // real list belongs to the shared block and must not outlive the handle's use of it.
  return done() ? shared_->rows : none;
}

const std::string& CSVOnlineReader::SheetDownload::error() const {
  static const std::string none;
  return done() ? shared_->error : none;
}

void CSVOnlineReader::SheetDownload::Wait() {
  if (worker_.valid()) worker_.Join();
}

std::string CSVOnlineReader::ServiceAddress() {
  std::lock_guard<std::mutex> lock(addressMutex);
  return Address();
}

void CSVOnlineReader::SetServiceAddress(const std::string& address) {
  std::lock_guard<std::mutex> lock(addressMutex);
  Address() = address;
  while (!Address().empty() && Address().back() == '/') Address().pop_back();
}

std::string CSVOnlineReader::SheetAddress(const std::string& sheet, int gid) {
  std::string id = engine::HttpRequest::Escape(sheet);
  return ServiceAddress() + "/spreadsheets/d/" + id + "/export?format=csv&id=" + id + "&gid=" + std::to_string(gid);
}

std::shared_ptr<CSVOnlineReader::SheetDownload> CSVOnlineReader::ReadGSheet(const std::string& sheet, int gid) {
  auto download = std::make_shared<SheetDownload>();
  // The worker captures this block, not the handle. The caller can therefore drop the handle,
  // whose destructor then asks for cancellation, while the block stays alive for the worker.
  auto shared = download->shared_;
  shared->address = SheetAddress(sheet, gid);
  Debug::Log("Load:\n" + shared->address);
  download->worker_ = engine::Thread::Start([shared] {
    engine::HttpRequest::Options options;
    options.totalTimeout = 60;
    engine::HttpRequest request(shared->address, options);
    while (request.Poll()) {
      // The loop does not break here: it goes on polling until the aborted request reports its
      // end.
      if (shared->cancelled.load(std::memory_order_relaxed)) request.Abort();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // An error page is no sheet: a failed download gives no rows.
    if (request.succeeded()) {
      shared->rows = ReadNew(request.body());
      shared->succeeded = true;
    } else {
      shared->error = request.error();
    }
    // Release pairs with the acquire in done(): whoever sees true also sees the rows, error and
    // success flag written before. Any result written after this line would be a data race.
    shared->done.store(true, std::memory_order_release);
  });
  return download;
}

// ------------------------------------------------------------------ parsers

CSVOnlineReader::Rows CSVOnlineReader::ReadNew(std::string_view data) {
  std::string text(data);
  // A cell is stored only at a separator, so this break closes a last line that has none.
  text += '\n';
  Rows rows;
  std::vector<std::string> headers;
  Row row;
  std::string cell;
  bool quoted = false;
  size_t column = 0;
  size_t line = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      if (!quoted) {
        quoted = true;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        // Inside quotes a doubled quote stands for one, and the second is skipped: "a""b" gives
        // a"b.
        cell += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    if ((c != ',' && c != '\n') || quoted) {
      cell += c;
      continue;
    }
    // The line count rises only at unquoted breaks, so a header holding a line break still belongs
    // to line zero.
    if (line == 0) {
      headers.push_back(Trim(cell));
    } else if (column < headers.size()) {
      // With duplicate headers the first cell wins, whereas Read keeps the last. Cells beyond the
      // headers are dropped, and a short line simply lacks the later keys.
      row.try_emplace(headers[column], Trim(cell));
    }
    cell.clear();
    quoted = false;
    if (c == ',') {
      ++column;
    } else {
      if (line > 0) rows.push_back(std::move(row));
      // The row was moved from, so it needs a fresh value before reuse.
      row = Row();
      column = 0;
      ++line;
    }
  }
  return rows;
}

CSVOnlineReader::Rows CSVOnlineReader::Read(std::string_view data) {
  std::vector<std::string> lines = Split(data, "\n\r");
  Rows rows;
  // A header line alone makes no rows.
  if (lines.size() < 2) return rows;
  std::vector<std::string> headers = Split(lines[0], ",");
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> cells = Split(lines[i], ",");
    // Skips the empty pieces between "\r" and "\n", and also any line whose first cell is empty,
    // even if later cells hold text.
    if (cells.empty() || cells[0].empty()) continue;
    Row row;
    // Only the headers are trimmed here; the cells go in as they stand.
    for (size_t j = 0; j < headers.size() && j < cells.size(); ++j) row[Trim(headers[j])] = cells[j];
    rows.push_back(std::move(row));
  }
  return rows;
}

CSVOnlineReader::Rows CSVOnlineReader::Read(const engine::TextAsset* data) {
  if (!data) {
    Debug::LogError("[ReadData] Read data null");
    return {};
  }
  return Read(data->text);
}
