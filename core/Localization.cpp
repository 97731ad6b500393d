/*
 * Translates keys into texts of the current language from a CSV table with one column per
 * language. The public accessors go through Check, which loads the table on the first use that
 * finds it and picks a column; Get then combines the key's row with that column. Changing the
 * column through set_language tells the active UI roots to refresh their labels. The state is
 * static and a reset hook clears it.
 */
#include "core/Localization.h"

#include <fstream>
#include <sstream>

#include "app/GameController.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/io/File.h"
#include "engine/scene/Content.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UILocalize.h"

REGISTER_COMPONENT(Localization);

namespace {
// Localised labels of the widget toolkit read texts and the font from this table.
const bool kLabelSources = [] {
  // Runs during static initialisation, before a table can exist; that works because the lambdas
  // read the table only when a label asks.
  engine::UILocalize::SetSources([](const std::string& key) { return Localization::Get(key); },
                                 [] { return Localization::font.get(); });
  return true;
}();
}  // namespace

namespace {

// One physical line from `pos`; a line feed, a carriage return or a CR LF pair
// ends it. Null (false) at the end of the data.
bool ReadLine(const std::string& data, size_t& pos, std::string& line) {
  if (pos >= data.size()) return false;
  size_t end = pos;
  while (end < data.size() && data[end] != '\n' && data[end] != '\r') ++end;
  line.assign(data, pos, end - pos);
  if (end < data.size()) {
    // A CR LF pair is consumed as one line end, or each row would be followed by an empty one.
    if (data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n') ++end;
    ++end;
  }
  pos = end;
  size_t at = 0;
  // Done after the line is cut, so a written backslash-n becomes a line feed inside a text without
  // ending the row.
  while ((at = line.find("\\n", at)) != std::string::npos) {
    line.replace(at, 2, "\n");
    ++at;
  }
  return true;
}

// Takes the half-open range [from, to) and turns each doubled quote into one. Stepping past the
// kept quote matters: four quotes in a row must give two, not one.
std::string Unquote(const std::string& line, size_t from, size_t to) {
  std::string cell = line.substr(from, to - from);
  size_t at = 0;
  while ((at = cell.find("\"\"", at)) != std::string::npos) {
    cell.erase(at, 1);
    ++at;
  }
  return cell;
}

// UI roots of the widget toolkit, told to look their labels up again.
void BroadcastLocalize() {
  static const std::string kRoot = "UIRoot";
  static const std::string kMessage = "OnLocalize";
  // Roots are collected before any handler runs, so a handler that adds objects does not disturb
  // the walk over the world's list.
  std::vector<engine::GameObject*> roots;
  for (engine::GameObject* go : engine::World::Get().objects()) {
    if (go->destroyed() || !go->activeInHierarchy()) continue;
    for (auto& c : go->components())
      if (!c->destroyed() && c->typeName() == kRoot) {
        roots.push_back(go);
        break;
      }
  }
  std::vector<engine::Component*> receivers;
  for (engine::GameObject* root : roots) {
    receivers.clear();
    root->GetComponentsInChildren(receivers);
    for (engine::Component* c : receivers) {
      const engine::TypeInfo* info = engine::TypeRegistry::Of(*c);
      if (!info || !c->enabled()) continue;
      if (auto it = info->methods.find(kMessage); it != info->methods.end()) it->second(*c);
    }
  }
}

// '.', '!' or '?' for a text ending with that mark or its full-width or
// ideographic form; 0 otherwise.
char EndMark(const std::string& text) {
  auto ends = [&](const char* s) {
    std::string m(s);
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the mark.
    return text.size() >= m.size() && text.compare(text.size() - m.size(), m.size(), m) == 0;
  };
  if (ends(".") || ends("\xE3\x80\x82") || ends("\xEF\xBC\x8E") || ends("\xEF\xBD\xA1")) return '.';
  if (ends("!") || ends("\xEF\xBC\x81")) return '!';
  if (ends("?") || ends("\xEF\xBC\x9F")) return '?';
  return 0;
}

// "file:line" of the physical line holding `at`, with line ends counted as
// the row reader counts them.
std::string Place(const std::string& source, const std::string& data, size_t at) {
  size_t line = 1;
  for (size_t i = 0; i < at && i < data.size(); ++i) {
    if (data[i] == '\r' && i + 1 < at && data[i + 1] == '\n') ++i;
    if (data[i] == '\n' || data[i] == '\r') ++line;
  }
  return (source.empty() ? std::string("the table") : source) + ":" + std::to_string(line);
}

// A doubled quote flips the flag twice and so leaves it unchanged.
int CommasOutsideQuotes(const std::string& line) {
  int n = 0;
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') quoted = !quoted;
    if (ch == ',' && !quoted) ++n;
  }
  return n;
}

}  // namespace

// Reads one row from pos and moves pos past it; false means the end of the data or an unclosed
// quote. A quoted cell may hold commas, doubled quotes and line ends: a,"x, ""y""" gives the cells
// a and x, "y".
bool Localization::ReadCSV(const std::string& data, size_t& pos, std::vector<std::string>& cells,
                           const std::string& source) {
  cells.clear();
  while (pos < data.size() && static_cast<unsigned char>(data[pos]) < 0x20) ++pos;
  // Taken after the skip over blank lines and control characters, so a warning names the line
  // where the row really starts.
  size_t rowStart = pos;
  std::string line;
  if (!ReadLine(data, pos, line)) return false;
  size_t wordStart = 0;
  bool insideQuotes = false;
  for (;;) {
    for (size_t i = wordStart; i < line.size(); ++i) {
      char ch = line[i];
      if (ch == ',') {
        if (!insideQuotes) {
          cells.push_back(line.substr(wordStart, i - wordStart));
          wordStart = i + 1;
        }
      } else if (ch == '"') {
        if (insideQuotes) {
          if (i + 1 >= line.size()) {
            cells.push_back(Unquote(line, wordStart, i));
            return true;
          }
          if (line[i + 1] != '"') {
            cells.push_back(Unquote(line, wordStart, i));
            insideQuotes = false;
            if (line[i + 1] == ',') {
              ++i;
              wordStart = i + 1;
            }
          } else {
            ++i;
          }
        } else {
          wordStart = i + 1;
          insideQuotes = true;
        }
      }
    }
    // A trailing comma adds no empty cell: a,b, gives two cells, so a row can be shorter than the
    // header.
    if (wordStart >= line.size()) return true;
    if (!insideQuotes) {
      cells.push_back(line.substr(wordStart));
      return true;
    }
    std::string next;
    if (!ReadLine(data, pos, next)) {
      std::string start = cells.empty() ? line.substr(0, line.find('\n')) : cells.front();
      engine::Debug::LogWarning("Localization: " + Place(source, data, rowStart) +
                                ": the table ends inside a quoted cell; the row \"" + start + "\" is lost");
      cells.clear();
      return false;
    }
    // Puts back the line end that ReadLine removed, as a plain feed even for CR LF. The scan then
    // restarts at wordStart with insideQuotes still set.
    line += '\n';
    line += next;
  }
}

void Localization::InstallReset() {
  // The static initialiser registers the hook once, however often Check runs. Clearing _tableRead
  // makes the next use load the table again.
  static const bool installed = [] {
    engine::AddResetHook([] {
      _language.clear();
      _languageIndex = -1;
      _tableRead = false;
      _knownLanguages.clear();
      _dictionary.clear();
      font = nullptr;
    });
    return true;
  }();
  (void)installed;
}

// A lookup made before the application root has published its data container
// (an early Awake) must not leave the whole run untranslated: the table is
// read by the first use that finds it, and the language chosen until then is
// looked up again in its header.
void Localization::Check() {
  InstallReset();
  if (_tableRead) return;
  GameController* root = GameController::Instance();
  engine::TextAsset* table = root && root->dataContains ? root->dataContains->localizationTA.get() : nullptr;
  if (!table) {
    // A language set by the first failed use doubles as the mark that the warning was given.
    if (!_language.empty()) return;  // reported at the first use
    engine::Debug::LogWarning("Localization: no translation table in the data container; keys show as they are");
    SelectLanguage(DEFAULT_LANGUAGE, false);
    return;
  }
  // Set before loading, so a table with a bad header is not parsed and reported again on every
  // lookup.
  _tableRead = true;
  LoadCSV(table->text, table->source.empty() ? table->name() : table->source);
  std::string chosen = _language.empty() ? DEFAULT_LANGUAGE : _language;
  // An old index equal to the column found now would make SelectLanguage return before it stores
  // the name.
  _languageIndex = -1;
  SelectLanguage(chosen, false);
}

void Localization::LoadCSV(const std::string& text, const std::string& source) {
  size_t pos = 0;
  std::vector<std::string> cells;
  if (!ReadCSV(text, pos, cells, source) || cells.size() <= 1) {
    engine::Debug::LogWarning("Localization: " + Place(source, text, 0) +
                              ": the header row names no language; keys show as they are");
    return;
  }
  // The header row is kept under a fixed key, whatever its first cell says.
  cells[0] = "KEY";
  _knownLanguages.assign(cells.begin() + 1, cells.end());
  _dictionary.clear();
  _dictionary[cells[0]] = _knownLanguages;
  // The key is dropped from the texts, so text i belongs to language i. A repeated key replaces
  // the earlier row, and a row without texts is skipped.
  while (ReadCSV(text, pos, cells, source))
    if (cells.size() >= 2) _dictionary[cells[0]].assign(cells.begin() + 1, cells.end());
}

void Localization::SelectLanguage(std::string name, bool refresh) {
  if (name.empty()) return;
  int index = -1;
  for (size_t i = 0; i < _knownLanguages.size(); ++i)
    if (_knownLanguages[i] == name) {
      index = static_cast<int>(i);
      break;
    }
  if (index < 0) {
    // Whatever column holds English; the authored position when none does.
    name = DEFAULT_LANGUAGE;
    index = DEFAULT_LANGUAGE_INDEX;
    for (size_t i = 0; i < _knownLanguages.size(); ++i)
      if (_knownLanguages[i] == DEFAULT_LANGUAGE) index = static_cast<int>(i);
  }
  // Compares columns, not names: an unknown name while the default column is active changes
  // nothing and sends no refresh.
  if (index == _languageIndex) return;
  _language = name;
  _languageIndex = index;
  if (refresh) BroadcastLocalize();
}

std::string Localization::Get(const std::string& key) {
  Check();
  auto it = _dictionary.find(key);
  if (it == _dictionary.end()) return key;
  const auto& texts = it->second;
  // A row shorter than the header has no text for the later languages, so the key is shown; an
  // empty cell inside the row is returned as it is.
  if (_languageIndex < 0 || _languageIndex >= static_cast<int>(texts.size())) return key;
  return texts[_languageIndex];
}

const std::string& Localization::language() {
  Check();
  return _language;
}

void Localization::set_language(const std::string& name) {
  Check();
  if (name != _language) SelectLanguage(name, true);
}

const std::vector<std::string>& Localization::knownLanguages() {
  Check();
  return _knownLanguages;
}

const Localization::Dictionary& Localization::dictionary() {
  Check();
  return _dictionary;
}

// Uses two sources: the comma counts come from the given file, the punctuation checks from the
// table already loaded. Findings are only logged.
void Localization::CheckFile(const std::string& file) {
  Check();
  std::string path = file.empty() ? engine::Resources::ContentPath("Localization/Localization.csv") : file;
  std::string text;
  if (!engine::ReadFile(path, text)) {
    engine::Debug::Log("can not open file.");
    return;
  }
  std::istringstream lines(text);
  std::string line;
  int header = -1;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    int count = CommasOutsideQuotes(line);
    if (header < 0) header = count;
    if (count != header) engine::Debug::Log("(count) " + std::to_string(count) + " " + line);
  }
  for (auto& [key, texts] : _dictionary) {
    // The second language is the reference for the end mark and later columns are compared with
    // it, so at least three are needed.
    if (texts.size() < 3) continue;
    char mark = EndMark(texts[1]);
    if (!mark) continue;
    for (size_t i = 2; i < texts.size(); ++i) {
      const std::string& text = texts[i];
      if (!text.empty() && text[0] == ' ') engine::Debug::Log("(space) >>> [" + key + "] " + text + " <<<");
      if (EndMark(text) != mark) engine::Debug::Log(">>> [" + key + "] " + text + " <<<");
    }
  }
}

int Localization::languageIndex() {
  Check();
  return _languageIndex;
}
