// The translation table against what the game looks up in it: every key the
// code names (read from the source tree when the test runs, so keys added
// later are checked too) and every key the content carries (catalogue names,
// event titles, piece boxes, loading tips, tutorial bubbles) has a row with a
// text in every language of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameDataFixture.h"
#include "app/HelmetData.h"
#include "app/ItemDisplayName.h"
#include "app/MotorbikeData.h"
#include "app/PerformanceData.h"
#include "app/RiderData.h"
#include "app/SuitData.h"
#include "core/Localization.h"
#include "engine/io/JsonReader.h"
#include "menus/UI_Lobby.h"

namespace fs = std::filesystem;

namespace {

const fs::path SOURCE_ROOT = fs::path(QUINDLE_CONTENT_DIR).parent_path();
// The game's folders; the engine shows no text of the game.
const char* const GAME_FOLDERS[] = {"app", "core", "ui", "riding", "race", "services", "menus", "devtools"};

// A lexical token of C++ source: a name (with its "::" parts joined), a
// string literal (decoded; adjacent literals joined), or one punctuation mark.
struct Token {
  enum Kind { Name, String, Mark } kind;
  std::string text;
  int line;
};

std::vector<Token> Tokenize(const std::string& src) {
  std::vector<Token> out;
  int line = 1;
  size_t i = 0;
  const size_t n = src.size();
  auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  while (i < n) {
    char c = src[i];
    if (c == '\n') {
      ++line, ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (src.compare(i, 2, "//") == 0) {
      while (i < n && src[i] != '\n') ++i;
    } else if (src.compare(i, 2, "/*") == 0) {
      size_t end = src.find("*/", i + 2);
      end = end == std::string::npos ? n : end + 2;
      line += static_cast<int>(std::count(src.begin() + static_cast<long>(i), src.begin() + static_cast<long>(end), '\n'));
      i = end;
    } else if (c == 'R' && i + 1 < n && src[i + 1] == '"') {
      // A raw literal: R"delim( ... )delim".
      size_t open = src.find('(', i + 2);
      std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      size_t end = src.find(close, open);
      end = end == std::string::npos ? n : end;
      out.push_back({Token::String, src.substr(open + 1, end - open - 1), line});
      line += static_cast<int>(std::count(src.begin() + static_cast<long>(i), src.begin() + static_cast<long>(end), '\n'));
      i = std::min(n, end + close.size());
    } else if (c == '"') {
      std::string text;
      ++i;
      while (i < n && src[i] != '"') {
        if (src[i] == '\\' && i + 1 < n) {
          char e = src[i + 1];
          text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
          i += 2;
        } else {
          text += src[i++];
        }
      }
      ++i;
      if (!out.empty() && out.back().kind == Token::String)
        out.back().text += text;  // "a" "b" is one literal
      else
        out.push_back({Token::String, text, line});
    } else if (c == '\'') {
      ++i;
      while (i < n && src[i] != '\'') i += src[i] == '\\' ? 2 : 1;
      ++i;
      out.push_back({Token::Mark, "'", line});
    } else if (isName(c)) {
      size_t start = i;
      while (i < n && (isName(src[i]) || (src.compare(i, 2, "::") == 0 && i + 2 < n && isName(src[i + 2]))))
        i += src[i] == ':' ? 2 : 1;
      out.push_back({Token::Name, src.substr(start, i - start), line});
    } else {
      out.push_back({Token::Mark, std::string(1, c), line});
      ++i;
    }
  }
  return out;
}

struct KeyUse {
  std::string key;
  std::string where;  // file:line, or the content record
};

// The arguments of the call whose "(" is at `open`: each argument's token
// range; `end` is set after the closing ")".
std::vector<std::pair<size_t, size_t>> Arguments(const std::vector<Token>& t, size_t open, size_t& end) {
  std::vector<std::pair<size_t, size_t>> args;
  int depth = 0;
  size_t start = open + 1;
  for (size_t i = open; i < t.size(); ++i) {
    const std::string& m = t[i].text;
    if (t[i].kind != Token::Mark) continue;
    if (m == "(" || m == "{" || m == "[") {
      ++depth;
    } else if (m == ")" || m == "}" || m == "]") {
      if (--depth == 0) {
        if (i > start) args.emplace_back(start, i);
        end = i + 1;
        return args;
      }
    } else if (m == "," && depth == 1) {
      args.emplace_back(start, i);
      start = i + 1;
    }
  }
  end = t.size();
  return args;
}

// The calls that look their text up in the table, and which argument is the
// key: the table itself, and the screens that translate the text they show.
int KeyArgument(const std::string& call, size_t argCount) {
  static const std::map<std::string, int> calls = {
      {"Localization::Get", 0},  {"Localization::Key", 0},   {"UI_Toast::Show", 1},
      {"UI_Popup::Show", 1},     {"UI_Popup::ShowOK", 1},    {"UI_Popup::ShowNoYes", 1},
      {"UI_Popup::ShowNoYES", 1}, {"UI_Popup::ShowNOYes", 1}, {"UI_ProductPopup::Show", 1},
      {"TextKey", 0}};
  if (call == "UI_Message::Show") return argCount >= 9 ? 3 : 1;  // with or without an icon
  auto it = calls.find(call);
  return it == calls.end() ? -1 : it->second;
}

void KeysInFile(const fs::path& file, std::vector<KeyUse>& out) {
  std::ifstream in(file);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::vector<Token> t = Tokenize(buffer.str());
  const std::string name = fs::relative(file, SOURCE_ROOT).string();
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i].kind != Token::Name || t[i + 1].text != "(") continue;
    size_t end = 0;
    const auto args = Arguments(t, i + 1, end);
    const int k = KeyArgument(t[i].text, args.size());
    if (k < 0 || static_cast<size_t>(k) >= args.size()) continue;
    // Only a whole literal argument is a key; a text built at run time is not.
    const auto [from, to] = args[static_cast<size_t>(k)];
    if (to == from + 1 && t[from].kind == Token::String && !t[from].text.empty())
      out.push_back({t[from].text, name + ":" + std::to_string(t[from].line)});
  }
}

std::vector<KeyUse> KeysInSource() {
  std::vector<KeyUse> out;
  for (const char* folder : GAME_FOLDERS) {
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE_ROOT / folder)) {
      const fs::path& p = entry.path();
      const std::string file = p.filename().string();
      if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
      if (file.find("_test") != std::string::npos || file.find("TestKit") != std::string::npos ||
          file.find("Fixture") != std::string::npos)
        continue;
      KeysInFile(p, out);
    }
  }
  return out;
}

// Every "messageContents" of the content's templates and scenes (the tutorial's bubbles).
void MessageKeys(const engine::Json& node, const std::string& where, std::vector<KeyUse>& out) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "messageContents" && it->is_string() && !it->get<std::string>().empty())
        out.push_back({it->get<std::string>(), where});
      MessageKeys(*it, where, out);
    }
  } else if (node.is_array()) {
    for (const auto& child : node) MessageKeys(child, where, out);
  }
}

template <class T>
void CatalogueKeys(const std::vector<engine::Ref<T>>& table, const std::string& label, std::vector<KeyUse>& out) {
  for (const auto& item : table)
    if (item) out.push_back({item->fullName(), label + " " + item->name});
}

class TranslationTableTest : public GameDataTest {
 protected:
  // The rows that lack a text for some language of the table, one line each.
  static std::string Missing(const std::vector<KeyUse>& uses) {
    const Localization::Dictionary& table = Localization::dictionary();
    const std::vector<std::string>& languages = Localization::knownLanguages();
    std::set<std::string> reported;
    std::string out;
    for (const KeyUse& use : uses) {
      if (!reported.insert(use.key).second) continue;
      auto row = table.find(use.key);
      std::string lacking;
      for (size_t l = 0; l < languages.size(); ++l)
        if (row == table.end() || l >= row->second.size() || row->second[l].empty())
          lacking += (lacking.empty() ? "" : ", ") + languages[l];
      if (!lacking.empty()) out += "  \"" + use.key + "\" (used at " + use.where + "): no " + lacking + " text\n";
    }
    return out;
  }
};

TEST_F(TranslationTableTest, TheTableHasTheGamesLanguages) {
  const std::vector<std::string>& languages = Localization::knownLanguages();
  EXPECT_NE(std::find(languages.begin(), languages.end(), "English"), languages.end());
  EXPECT_NE(std::find(languages.begin(), languages.end(), "Vietnamese"), languages.end());
}

TEST_F(TranslationTableTest, EveryKeyTheCodeLooksUpHasARowInEveryLanguage) {
  const std::vector<KeyUse> uses = KeysInSource();
  // The scan must see the lookups it knows to be there, or it checks nothing.
  auto found = [&uses](const std::string& key) {
    return std::any_of(uses.begin(), uses.end(), [&key](const KeyUse& u) { return u.key == key; });
  };
  ASSERT_TRUE(found("ADVERTISE")) << "the source scan found no Localization::Get(\"ADVERTISE\")";
  ASSERT_TRUE(found("{0} Coin")) << "the source scan missed the coin list's pack title";
  EXPECT_EQ(Missing(uses), "") << "add a row to content/Localization/Localization.csv for each key above";
}

TEST_F(TranslationTableTest, EveryKeyTheContentCarriesHasARowInEveryLanguage) {
  GameData& data = Data();
  std::vector<KeyUse> uses;
  for (const GameData::EventData& e : data.eventDatas) uses.push_back({e.title, "event " + e.name});
  for (const auto& box : data.upgradePieceDatas) uses.push_back({box.name, "upgrade-piece box"});
  for (const auto& box : data.iOS_upgradePieceDatas) uses.push_back({box.name, "upgrade-piece box (iOS)"});
  for (int i = 0; i < UI_Lobby::EXPLAIN_COUNT; ++i) uses.push_back({UI_Lobby::GetExplainMessage(i), "loading tip"});
  for (const auto& entry : fs::recursive_directory_iterator(SOURCE_ROOT / "content")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    engine::Json json = engine::Json::parse(in, nullptr, false);
    MessageKeys(json, fs::relative(entry.path(), SOURCE_ROOT).string(), uses);
  }
  ASSERT_GT(uses.size(), data.eventDatas.size());
  EXPECT_EQ(Missing(uses), "") << "add a row to content/Localization/Localization.csv for each key above";
}

TEST_F(TranslationTableTest, EveryCatalogueItemHasADisplayNameInEveryLanguage) {
  GameData& data = Data();
  std::vector<KeyUse> uses;
  CatalogueKeys(data.motorbikeDatas, "motorbike", uses);
  CatalogueKeys(data.riderDatas, "rider", uses);
  CatalogueKeys(data.suitDatas, "suit", uses);
  CatalogueKeys(data.helmetDatas, "helmet", uses);
  CatalogueKeys(data.engineOilDatas, "engine oil", uses);
  CatalogueKeys(data.tireDatas, "tire", uses);
  ASSERT_FALSE(uses.empty());
  for (const KeyUse& use : uses) {
    EXPECT_FALSE(use.key.empty()) << use.where << " has no name to show";
    EXPECT_EQ(use.key.find('_'), std::string::npos) << use.where << " shows an internal name: " << use.key;
  }
  EXPECT_EQ(Missing(uses), "") << "add a row to content/Localization/Localization.csv for each name above";
  // The shown name follows the language.
  const MotorbikeData& first = *data.motorbikeDatas.at(0);
  std::map<std::string, std::string> shown;
  for (const std::string& language : Localization::knownLanguages()) {
    Localization::set_language(language);
    shown[language] = ItemDisplayName(first);
  }
  Localization::set_language("English");
  EXPECT_EQ(shown["English"], first.fullName());
  EXPECT_NE(shown["Vietnamese"], first.fullName()) << "the colour of " << first.fullName() << " is not translated";
}

}  // namespace
