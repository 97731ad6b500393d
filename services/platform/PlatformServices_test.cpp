// A whole headless run of the game writes the analytics and attribution logs
// of its services, every line of them JSON, with no build key in them.
#include "services/platform/PlatformServices.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "services/ServicesTestKit.h"

namespace {

class HeadlessBootTest : public ServicesTest {};

TEST_F(HeadlessBootTest, AHeadlessBootWritesAnalyticsAndAttributionLinesThatAreAllJson) {
  UseServiceSettings(dataDir, {{"build", {{"attributionDevKey", "dev-key-do-not-log"}, {"attributionAppId", "id4711"}}}});
  // The error stream is folded into the output, so the search for the key below covers both.
  std::string command = std::string(QUINDLE_BINARY) + " --headless --seed 5 --data-dir '" + dataDir + "' 2>&1";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  // Reading to the end first keeps the game from blocking on a full pipe. The status is 0 only for
  // a normal exit with code 0.
  ASSERT_EQ(pclose(p), 0) << out;
  EXPECT_EQ(out.find("dev-key-do-not-log"), std::string::npos);

  auto analytics = Lines("analytics");
  auto attribution = Lines("attribution");
  ASSERT_FALSE(analytics.empty());
  ASSERT_FALSE(attribution.empty());
  for (auto* lines : {&analytics, &attribution})
    for (auto& line : *lines) {
      EXPECT_TRUE(line.contains("time") && line.contains("kind")) << line;
      // The dumped line holds member names as well as values, so the key is found wherever it
      // might stand.
      EXPECT_EQ(line.dump().find("dev-key-do-not-log"), std::string::npos) << line;
    }
  EXPECT_EQ(Lines("analytics", "user_property").size(), 3u) << "set when the run quits";
  auto start = Lines("attribution", "start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0]["app_id"], "id4711");
  // The log tells that a key was given without giving its text.
  EXPECT_EQ(start[0]["dev_key"], "present");
  auto conversion = Lines("attribution", "log");
  ASSERT_EQ(conversion.size(), 1u);
  EXPECT_EQ(conversion[0]["tag"], "didReceiveConversionData");
  EXPECT_EQ(Lines("attribution", "uninstall_token").size(), 2u) << "from the attribution component and the start-up";
}

// A headless run of the game in its own data folder, started now and read later.
class HeadlessRun {
 public:
  // popen returns as soon as the process is started, which lets several runs overlap. The script's
  // variable is set in front of the command, so it reaches this run alone.
  HeadlessRun(const std::string& dataDir, int frames, const std::string& script = "") {
    std::string command = (script.empty() ? "" : "QUINDLE_INPUT_SCRIPT='" + script + "' ") + std::string(QUINDLE_BINARY) +
                          " --headless --seed 5 --frames " + std::to_string(frames) + " --data-dir '" + dataDir +
                          "' 2>&1";
    pipe_ = popen(command.c_str(), "r");
  }
  // Waits for the end; the whole output, and the exit status in `status`.
  std::string Finish(int& status) {
    std::string out;
    // Without a pipe, after a failed start or an earlier Finish, status is left untouched. Callers
    // start it at -1 so that a run that never started fails their check for 0.
    if (!pipe_) return out;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe_)) out += buf.data();
    status = pclose(pipe_);
    pipe_ = nullptr;
    return out;
  }
  // Drains and closes a run nobody finished, as when a failed assertion leaves the test early.
  // After Finish it does nothing, because pipe_ is null.
  ~HeadlessRun() {
    int status = 0;
    Finish(status);
  }

 private:
  FILE* pipe_ = nullptr;
};

// The summary's "name=value" of the run.
std::string Summary(const std::string& out, const std::string& name) {
  // The dot does not match a line break, so the prefix and the name must share a line. The word
  // boundary keeps "time" from matching inside "gametime=3". From "quindle: frames=600 scene=Menu"
  // the name "scene" gives "Menu".
  std::smatch m;
  if (std::regex_search(out, m, std::regex("quindle: .*\\b" + name + "=([^ \\n]+)"))) return m[1];
  return "";
}

// A clean run first shows that the start-up gets past its loading scenes and which boards it
// loads. Then one run for each damaged file must do as well: exit with 0 and reach a scene beyond
// loading.
TEST_F(HeadlessBootTest, EveryDataFolderFileWithAWrongTypedMemberLetsTheGameReachItsScene) {
  const nlohmann::json signedIn = {{"gameService", {{"localProfile", true}}}};
  // A clean run first: the scene it reaches and the boards the start-up reads.
  std::string clean = TempDir("clean");
  UseServiceSettings(clean, signedIn);
  int status = -1;
  std::string out = HeadlessRun(clean, 600).Finish(status);
  ASSERT_EQ(status, 0) << out;
  // Past the start-up: neither missing nor one of its loading scenes.
  auto started = [](const std::string& scene) {
    return !scene.empty() && scene != "Boot" && scene != "LoadingInit" && scene != "Loading" && scene != "LoadingScene";
  };
  ASSERT_TRUE(started(Summary(out, "scene"))) << out;
  nlohmann::json boards = nlohmann::json::object(), achievements = nlohmann::json::object();
  std::ifstream log(clean + "/service-log/game-service.jsonl");
  for (std::string line; std::getline(log, line);) {
    // Parsing without exceptions turns a broken line into a discarded value, which is_object then
    // filters out.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    // Each board the clean run loaded gets two bad rows: one with a number as player id, a null
    // name and a text as value, the other with an object as value. Using the logged names makes
    // sure the damaged boards are ones the start-up asks for.
    if (j.is_object() && j.value("kind", "") == "load" && j.contains("board") && j["board"].is_string())
      boards[j["board"].get<std::string>()] = {{{"playerId", 5}, {"playerName", nullptr}, {"value", "fast"}},
                                               {{"playerId", "local-player"}, {"value", {{"s", 1}}}}};
  }
  achievements["first_race"] = {{"progress", "half"}, {"player", 7}};

  struct Case {
    const char* file;
    nlohmann::json content;
  };
  const std::vector<Case> cases = {
      {"services.json", {{"gameService", {{"localProfile", true}, {"playerName", 5}}},
                         {"ads", {{"interstitial", {{"fillRate", "full"}}}}}, {"seed", "five"}}},
      {"remote-config.json", {{"enable_inter_start", {{"on", true}}}, {"delay_show_initi_ads", nullptr}}},
      {"service-state/remote-config.json", {{"fetched", {{"ticks", "now"}, {"values", {{"a", 5}}}}}}},
      {"store-catalogue.json", {{"com.quindle.motorbike.pack1", 0.99}, {"com.quindle.motorbike.pack2", nullptr}}},
      {"notifications.json",
       {{"notifications", {{{"id", 1}, {"fireUtc", 0}, {"title", 5}, {"channel", nullptr}, {"number", "one"}}}}}},
      {"leaderboards.json", {{"boards", boards}}},
      {"achievements.json", {{"achievements", achievements}}},
  };
  std::vector<std::string> folders;
  // Held by pointer because a copied HeadlessRun would share pipe_ and close it twice.
  std::vector<std::unique_ptr<HeadlessRun>> runs;
  for (const Case& c : cases) {
    std::string folder = TempDir("wrong-" + std::to_string(folders.size()));
    UseServiceSettings(folder, signedIn);
    // The state file lies in a subfolder that a new data folder may not have yet.
    std::filesystem::create_directories(std::filesystem::path(folder + "/" + c.file).parent_path());
    // Written after the signed-in settings, so the services.json case replaces them; its own
    // content therefore repeats localProfile.
    std::ofstream(folder + "/" + c.file) << c.content.dump(1);
    folders.push_back(folder);
    runs.push_back(std::make_unique<HeadlessRun>(folder, 600));  // the runs go side by side
  }
  // Outputs are collected in starting order. A later run that fills its pipe waits until its turn
  // to be read.
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].file);
    int code = -1;
    std::string output = runs[i]->Finish(code);
    EXPECT_EQ(code, 0) << output;
    EXPECT_TRUE(started(Summary(output, "scene"))) << output;
  }
  // With no boards found, the leaderboards case would hold an empty object and prove nothing.
  EXPECT_GT(boards.size(), 0u) << "the start-up reads the boards";
}

// The run lasts 1800 frames, 30 s at 60 frames a second. Focus goes at frame 900, or 15 s, and
// returns five frames later. Were game time to stay stopped from then on, it would end near 15 s;
// with only the half second lost it ends near 29.5 s, above the limit of 29.
TEST_F(HeadlessBootTest, AReturnToTheGameWithTheSecondNetworksAppOpenAdvertKeepsTheGameTimeRunning) {
  UseServiceSettings(dataDir, {{"ads", {{"appOpen", {{"fillRate", 0}}}}}});
  std::string script = TempDir("script") + "/focus.json";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the game starts.
  std::ofstream(script) << R"({"events": [{"frame": 900, "focus": false}, {"frame": 905, "focus": true}]})";
  int status = -1;
  std::string out = HeadlessRun(dataDir, 1800, script).Finish(status);
  ASSERT_EQ(status, 0) << out;
  // The leading "0" turns a missing value into 0, which fails the check below, where an empty text
  // would make stod throw. A value such as "29.5" is unchanged by it.
  double time = std::stod("0" + Summary(out, "time"));
  // 30 s of frames, less the cover's half second of stopped time.
  EXPECT_GT(time, 29) << out;
}

}  // namespace
