/*
 * Checks the online CSV reader from text to finished objects: two parsers turn text into rows of
 * column name and cell, a field table carries cells into a struct by name, and a sheet is
 * downloaded into a level component. A local HTTP server plays the spreadsheet service for the
 * download tests, which point the reader at it before they load. The service address is set by a
 * static call and shared, so a test that depends on it sets its own.
 */
#include "devtools/CSVOnlineReader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <thread>

#include "devtools/GetTypeLevel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/DataObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TestHttpServer.h"

using Row = CSVOnlineReader::Row;
using Rows = CSVOnlineReader::Rows;

namespace {

// Target of the conversion tests, with an int, a float, a bool, a string and a static double as
// fields. The member hidden is bound only as the property Hidden, which lets the tests tell the
// two kinds of access apart.
struct Sample {
  int count = 0;
  float scale = 0;
  bool on = false;
  std::string label;
  // Static, so filling one Sample changes the value for the whole class, and it outlasts the
  // object.
  inline static double shared = 0;
  int hidden = 0;
  int Hidden() const { return hidden; }

  static void CsvFields(CsvFieldTable<Sample>& t) {
    t.name("Sample")
        .field("count", &Sample::count)
        .field("scale", &Sample::scale)
        .field("on", &Sample::on)
        .field("label", &Sample::label)
        .field("shared", &Sample::shared)
        .property<int>("Hidden", [](const Sample& s) { return s.hidden; }, [](Sample& s, int v) { s.hidden = v; });
  }
};

class CSVOnlineReaderTest : public engine::EngineTest {};

}  // namespace

TEST_F(CSVOnlineReaderTest, QuoteAwareParserReadsQuotedCellsAndLineEnds) {
  struct Case {
    const char* text;
    Rows expected;
  };
  // A closing line end starts one more row, so the second case yields a row with an empty a and no
  // b. Of two equal headers the first keeps its cell, and a cell beyond the last header is
  // dropped.
  const Case cases[] = {
      {"a,b\n1,2", {{{"a", "1"}, {"b", "2"}}}},
      {"a,b\n1,2\n", {{{"a", "1"}, {"b", "2"}}, {{"a", ""}}}},
      {"x\n\"p,q\"", {{{"x", "p,q"}}}},
      {"x\n\"say \"\"hi\"\" now\"", {{{"x", "say \"hi\" now"}}}},
      // Quotes at either end of a cell are trimmed like carriage returns.
      {"x\n\"\"\"q\"\"\"\r", {{{"x", "q"}}}},
      {"x,y\n\"two\nlines\",z", {{{"x", "two\nlines"}, {"y", "z"}}}},
      {"a,a\n1,2", {{{"a", "1"}}}},
      {"a\r\n1\r\n2", {{{"a", "1"}}, {{"a", "2"}}}},
      {"a\n1,extra", {{{"a", "1"}}}},
      {"only headers", {}},
  };
  for (auto& c : cases) EXPECT_EQ(CSVOnlineReader::ReadNew(c.text), c.expected) << c.text;
}

TEST_F(CSVOnlineReaderTest, SimpleParserSplitsAtEveryCommaAndLineBreak) {
  struct Case {
    const char* text;
    Rows expected;
  };
  // Here the last of two equal headers wins, so a,a over 1,2 gives 2. Quotes are trimmed from
  // headers but stay in cells, and a row whose first cell is empty is skipped: of ,2 and 3 only
  // the second remains.
  const Case cases[] = {
      {"a,a\n1,2", {{{"a", "2"}}}},
      {"a,b\r\n1,2", {{{"a", "1"}, {"b", "2"}}}},
      {"\"a\",b\n\"1\",2,3", {{{"a", "\"1\""}, {"b", "2"}}}},
      {"a,b\n,2\n3", {{{"a", "3"}}}},
      {"a,b", {}},
  };
  for (auto& c : cases) EXPECT_EQ(CSVOnlineReader::Read(std::string_view(c.text)), c.expected) << c.text;

  EXPECT_TRUE(CSVOnlineReader::Read(static_cast<const engine::TextAsset*>(nullptr)).empty());
  EXPECT_TRUE(HasLog(engine::LogType::Error, "[ReadData] Read data null"));
  engine::TextAsset asset;
  asset.text = "k\nv";
  EXPECT_EQ(CSVOnlineReader::Read(&asset), (Rows{{{"k", "v"}}}));
}

TEST_F(CSVOnlineReaderTest, PopulateConvertsLocaleFreeAndSkipsBadCells) {
  // A decimal comma locale must not change how numbers read, and the reader
  // must leave the program's locale as it found it.
  const char* before = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string the pointer refers to.
  std::string saved = before ? before : "C";
  // The German locale may not be installed; the call then changes nothing and the checks run under
  // the current locale.
  bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  std::string during = std::setlocale(LC_ALL, nullptr);

  Sample s;
  s.count = 5;
  CSVOnlineReader::Populate(
      s, {{"count", "x"}, {"scale", "2.5"}, {"on", "TRUE"}, {"label", " as is "}, {"shared", "-0.25"}, {"Hidden", "9"}});
  // The cell x is no number, so the 5 set earlier stays and the cells after it are still
  // converted.
  EXPECT_EQ(s.count, 5);
  EXPECT_FLOAT_EQ(s.scale, 2.5f);
  EXPECT_TRUE(s.on);
  EXPECT_EQ(s.label, " as is ");
  EXPECT_DOUBLE_EQ(Sample::shared, -0.25);
  EXPECT_EQ(s.hidden, 0) << "properties are not fields";
  EXPECT_TRUE(HasLog(engine::LogType::Log, "Sample"));
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "Sample.count"));
  EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), during);
  if (german) std::setlocale(LC_ALL, saved.c_str());

  // A cell must be a number as a whole: 1,5 is not read as 1, so scale keeps its default.
  Sample t = CSVOnlineReader::Create<Sample>({{"count", "12"}, {"scale", "1,5"}, {"extend_data", "note"}});
  EXPECT_EQ(t.count, 12);
  EXPECT_EQ(t.scale, 0) << "a decimal comma is no number";
  EXPECT_TRUE(HasLog(engine::LogType::Log, "note"));
}

TEST_F(CSVOnlineReaderTest, FieldsAndPropertiesByName) {
  Sample s;
  EXPECT_TRUE(CSVOnlineReader::SetFieldValue(s, "count", "+7"));
  EXPECT_EQ(CSVOnlineReader::GetFieldValue(s, "count"), "7");
  EXPECT_FALSE(CSVOnlineReader::SetFieldValue(s, "missing", "1"));
  EXPECT_EQ(CSVOnlineReader::GetFieldValue(s, "missing"), std::nullopt);
  EXPECT_FALSE(CSVOnlineReader::SetFieldValue(s, "Hidden", "3"));
  EXPECT_TRUE(CSVOnlineReader::SetPropertyValue(s, "Hidden", "3"));
  EXPECT_EQ(CSVOnlineReader::GetPropertyValue(s, "Hidden"), "3");
  EXPECT_EQ(CSVOnlineReader::GetPropertyValue(s, "count"), std::nullopt);

  std::map<std::string, int> m;
  CSVOnlineReader::SetOrAdd(m, std::string("a"), 1);
  CSVOnlineReader::SetOrAdd(m, std::string("a"), 2);
  EXPECT_EQ(m, (std::map<std::string, int>{{"a", 2}}));
}

TEST_F(CSVOnlineReaderTest, SheetAddressPercentEncodesTheDocumentId) {
  CSVOnlineReader::SetServiceAddress("http://sheets.test/");
  EXPECT_EQ(CSVOnlineReader::SheetAddress("ab-C_9", 4),
            "http://sheets.test/spreadsheets/d/ab-C_9/export?format=csv&id=ab-C_9&gid=4");
  // Slashes and ampersands are encoded too, so the id stays one path segment and cannot add a
  // second gid parameter.
  EXPECT_EQ(CSVOnlineReader::SheetAddress("a b/../x?y&gid=1#", 0),
            "http://sheets.test/spreadsheets/d/a%20b%2F..%2Fx%3Fy%26gid%3D1%23/export?format=csv&id="
            "a%20b%2F..%2Fx%3Fy%26gid%3D1%23&gid=0");
}

TEST_F(CSVOnlineReaderTest, LevelSheetLoadsOnAWorkerAndAppendsToTheLists) {
  std::string served = TempDir("served");
  std::filesystem::create_directories(served + "/spreadsheets/d/doc 1");
  std::ofstream(served + "/spreadsheets/d/doc 1/export")
      << "Boom,CageLevel,Sleep Level,Egg Level,LockStandLevel\r\n1,2,3,4,5\r\n6,7,x,9,10\r\n\"11\",12,13,14";
  engine::TestHttpServer server(served);
  CSVOnlineReader::SetServiceAddress(server.root());

  auto* go = new engine::GameObject("Levels");
  auto* levels = go->AddComponent<GetTypeLevel>();
  levels->sheetID = 3;
  // The second load shows how the results differ: lsScanLevels is emptied when a load starts and
  // holds 3 rows again, while the lists in lsLevelType grow from 3 to 6 entries.
  for (int load = 1; load <= 2; ++load) {
    levels->LoadData("doc 1");
    EXPECT_TRUE(levels->lsScanLevels.empty());
    // Waits for 600 rounds of at least 5 ms, some 3 seconds, so a load that hangs fails the test
    // instead of blocking it.
    for (int i = 0; i < 600 && levels->loading(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(levels->loading());
    ASSERT_EQ(levels->lsScanLevels.size(), 3u);
    EXPECT_EQ(server.Requests("spreadsheets/d/doc 1/export"), load);
  }
  EXPECT_EQ(levels->lsScanLevels[1].CageLevel, 7);
  EXPECT_EQ(levels->lsScanLevels[1].Sleep, 0) << "a bad number ends the row's reading";
  EXPECT_EQ(levels->lsScanLevels[1].Egg, 0);
  EXPECT_EQ(levels->lsScanLevels[2].LockStandLevel, 0) << "a missing column ends the row's reading";
  EXPECT_EQ(levels->lsLevelType.boomLevel, (std::vector<int>{1, 6, 11, 1, 6, 11}));
  // Row two stops at the x under Sleep Level, yet its default egg level 0 is still appended.
  EXPECT_EQ(levels->lsLevelType.eggLevel, (std::vector<int>{4, 0, 14, 4, 0, 14}));
  EXPECT_TRUE(HasLog(engine::LogType::Log, "Load:\n" + server.root() + "/spreadsheets/d/doc%201/export"));
}

TEST_F(CSVOnlineReaderTest, AFailedDownloadGivesNoRows) {
  engine::TestHttpServer server(TempDir("empty"));
  engine::TestHttpServer::Fault fault;
  fault.status = 500;
  server.SetFault("spreadsheets/d/gone/export", fault);
  CSVOnlineReader::SetServiceAddress(server.root());
  auto download = CSVOnlineReader::ReadGSheet("gone", 0);
  // Wait also returns for a failed download: done means finished, and succeeded tells the outcome.
  download->Wait();
  EXPECT_TRUE(download->done());
  EXPECT_FALSE(download->succeeded());
  EXPECT_TRUE(download->rows().empty());
  EXPECT_FALSE(download->error().empty());
}
