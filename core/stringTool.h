// Text helpers: removing, cutting out and splitting text, searching lists of
// lines and re-indenting brace blocks.
#pragma once
#include <optional>
#include <string>
#include <vector>

class stringTool {
 public:
  // Removes removeString until none is left, including occurrences that a
  // removal brings together ("aabb" minus "ab" is "").
  static std::string Remove(const std::string& s, const std::string& removeString);
  static std::string RemoveFirstChars(const std::string& s, char c);
  static std::string RemoveLastChars(const std::string& s, char c);

  // Text after `section` (looked for after `find`) up to the next `end`, or to
  // the end of s when no `end` follows. Nothing when find or section is missing.
  static std::optional<std::string> Substring(const std::string& s, const std::string& find,
                                              const std::string& section, const std::string& end);

  // Index of the first line at or after startLineIndex containing value, or -1.
  static int LineIndexOf(const std::vector<std::string>& lines, const std::string& value, int startLineIndex);
  // Index of the last line at or before startLineIndex containing value, or -1.
  static int LastLineIndexOf(const std::vector<std::string>& lines, const std::string& value, int startLineIndex);
  static int LastLineIndexOf(const std::vector<std::string>& lines, const std::string& value);

  // Re-indents lines by tabSize spaces per level opened by a line starting with
  // '{' and closed by a line starting with '}'.
  static void MakeBraceIndentation(std::vector<std::string>& lines, int tabSize);

  // Splits at every match of the regular expression pattern.
  static std::vector<std::string> Split(const std::string& s, const std::string& pattern);

  // A composite format: "{0}", "{1}", ... take the arguments, "{{" and "}}"
  // stand for one brace. A placeholder that names no argument or is not
  // closed stays as written, so a bad translation shows rather than fails.
  static std::string Format(const std::string& format, const std::vector<std::string>& args);

  // The text in ASCII lower or upper case (names, classes, keys).
  static std::string ToLower(std::string s);
  static std::string ToUpper(std::string s);
};
