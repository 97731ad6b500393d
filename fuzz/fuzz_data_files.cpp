// The JSON files of the data folder as a damaged, hand-edited or older copy
// might hold them: the first byte chooses the file (the services' settings,
// the remote values and their kept copy, the store catalogue, the planned
// notifications, the boards, the achievements, a cached JSON record), the rest
// is its text. Each is read by its owner as at a start and then used once.
// Nothing may throw or abort, and a file that does not read must be left as
// it was: nothing is written over it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/io/File.h"
#include "fuzz/FuzzSupport.h"
#include "services/SegmentData.h"
#include "services/StaticController.h"
#include "services/platform/DataFileReader.h"
#include "services/platform/LocalAppStore.h"
#include "services/platform/LocalGameService.h"
#include "services/platform/LocalNotifications.h"
#include "services/platform/LocalRemoteConfig.h"
#include "services/platform/ServiceSettings.h"

namespace {

class FixedClock : public ServiceClock {
 public:
  engine::DateTime UtcNow() const override { return engine::DateTime(2030, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc); }
  void After(double, std::function<void()>) override {}
};

const char* const kFiles[] = {"services.json",      "remote-config.json",
                              LocalRemoteConfig::STATE_FILE, LocalAppStore::CATALOGUE_FILE,
                              LocalNotifications::FILE_NAME, LocalGameService::LEADERBOARDS_FILE,
                              LocalGameService::ACHIEVEMENTS_FILE, "Static/record"};
constexpr size_t kFileCount = sizeof kFiles / sizeof kFiles[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::FreshEngine();
  const std::string dir = fuzz::DataDir();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir + "/service-state", ec);
  const size_t which = data[0] % kFileCount;
  const std::string path = dir + "/" + kFiles[which];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzz::WriteFile(path, data + 1, size - 1);
  engine::Json parsed;
  const bool readable = DataFileReader(path).Open(parsed) == DataFileReader::State::Read;

  FixedClock clock;
  switch (which) {
    case 0:
      ServiceSettings::Load(dir);
      break;
    case 1:
    case 2: {
      LocalRemoteConfig config(dir, RemoteConfigSettings(), clock);
      std::string error;
      config.FetchAndActivate(error);
      config.Keys();
      break;
    }
    case 3: {
      LocalAppStore store(dir);
      store.LocalizedPrice("com.game.pack.1");
      break;
    }
    case 4: {
      LocalNotifications notifications(dir, NotificationServiceSettings(), clock, true);
      notifications.Deliver();
      LocalNotifications::Record record;
      record.fireTime = clock.UtcNow().AddHours(1);
      notifications.SendNotificationWithExplicitID(record, "ReminderChannel", 1);
      break;
    }
    case 5:
    case 6: {
      GameServiceSettings settings;
      settings.localProfile = true;
      LocalGameService game(dir, settings, clock);
      game.LoadScores("board", 10, 5);
      game.ReportScore(12.5, "board", "", 0);
      game.SetAchievement("first_race", 0.5);
      break;
    }
    default: {
      SegmentData value;
      StaticController::ReadJson(path, text, value);
      break;
    }
  }
  if (!readable) {
    std::string after;
    fuzz::Check(engine::ReadFile(path, after) && after == text, "a file that does not read is kept as it is");
  }
  return 0;
}
