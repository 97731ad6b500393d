// Every remote key the game reads, with the default it runs on: a read with
// nothing fetched gives that default, a fetched value wins, and a fetched
// number that does not read falls back to it.
#include "services/RemoteKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <variant>

#include "services/RemoteConfigController.h"
#include "services/ServicesTestKit.h"

namespace {

using RC = RemoteConfigController;
using AnyKey = std::variant<const RemoteKey<bool>*, const RemoteKey<int>*, const RemoteKey<float>*>;

struct Row {
  AnyKey key;
  const char* name;
  double fallback;
};

const Row kKeys[] = {
    {&RemoteKeys::ENABLE_MAX_BANNER, "enable_banner_max", true},
    {&RemoteKeys::ENABLE_MREC, "enable_mrec", true},
    {&RemoteKeys::ENABLE_ADMOB_BANNER, "enable_banner_admob", false},
    {&RemoteKeys::DELAY_SHOW_INITSTIALL, "delay_show_initi_ads", 15},
    {&RemoteKeys::DELAY_SHOW_INTERBACK, "delay_show_inter_back", 15},
    {&RemoteKeys::DELAY_SHOW_INTERDIE, "delay_show_inter_die", 15},
    {&RemoteKeys::ENABLE_INTER_ADS_NEW, "enable_inter_ads_new", false},
    {&RemoteKeys::TIME_COUNT_ADS_NEW, "time_count_ads_new", 15},
    {&RemoteKeys::MINIMUM_TIME_SHOW_COLLAPSE, "minimum_time_show_collapse", 5},
    {&RemoteKeys::DELAY_SHOW_APP_OPEN_ADS, "delay_show_open_ads", 30},
    {&RemoteKeys::ENABLE_INTER_START, "enable_inter_start", true},
    {&RemoteKeys::ENABLE_INTER_LOADING_RACE, "enable_inter_loading_race", true},
    {&RemoteKeys::ON_OFF_REQUIRE_INTERNET, "on_off_require_internet", true},
    {&RemoteKeys::ON_OFF_CMP, "on_off_cmp_config", true},
    {&RemoteKeys::CURRENT_SEGMENT, "current_segment", 0},
    {&RemoteKeys::DOWNLOAD_CACHED_TIME, "download_cached_time", 2880},
    {&RemoteKeys::TEST_LEVEL_CAGE_BOOM, "test_level_cage_boom_ver2", true},
};

const char* NameOf(const AnyKey& key) {
  return std::visit([](auto* k) { return k->name; }, key);
}

// A value unlike the key's default, as a double and as the service would hold it.
double Other(const AnyKey& key) {
  return std::visit(
      [](auto* k) -> double {
        if constexpr (std::is_same_v<decltype(k->fallback), bool>) return !k->fallback;
        else return k->fallback + 7;
      },
      key);
}
nlohmann::json Fetched(const AnyKey& key) {
  return std::visit([&](auto* k) { return nlohmann::json(static_cast<decltype(k->fallback)>(Other(key))); }, key);
}

bool IsSwitch(const AnyKey& key) { return std::holds_alternative<const RemoteKey<bool>*>(key); }

// The key's read as a double, whatever its type.
double Read(const AnyKey& key) {
  return std::visit([](auto* k) { return static_cast<double>(RC::Get(*k)); }, key);
}

class RemoteKeysTest : public ServicesTest {};

TEST_F(RemoteKeysTest, EachKeyHasItsNameAndItsOneDefault) {
  std::set<std::string> names;
  for (const Row& row : kKeys) {
    EXPECT_STREQ(NameOf(row.key), row.name);
    EXPECT_EQ(std::visit([](auto* k) { return static_cast<double>(k->fallback); }, row.key), row.fallback)
        << row.name;
    EXPECT_TRUE(names.insert(NameOf(row.key)).second) << row.name << " is named by two keys";
  }
}

TEST_F(RemoteKeysTest, NothingFetchedReadsTheDefaultAndAFetchedValueWins) {
  for (const Row& row : kKeys) EXPECT_EQ(Read(row.key), row.fallback) << row.name << " before any fetch";

  nlohmann::json fetched = nlohmann::json::object();
  for (const Row& row : kKeys) fetched[row.name] = Fetched(row.key);
  PublishRemoteConfig(fetched);
  for (const Row& row : kKeys) EXPECT_EQ(Read(row.key), Other(row.key)) << row.name << " fetched";

  // A word is no number; a switch reads any text as on or off, so it has no unreadable value.
  nlohmann::json unreadable = nlohmann::json::object();
  for (const Row& row : kKeys) {
    if (!IsSwitch(row.key)) unreadable[row.name] = "soon";
  }
  PublishRemoteConfig(unreadable);
  for (const Row& row : kKeys) {
    if (!IsSwitch(row.key)) {
      EXPECT_EQ(Read(row.key), row.fallback) << row.name << " fetched as a word";
    }
  }
}

}  // namespace
