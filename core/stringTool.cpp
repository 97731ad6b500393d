/*
 * Edits and searches text without shared state: results are returned, and only the indentation
 * helper changes its argument in place. Searches report a miss as -1 or an empty optional instead
 * of throwing. Splitting relies on std::regex, while placeholders are parsed by hand so that
 * malformed ones can pass through.
 */
#include "core/stringTool.h"

#include <algorithm>
#include <cctype>
#include <regex>

std::string stringTool::Remove(const std::string& s, const std::string& removeString) {
  std::string result = s;
  // An empty string is found at position 0 every time and erasing it removes nothing, so the loop
  // below would not end.
  if (removeString.empty()) return result;
  // Each search restarts at the beginning because a removal can create a match before the cut:
  // "aabb" loses "ab" at 1, and the new "ab" starts at 0.
  for (auto at = result.find(removeString); at != std::string::npos; at = result.find(removeString)) {
    result.erase(at, removeString.size());
  }
  return result;
}

std::string stringTool::RemoveFirstChars(const std::string& s, char c) {
  auto first = s.find_first_not_of(c);
  // npos means that s is empty or consists of c alone; substr would throw on it.
  return first == std::string::npos ? std::string() : s.substr(first);
}

std::string stringTool::RemoveLastChars(const std::string& s, char c) {
  auto last = s.find_last_not_of(c);
  return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

std::optional<std::string> stringTool::Substring(const std::string& s, const std::string& find,
                                                 const std::string& section, const std::string& end) {
  auto findAt = s.find(find);
  if (findAt == std::string::npos) return std::nullopt;
  auto sectionAt = s.find(section, findAt + find.size());
  if (sectionAt == std::string::npos) return std::nullopt;
  auto start = sectionAt + section.size();
  auto endAt = s.find(end, start);
  // An empty result differs from a missing one: when the section ends the text, or `end` follows
  // at once, the caller gets "" and not nullopt.
  return endAt == std::string::npos ? s.substr(start) : s.substr(start, endAt - start);
}

int stringTool::LineIndexOf(const std::vector<std::string>& lines, const std::string& value, int startLineIndex) {
  // A negative start is raised to 0, whereas the backward search rejects any start outside the
  // list.
  for (int i = std::max(startLineIndex, 0); i < static_cast<int>(lines.size()); ++i) {
    if (lines[i].find(value) != std::string::npos) return i;
  }
  return -1;
}

int stringTool::LastLineIndexOf(const std::vector<std::string>& lines, const std::string& value,
                                int startLineIndex) {
  if (startLineIndex < 0 || startLineIndex >= static_cast<int>(lines.size())) return -1;
  for (int i = startLineIndex; i >= 0; --i) {
    if (lines[i].find(value) != std::string::npos) return i;
  }
  return -1;
}

int stringTool::LastLineIndexOf(const std::vector<std::string>& lines, const std::string& value) {
  // For an empty list the start becomes -1, which the range check turns into -1 as the result.
  return LastLineIndexOf(lines, value, static_cast<int>(lines.size()) - 1);
}

void stringTool::MakeBraceIndentation(std::vector<std::string>& lines, int tabSize) {
  const std::size_t level = tabSize > 0 ? static_cast<std::size_t>(tabSize) : 0;
  std::string indent;
  for (auto& line : lines) {
    const char first = line.empty() ? '\0' : line.front();
    // The level drops before the line is prefixed, so '}' lines up with its '{'. The size check
    // lets a surplus '}' stay at the margin. Only the first character counts, so a brace behind
    // leading spaces is not seen.
    if (first == '}' && indent.size() >= level) indent.erase(indent.size() - level);
    line = indent + line;
    if (first == '{') indent.append(level, ' ');
  }
}

std::vector<std::string> stringTool::Split(const std::string& s, const std::string& pattern) {
  // A malformed pattern throws std::regex_error here. The expression needs a name because the
  // iterator keeps a pointer to it.
  const std::regex expression(pattern);
  std::vector<std::string> parts;
  auto pieceStart = s.cbegin();
  for (std::sregex_iterator match(s.cbegin(), s.cend(), expression), done; match != done; ++match) {
    parts.emplace_back(pieceStart, (*match)[0].first);
    pieceStart = (*match)[0].second;
  }
  // The text after the last match is kept even when empty, so "a," gives "a" and "".
  parts.emplace_back(pieceStart, s.cend());
  return parts;
}

std::string stringTool::Format(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // Doubled braces come first, otherwise "{{0}}" would be taken for a placeholder; it yields the
    // literal "{0}".
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = format.find('}', i + 1);
      size_t n = 0;
      // At most nine digits are accepted, so n stays below 1000000000 and cannot overflow.
      bool digits = close != std::string::npos && close > i + 1 && close - i - 1 <= 9;
      for (size_t k = i + 1; digits && k < close; ++k) {
        digits = format[k] >= '0' && format[k] <= '9';
        // For a non-digit this leaves a meaningless n, but `digits` is then false and n is not
        // used.
        n = n * 10 + static_cast<size_t>(format[k] - '0');
      }
      if (digits && n < args.size()) {
        out += args[n];
        // The loop's own ++i steps past the brace. The inserted argument is not scanned again, so
        // braces inside it stay literal.
        i = close;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string stringTool::ToLower(std::string s) {
  // tolower is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string stringTool::ToUpper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
