/*
 * Tests the translation table from two sides. The row tests run ReadCSV directly over text in
 * memory. The lookup tests go through the engine: Load writes a table into test content, hangs it
 * on a DataContains and publishes that through a GameController, and the static Localization calls
 * then answer from it. The table, the current language and the font are static, so a test that
 * loads several tables has to reset the engine between them. The last groups follow a language
 * switch out to the UI and check lookups with no table, with a late table and with the shipped
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DataContains.h"
#include "app/GameController.h"
#include "core/Localization.h"
#include "engine/core/Engine.h"
#include "engine/scene/Content.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIRoot.h"

namespace {

using Cells = std::vector<std::string>;

// One `cells` vector serves the whole loop, so the expected rows hold only if ReadCSV drops the
// previous row's cells: after "a,b,c" the row "d,e" must come back as two cells.
std::vector<Cells> Rows(const std::string& data) {
  std::vector<Cells> rows;
  Cells cells;
  size_t pos = 0;
  while (Localization::ReadCSV(data, pos, cells)) rows.push_back(cells);
  return rows;
}

TEST(LocalizationCsvTest, RowReaderRules) {
  struct Case {
    const char* name;
    std::string data;
    std::vector<Cells> rows;
  };
  const std::vector<Case> cases = {
      {"plain", "a,b,c\nd,e\n", {{"a", "b", "c"}, {"d", "e"}}},
      {"kept blanks", "a, b ,c", {{"a", " b ", "c"}}},
      {"escaped line break", "K,Line one\\nLine two", {{"K", "Line one\nLine two"}}},
      {"quoted comma and doubled quote", "K,\"x, \"\"y\"\"\",z", {{"K", "x, \"y\"", "z"}}},
      {"quote at line end closes the row", "K,\"q\"\nL,r", {{"K", "q"}, {"L", "r"}}},
      {"text before a quote is dropped", "K,ab\"cd\"", {{"K", "cd"}}},
      {"text after a closing quote joins", "K,\"cd\"ef,g", {{"K", "cd", "cd\"ef", "g"}}},
      {"trailing comma has no empty cell", "K,a,\n", {{"K", "a"}}},
      {"quote opening at line end stops", "K,\"\nL,b", {{"K"}, {"L", "b"}}},
      {"multi-line quoted cell", "K,\"one\ntwo\",x\n", {{"K", "one\ntwo", "x"}}},
      {"CR LF ends one line", "K,\"one\r\ntwo\"\r\nL,b\r\n", {{"K", "one\ntwo"}, {"L", "b"}}},
      {"lone CR ends a line", "a,b\rc,d", {{"a", "b"}, {"c", "d"}}},
      {"blank lines and tabs skipped", "\n\n\ta,b\n\n", {{"a", "b"}}},
      {"UTF-8 kept", "K,C\xC3\x80I \xC4\x90\xE1\xBA\xB6T", {{"K", "C\xC3\x80I \xC4\x90\xE1\xBA\xB6T"}}},
  };
  for (auto& c : cases) EXPECT_EQ(Rows(c.data), c.rows) << c.name;
}

class LocalizationTest : public engine::EngineTest {
 protected:
  // The order matters: test content is switched on before the file is written, and the asset is
  // attached to `data` before the controller gets it. A failed ASSERT here returns from Load
  // alone, so the calling test would still run on without a published controller.
  void Load(const std::string& csv) {
    UseTestContent();
    WriteContent("Localization/Table.csv", csv);
    auto* go = new engine::GameObject("GameController");
    auto* data = go->AddComponent<DataContains>();
    data->localizationTA = engine::Resources::Load<engine::TextAsset>("Localization/Table");
    go->AddComponent<GameController>()->dataContains = data;
    Step(1);  // the root publishes itself when it starts
    ASSERT_EQ(GameController::Instance(), go->GetComponent<GameController>());
  }
};

TEST_F(LocalizationTest, LooksUpInTheCurrentLanguage) {
  // Text indexes leave the key column out: Korean is 0 and English is 1. SHORT has a text at 0
  // alone, so it answers in Korean and has nothing to give in English.
  Load("KEY,Korean,English\nHELLO,an,hi\nSHORT,only\nQ,\"a,b\"\n");
  EXPECT_EQ(Localization::Get("NO_SUCH_KEY"), "NO_SUCH_KEY");
  EXPECT_EQ(Localization::language(), "English");
  EXPECT_EQ(Localization::Get("HELLO"), "hi");
  // The header row is stored like the others, so its own key gives the name of the current
  // language's column.
  EXPECT_EQ(Localization::Get("KEY"), "English");
  EXPECT_EQ(Localization::Get("SHORT"), "SHORT");  // a short row falls back to the key
  EXPECT_EQ(Localization::knownLanguages(), (Cells{"Korean", "English"}));
  Localization::set_language("Korean");
  EXPECT_EQ(Localization::Get("HELLO"), "an");
  EXPECT_EQ(Localization::Get("SHORT"), "only");
  EXPECT_EQ(Localization::Get("Q"), "a,b");
  // An unknown name is not kept: language() reports the default afterwards, not the name asked
  // for.
  Localization::set_language("Klingon");
  EXPECT_EQ(Localization::language(), "English");
  EXPECT_EQ(Localization::Get("HELLO"), "hi");
}

TEST_F(LocalizationTest, MissingLanguageFallsBackToTheEnglishColumn) {
  Load("KEY,English,Vietnamese\nGARAGE,GARAGE,GARA\n");
  // English is found by its name in the header, at 0, although DEFAULT_LANGUAGE_INDEX is 1. Going
  // by the constant would make the French case below answer GARA.
  EXPECT_EQ(Localization::languageIndex(), 0);
  Localization::set_language("Vietnamese");
  EXPECT_EQ(Localization::Get("GARAGE"), "GARA");
  Localization::set_language("French");
  EXPECT_EQ(Localization::languageIndex(), 0);
  EXPECT_EQ(Localization::Get("GARAGE"), "GARAGE");
}

TEST_F(LocalizationTest, DataEndingInsideQuotesLosesAndLogsTheRow) {
  Load("KEY,English\r\nOK,\"fine,\r\nreally\"\r\nBROKEN,\"never closed\r\n");
  EXPECT_EQ(Localization::Get("OK"), "fine,\nreally");
  EXPECT_EQ(Localization::Get("BROKEN"), "BROKEN");
  EXPECT_TRUE(HasLog(engine::LogType::Warning,
                     "Localization/Table.csv:4: the table ends inside a quoted cell; the row \"BROKEN\" is lost"));
}

TEST_F(LocalizationTest, HeaderWithoutLanguagesIsReportedAndKeysShowAsTheyAre) {
  // Three ways to have no language: an empty text, a header with nothing but the key, and a header
  // lost in an unclosed quote that swallows the rest.
  for (const char* table : {"", "KEY\nGARAGE,GARA\n", "\"KEY,English\n"}) {
    engine::ResetEngine();
    // Without this, a warning left by the previous table could satisfy the check for this one.
    logs.clear();
    Load(table);
    EXPECT_EQ(Localization::Get("GARAGE"), "GARAGE") << table;
    EXPECT_TRUE(Localization::knownLanguages().empty()) << table;
    EXPECT_TRUE(HasLog(engine::LogType::Warning, "Localization/Table.csv:1: the header row names no language")) << table;
  }
}

// Stands in for the widget toolkit's root and labels, which register under their own names.
struct LocalizeProbe : engine::Component {
  static inline int calls = 0;
  void OnLocalize() { ++calls; }
  template <class F>
  static void Declare(F& f) {
    // Registered by name so that a message sent by name can reach the probe.
    f.method("OnLocalize", &LocalizeProbe::OnLocalize);
  }
};
struct TestRoot : engine::Component {
  template <class F>
  static void Declare(F&) {}
};
REGISTER_TYPE(LocalizeProbe, "LocalizeProbe");

TEST_F(LocalizationTest, SwitchingLanguageTellsTheUiRootsOnce) {
  if (!engine::TypeRegistry::Find("UIRoot")) static engine::Registrar<TestRoot> root("UIRoot");
  Load("KEY,English,Vietnamese\nGARAGE,GARAGE,GARA\n");
  auto* root = new engine::GameObject("UI Root (2D)");
  // Created through the registry, so the test works with whichever UIRoot type is registered.
  root->Attach(dynamic_cast<engine::Component*>(engine::TypeRegistry::Find("UIRoot")->create()));
  auto* label = new engine::GameObject("Label");
  label->transform()->SetParent(root->transform(), false);
  label->AddComponent<LocalizeProbe>();
  // The counter is static and shared by all probes, so it is zeroed after the setup and just
  // before the calls that are counted.
  LocalizeProbe::calls = 0;
  Localization::set_language("English");  // already current
  EXPECT_EQ(LocalizeProbe::calls, 0);
  Localization::set_language("Vietnamese");
  EXPECT_EQ(LocalizeProbe::calls, 1);
}

TEST_F(LocalizationTest, LocalisedLabelsTakeTheNewTextAndTheTablesFont) {
  Load("KEY,English,Vietnamese\nGARAGE,GARAGE,GARA\n");
  engine::UIRoot* root = engine::UIBuild::Root();
  engine::UILabel* label = engine::UIBuild::Label(root->gameObject(), "Title", "GARAGE", 24, 0);
  label->gameObject()->AddComponent<engine::UILocalize>();
  engine::UILabel* hidden = engine::UIBuild::Label(root->gameObject(), "Hidden", "GARAGE", 24, 0);
  hidden->gameObject()->AddComponent<engine::UILocalize>();
  hidden->gameObject()->SetActive(false);
  EXPECT_EQ(label->text(), "GARAGE");
  WriteContent("Fonts/Bold.json",
               R"({"data": {"type": "UIFont", "fontPath": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}})");
  auto* bold = engine::Resources::Load<engine::UIFont>("Fonts/Bold");
  ASSERT_NE(bold, nullptr);
  // The font is set before the switch because the labels take it together with the new text while
  // they are being told.
  Localization::font = bold;
  Localization::set_language("Vietnamese");
  EXPECT_EQ(label->text(), "GARA");
  EXPECT_EQ(label->font().get(), bold);
  EXPECT_EQ(hidden->text(), "GARAGE") << "an inactive label is not told";
  hidden->gameObject()->SetActive(true);
  EXPECT_EQ(hidden->text(), "GARA") << "it looks its text up when it shows";
}

TEST_F(LocalizationTest, WithoutATableKeysShowAsTheyAre) {
  EXPECT_EQ(Localization::Get("GARAGE"), "GARAGE");
  EXPECT_EQ(Localization::language(), "English");
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "no translation table"));
  EXPECT_EQ(Localization::Get("LOBBY"), "LOBBY");
  // Two lookups and a language query ran without a table, yet the warning is logged once.
  EXPECT_EQ(CountLogs("no translation table"), 1);
}

TEST_F(LocalizationTest, ATableThatArrivesAfterAnEarlyLookupIsStillRead) {
  // This miss must not mark the table as read, or the one loaded next would be ignored.
  EXPECT_EQ(Localization::Get("HELLO"), "HELLO");
  Load("KEY,English,Korean\nHELLO,hi,an\n");
  EXPECT_EQ(Localization::Get("HELLO"), "hi");  // English found in its own column
  EXPECT_EQ(Localization::languageIndex(), 0);
  Localization::set_language("Korean");
  EXPECT_EQ(Localization::Get("HELLO"), "an");
}

TEST_F(LocalizationTest, ShippedTableHasEnglishAndVietnamese) {
  // The shipped text is copied out first, since Load then turns to test content.
  std::string csv = engine::Resources::Load<engine::TextAsset>("Localization/Localization")->text;
  Load(csv);
  // English sits in the column that the default language index names.
  EXPECT_EQ(Localization::knownLanguages(), (Cells{"Vietnamese", "English"}));
  EXPECT_EQ(Localization::languageIndex(), Localization::DEFAULT_LANGUAGE_INDEX);
  // Key and English text are the same here, so the Vietnamese lookup below is what shows that the
  // row was read.
  EXPECT_EQ(Localization::Get("SETTINGS"), "SETTINGS");
  Localization::set_language("Vietnamese");
  EXPECT_EQ(Localization::Get("SETTINGS"), "C\xC3\x80I \xC4\x90\xE1\xBA\xB6T");
  // Two texts per row, the key not counted. A row with a missing or extra cell fails with its key
  // printed.
  for (auto& [key, texts] : Localization::dictionary()) EXPECT_EQ(texts.size(), 2u) << key;
}

}  // namespace
