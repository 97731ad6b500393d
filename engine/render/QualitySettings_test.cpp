/*
 * Checks the quality presets against the authored content file and against files written by the
 * tests. The first two tests pin what the shipped presets must offer, so editing that file can
 * fail them. The others write faulty content, switch to it with UseTestContent and then look at
 * both the resulting presets and the logged errors.
 */
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class QualitySettingsTest : public EngineTest {};

TEST_F(QualitySettingsTest, AuthoredPresetsAreSelectableByEveryIndex) {
  const auto& levels = QualitySettings::levels();
  ASSERT_EQ(levels.size(), 9u);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 8) << "the file's default level";
  std::set<std::string> names;
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    QualitySettings::SetQualityLevel(i);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), i);
    EXPECT_EQ(QualitySettings::current().name, levels[static_cast<size_t>(i)].name);
    names.insert(QualitySettings::current().name);
  }
  // A set drops duplicates, so two presets sharing a name would make it smaller than the list.
  EXPECT_EQ(names.size(), levels.size()) << "every preset has its own name";
  // The three presets the graphics levels pick each change something.
  auto look = [](const QualityLevel& l) {
    // The name is left out of the tuple, so presets that differ in name alone count as equal.
    return std::make_tuple(l.textureFilter, l.pixelLightCount, l.antiAliasing, l.particleBudget);
  };
  EXPECT_NE(look(levels[6]), look(levels[7]));
  EXPECT_NE(look(levels[7]), look(levels[8]));
  EXPECT_LT(levels[6].particleBudget, levels[8].particleBudget);
  EXPECT_EQ(QualitySettings::maxAntiAliasing(), 8);
}

TEST_F(QualitySettingsTest, IndicesOutsideThePresetsAreClamped) {
  const int last = static_cast<int>(QualitySettings::levels().size()) - 1;
  // With nine presets last is 8, so asking for 13 gives 8, and -3 gives 0.
  for (auto [asked, got] : {std::pair{-3, 0}, std::pair{last + 5, last}}) {
    QualitySettings::SetQualityLevel(asked);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), got) << asked;
  }
}

TEST_F(QualitySettingsTest, BadValuesAreReportedAndKeepEveryIndexInPlace) {
  // The middle preset has three faults of different kinds: an unknown filter name, a count below
  // 0, and a sample count within 0 to 8 that is not 0, 2, 4 or 8. Its budget of 20 is valid and
  // must survive next to them.
  WriteContent(QualitySettings::PRESETS_FILE, R"({"defaultLevel": 0, "levels": [
    {"name": "Plain", "textureFilter": "Point", "pixelLightCount": 1, "antiAliasing": 0, "particleBudget": 10},
    {"name": "Odd", "textureFilter": "Sharp", "pixelLightCount": -1, "antiAliasing": 3, "particleBudget": 20},
    {"name": "Last", "textureFilter": "Bilinear", "pixelLightCount": 2, "antiAliasing": 2, "particleBudget": 30}]})");
  UseTestContent();
  const auto& levels = QualitySettings::levels();
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  // A default-constructed level holds the built-in values, so the test need not repeat them.
  const QualityLevel built;
  EXPECT_EQ(levels[1].name, "Odd");
  EXPECT_EQ(levels[1].textureFilter, built.textureFilter);
  EXPECT_EQ(levels[1].pixelLightCount, built.pixelLightCount);
  EXPECT_EQ(levels[1].antiAliasing, built.antiAliasing);
  EXPECT_EQ(levels[1].particleBudget, 20);
  // The third preset is still at index 2: the faulty one before it was repaired in place, not
  // skipped.
  EXPECT_EQ(levels[2].particleBudget, 30);
  // Levels are numbered from 0 in the messages, so the second preset is level 1.
  for (const char* field : {"textureFilter", "pixelLightCount", "antiAliasing"})
    EXPECT_TRUE(HasLog(LogType::Error, std::string("level 1: bad \"") + field)) << field;
  EXPECT_FALSE(HasLog(LogType::Error, "particleBudget"));
}

TEST_F(QualitySettingsTest, UnreadableFileGivesOneBuiltInPreset) {
  struct Case {
    const char* text;  // null: no file at all
    const char* logged;
  };
  // The case without a file comes first, before a later round writes one.
  for (Case c : {Case{nullptr, "cannot be read"}, Case{"{\"levels\": [", "malformed JSON"},
                 Case{"{\"levels\": []}", "non-empty \"levels\""}}) {
    // Forgets the presets of the round before, which would otherwise be returned without reading
    // the new content; the logs are cleared so that a message can come from this round alone.
    QualitySettings::Reset();
    logs.clear();
    if (c.text) WriteContent(QualitySettings::PRESETS_FILE, c.text);
    UseTestContent();
    ASSERT_EQ(QualitySettings::levels().size(), 1u) << c.logged;
    // With a single preset, 8 is clamped to 0.
    QualitySettings::SetQualityLevel(8);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(HasLog(LogType::Error, c.logged)) << c.logged;
    EXPECT_TRUE(HasLog(LogType::Error, QualitySettings::PRESETS_FILE)) << c.logged;
  }
}

}  // namespace
}  // namespace engine
