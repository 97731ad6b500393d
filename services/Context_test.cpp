/*
 * Exercises Context against a local HTTP server that serves files from a temporary folder, so
 * cache hits and misses show up as request counts. The fixture writes good, broken and disguised
 * pictures and two lookup replies, and clears Context's static state around each test. Await turns
 * a picture stream into a count, a picture and an end flag by stepping frames, since transfers
 * progress only while frames run. Tests switch behaviour through service settings and make cache
 * files old by moving their write time.
 */
#include "services/Context.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/io/File.h"
#include "engine/io/Md5.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/testing/TestHttpServer.h"
#include "core/EventDispatcher.h"
#include "engine/testing/Waits.h"
#include "services/GameServices.h"
#include "services/ServicesTestKit.h"
#include "services/UseProfile.h"

namespace fs = std::filesystem;
using engine::TestHttpServer;

class ContextTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Context::Reset();
    served = TempDir("served");
    std::string png;
    ASSERT_TRUE(engine::ReadFile(engine::Resources::ContentPath("UI/Textures/Coin.png"), png));
    engine::WriteFileReplacing(served + "/face.png", png);
    // PNG bytes under a gif name: they would decode, so a default avatar in the answer can only
    // come from the address ending.
    engine::WriteFileReplacing(served + "/face.gif", png);
    // This one is served successfully but does not decode, unlike a missing file, whose transfer
    // itself fails.
    engine::WriteFileReplacing(served + "/broken.png", "not a picture");
    engine::WriteFileReplacing(served + "/ip.json", R"({"status": "success", "country": "Germany", "countryCode": "DE"})");
    // Valid JSON whose code names no country, so the reply fails at the name check and not at the
    // parsing.
    engine::WriteFileReplacing(served + "/bad-ip.json", R"({"countryCode": "QQ"})");
    server = std::make_unique<TestHttpServer>(served);
  }
  void TearDown() override {
    server.reset();
    // Country and profile are static, so they would carry over into the next test.
    Context::Reset();
    ServicesTest::TearDown();
  }
  // Steps frames until `done` holds; transfers run on real time, so the
  // frames are spread over it (the fixture's generous bound on a hung test).
  void StepUntil(const std::function<bool()>& done) { engine::StepFramesUntil(done); }
  // Subscribes, then steps frames until the stream ends.
  struct Outcome {
    // Kept apart from the count because a stream may end with no value, and a single value may
    // itself be a null picture.
    bool ended = false;
    int values = 0;
    Context::Picture picture;
  };
  Outcome Await(Observable<Context::Picture> stream) {
    // Shared with both callbacks, so one that fires after the waiting gave up still writes to a
    // living object.
    auto out = std::make_shared<Outcome>();
    stream.Subscribe(
        [out](const Context::Picture& p) {
          ++out->values;
          out->picture = p;
        },
        [out] { out->ended = true; });
    StepUntil([&] { return out->ended; });
    return *out;
  }
  // Freshness is judged by the file's write time alone, so moving it back stands in for waiting.
  // The file has to exist, as this overload throws otherwise.
  void Age(const std::string& path, std::chrono::minutes age) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
  }
  std::string served;
  std::unique_ptr<TestHttpServer> server;
};

TEST_F(ContextTest, StoredCountryCodeIsReadOnceItNamesACountry) {
  struct Case {
    const char* stored;
    CountryCode expected;
  };
  // Reset in each round matters: a country kept in memory from the round before would hide what
  // the preference holds.
  for (Case c : {Case{"VN", CountryCode::VN}, Case{"", CountryCode::NONE}, Case{"XX", CountryCode::NONE},
                 Case{"AF", CountryCode::AF}, Case{"ZW", CountryCode::ZW}}) {
    SCOPED_TRACE(c.stored);
    Context::Reset();
    Context::set_Country_Code(c.stored);
    EXPECT_EQ(Context::CountryCode(), c.expected);
  }
  // The numeric values are pinned, so inserting or reordering members of the enum shows up here.
  EXPECT_EQ(static_cast<int>(CountryCode::VN), 241);
  EXPECT_EQ(static_cast<int>(CountryCode::NONE), 249);
  EXPECT_EQ(CountryCodeName(CountryCode::AX), "AX");

  // Kept once read; asked again while NONE.
  Context::Reset();
  Context::set_Country_Code("");
  EXPECT_EQ(Context::CountryCode(), CountryCode::NONE);
  Context::set_Country_Code("VN");
  EXPECT_EQ(Context::CountryCode(), CountryCode::VN);
  // The preference now says FR, but VN is already in memory and wins.
  Context::set_Country_Code("FR");
  EXPECT_EQ(Context::CountryCode(), CountryCode::VN);
}

TEST_F(ContextTest, CountryLookupReadsTheSettingOrALocalAddressOnly) {
  UseServiceSettings(dataDir, {{"country", {{"code", "VN"}}}});
  Context::InitOnConnectInterner();
  // No frames are stepped: a configured code is read within the call, without a transfer.
  EXPECT_EQ(Context::countryCode, CountryCode::VN);
  EXPECT_EQ(engine::PlayerPrefs::GetString(Context::COUNTRY_CODE), "VN");

  // Clears only the memory; "VN" stays in the preferences, so the DE found there below proves that
  // the reply overwrote it.
  Context::Reset();
  UseServiceSettings(dataDir, {{"country", {{"lookupUrl", server->root() + "/ip.json"}}}});
  Context::InitOnConnectInterner();
  // The field is watched and not CountryCode(), which would load the stored "VN" and end the wait
  // before the reply came.
  StepUntil([] { return Context::countryCode != CountryCode::NONE; });
  EXPECT_EQ(Context::countryCode, CountryCode::DE);
  EXPECT_EQ(Context::Country_Code(), "DE");

  // A reply naming no country changes nothing and says why.
  UseServiceSettings(dataDir, {{"country", {{"lookupUrl", server->root() + "/bad-ip.json"}}}});
  Context::InitOnConnectInterner();
  // The country is expected to stay as it is, so the log line is the only sign that the reply has
  // been handled.
  StepUntil([&] { return HasLog(engine::LogType::Log, "Ex "); });
  EXPECT_EQ(Context::countryCode, CountryCode::DE);
  EXPECT_TRUE(HasLog(engine::LogType::Log, "Ex "));
  EXPECT_FALSE(Context::ReadIpLocation("{not json"));
  EXPECT_EQ(Context::Country_Code(), "DE");

  // An outside host is never asked.
  int before = server->TotalRequests();
  UseServiceSettings(dataDir, {{"country", {{"lookupUrl", "http://example.com/json"}}}});
  Context::InitOnConnectInterner();
  // The count covers only this test's own server, so the warning is what shows that the outside
  // address was turned down.
  Step(3);
  EXPECT_EQ(server->TotalRequests(), before);
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "not on this machine"));
  // The third address merely begins like the loopback one and goes on as another host name; the
  // fourth fails on its scheme.
  for (auto [url, local] : {std::pair{"http://127.0.0.1:9/x", true}, {"http://localhost/x", true},
                            {"http://127.0.0.1.example.com/x", false}, {"file:///etc/passwd", false}})
    EXPECT_EQ(Context::IsLocalAddress(url), local) << url;
}

TEST_F(ContextTest, ACachedPictureIsReadFromItsFileUntilItIsOlderThan2880Minutes) {
  std::string url = server->root() + "/face.png";
  Outcome first = Await(Context::DownloadOrCache(url, false));
  ASSERT_EQ(first.values, 1);
  ASSERT_TRUE(first.picture);
  EXPECT_EQ(first.picture->texture()->width(), 64);
  std::string file = engine::Application::persistentDataPath() + "/" + engine::Md5::Hex(url);
  EXPECT_EQ(Context::CacheFilePath(url), file);
  EXPECT_TRUE(fs::exists(file));
  // The cache writes by replacing the whole file, and no partial file may stay behind.
  EXPECT_FALSE(fs::exists(file + ".part"));
  EXPECT_EQ(server->Requests("face.png"), 1);

  struct Case {
    int minutes;
    bool fetched;
  };
  // At exactly 2880 the file counts as stale, because the clock moves on between Age and the check
  // and the age ends slightly above the limit; 2879 leaves a minute to spare.
  for (Case c : {Case{0, false}, Case{2879, false}, Case{2880, true}, Case{5000, true}}) {
    SCOPED_TRACE(c.minutes);
    int before = server->Requests("face.png");
    Age(file, std::chrono::minutes(c.minutes));
    std::string fileUrl;
    // For a stale file this call already deletes it, so the DownloadOrCache below finds none,
    // fetches once and writes it again. That also leaves a file for the next round to age.
    std::string address = Context::getCachedWWW(url, fileUrl, false);
    EXPECT_EQ(fileUrl, file);
    EXPECT_EQ(address, c.fetched ? url : "file://" + file);
    Outcome again = Await(Context::DownloadOrCache(url, false));
    EXPECT_EQ(again.values, 1);
    // Only the difference is compared, since the server's count runs on over the rounds.
    EXPECT_EQ(server->Requests("face.png") - before, c.fetched ? 1 : 0);
    EXPECT_TRUE(fs::exists(file));
  }
  std::string fileUrl;
  EXPECT_EQ(Context::getCachedWWW(url, fileUrl, true), url);  // forced: deleted
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(ContextTest, TheCacheNamesFilesByTheWholeAddressAndKeepsOnlyPictures) {
  // The two addresses have the same length, beginning and last 100 characters and differ only in
  // the middle, so a name built from either end would collide.
  std::string tail(100, 'x');
  std::string a = "http://127.0.0.1/" + std::string(33, 'a') + tail;
  std::string b = "http://127.0.0.1/" + std::string(33, 'b') + tail;
  EXPECT_NE(Context::CacheFilePath(a), Context::CacheFilePath(b));

  // One transfer succeeds with bytes that are no picture, the other fails; neither may leave a
  // cache file, or later calls would be served from it.
  for (const char* name : {"broken.png", "missing.png"}) {
    SCOPED_TRACE(name);
    std::string url = server->root() + "/" + name;
    Outcome o = Await(Context::DownloadOrCache(url, false));
    EXPECT_TRUE(o.ended);
    EXPECT_EQ(o.values, 0);
    EXPECT_FALSE(fs::exists(Context::CacheFilePath(url)));
    EXPECT_FALSE(fs::exists(Context::CacheFilePath(url) + ".part"));
  }

  std::string gif = server->root() + "/face.gif";
  Outcome g = Await(Context::DownloadOrCache(gif, false));
  ASSERT_EQ(g.values, 1);
  // Pointers are compared: the answer must be the resource store's own sprite, not a picture
  // decoded from the transfer.
  EXPECT_EQ(g.picture.get(), engine::Resources::Load<engine::Sprite>(Context::DEFAULT_AVATAR));
  EXPECT_FALSE(fs::exists(Context::CacheFilePath(gif)));

  // The same address does get a cache file through DownloadOrCache, so its absence here is due to
  // Download alone.
  Outcome plain = Await(Context::Download(server->root() + "/face.png"));
  EXPECT_EQ(plain.values, 1);
  EXPECT_FALSE(fs::exists(Context::CacheFilePath(server->root() + "/face.png")));
}

TEST_F(ContextTest, AvatarsComeFromTheResourcesByAPlainNameOnly) {
  std::string png;
  ASSERT_TRUE(engine::ReadFile(engine::Resources::ContentPath("UI/Textures/Avatar.png"), png));
  WriteContent("UI/Avatars/Rider.png", png);
  WriteContent("UI/Avatars/Rider.json", R"({"data": {"type": "Sprite", "texture": "UI/Avatars/Rider.png"}})");
  // The default avatar borrows the rider's texture, so the cases below compare sprites and not
  // textures.
  WriteContent("UI/Sprites/Avatar.json", R"({"data": {"type": "Sprite", "texture": "UI/Avatars/Rider.png"}})");
  UseTestContent();
  UseServiceSettings(dataDir, {{"pictures", {{"avatarMarker", "builtin"}}}});
  engine::Sprite* rider = engine::Resources::Load<engine::Sprite>("UI/Avatars/Rider");
  ASSERT_NE(rider, nullptr);
  engine::Sprite* fallback = engine::Resources::Load<engine::Sprite>(Context::DEFAULT_AVATAR);
  ASSERT_NE(fallback, nullptr);

  struct Case {
    std::string url;
    int values;
    engine::Sprite* picture;
  };
  // The count separates an accepted name without a resource (one null value) from a refused name
  // (none). In "..%2F..%2Fprefs" the text is cut at its first dot, which leaves an empty name; "a
  // b" is refused for its space.
  std::vector<Case> cases = {
      {"", 1, fallback},
      {"http://cdn/builtin/avatar/Rider.png", 1, rider},
      {"http://cdn/builtin/avatar/Nobody.png", 1, nullptr},  // no such picture
      {"http://cdn/builtin/avatar/..%2F..%2Fprefs", 0, nullptr},
      {"http://cdn/builtin/avatar/a b.png", 0, nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.url);
    Outcome o = Await(Context::DownloadOrCache(c.url, true));
    EXPECT_TRUE(o.ended);
    EXPECT_EQ(o.values, c.values);
    EXPECT_EQ(o.picture.get(), c.picture);
  }
  EXPECT_EQ(server->TotalRequests(), 0);
}

TEST_F(ContextTest, ProfileLevelCapAndPlatformLevel) {
  auto a = Context::CurrentUserPlayfabProfile();
  auto b = Context::CurrentUserPlayfabProfile();
  EXPECT_NE(a, b);  // a new empty record each time, never stored
  EXPECT_EQ(Context::profile, nullptr);
  EXPECT_FALSE(a->Verifed());
  auto stored = std::make_shared<ProfileModel>();
  stored->DisplayName = "Rider";
  Context::set_CurrentUserPlayfabProfile(stored);
  EXPECT_EQ(Context::CurrentUserPlayfabProfile(), stored);
  EXPECT_EQ(Context::MAX_LEVEL(), 701);
  // The cap has to stay at 701 with the remote flag published as false, too.
  PublishRemoteConfig({{"test_level_cage_boom_ver2", false}});
  EXPECT_EQ(Context::MAX_LEVEL(), 701);
  EXPECT_EQ(Context::GetSDKLevel(), 0);
}

// The dormant picture helpers of the service start-up, fetched through the context's picture cache.
TEST_F(ContextTest, TheProfilePictureAndTheFlagArriveThroughThePictureCacheFromThisMachine) {
  // Points the services' loopback address at this test's server, whose port is known only at run
  // time.
  UseServiceSettings(dataDir, {{"loopback", {{"host", "127.0.0.1"}, {"port", server->port()}}}});
  fs::create_directories(served + "/social/4711");
  fs::create_directories(served + "/flags");
  // The file is named without the "?type=large" that the requested address carries, so the server
  // finds it by the path alone.
  fs::copy_file(served + "/face.png", served + "/social/4711/picture");
  fs::copy_file(served + "/face.png", served + "/flags/DE.png");
  GameServices::Instance()->Reset();
  EXPECT_NE(GameServices::defaultAvatar(), nullptr);
  EXPECT_EQ(GameServices::MyFlag(), nullptr) << "the game ships no flag of its own";
  int announced = 0;
  EventDispatcher::EventDispatcher::Instance()->RegisterListener(EventID::LOAD_AVATAR_SUCCESS, [&](const std::any&) { ++announced; });
  GameServices::Instance()->LoadMyAvatar("4711");
  EXPECT_EQ(UseProfile::AvatarLink(), server->root() + "/social/4711/picture?type=large");
  StepUntil([] { return GameServices::isLoadAvatarDone(); });
  ASSERT_TRUE(GameServices::isLoadAvatarDone());
  EXPECT_NE(GameServices::MyAvatar.Value(), nullptr);
  EXPECT_EQ(announced, 1);

  // The stored country chooses the flag: DE leads to flags/DE.png, copied above.
  Context::set_Country_Code("DE");
  GameServices::Instance()->LoadMyFlag();
  StepUntil([] { return GameServices::MyFlag() != nullptr; });
  EXPECT_NE(GameServices::MyFlag(), nullptr);
  EXPECT_EQ(server->Requests("flags/DE.png"), 1);
  GameServices::Instance()->LoadMyFlag();
  // A few frames give an unwanted second request the chance to reach the server before the count
  // is compared.
  Step(5);
  EXPECT_EQ(server->Requests("flags/DE.png"), 1) << "a flag held is not fetched again";
  GameServices::Instance()->Reset();
}

TEST_F(ContextTest, APictureOfMorePixelsThanTheBoundIsRefusedBeforeItIsDecoded) {
  // The picture has 64 by 64 = 4096 pixels, far above a bound of 4.
  UseServiceSettings(dataDir, {{"resourceCache", {{"maxPicturePixels", 4}}}});
  std::string url = server->root() + "/face.png";
  Outcome refused = Await(Context::DownloadOrCache(url, false));
  EXPECT_TRUE(refused.ended);
  EXPECT_EQ(refused.values, 0);
  // Nothing may be cached from the refusal.
  EXPECT_FALSE(fs::exists(Context::CacheFilePath(url)));
  // Empty settings bring back the usual bound; that the same address now succeeds shows the
  // refusal came from the bound and not from the file or the transfer.
  UseServiceSettings(dataDir, {});
  Outcome kept = Await(Context::DownloadOrCache(url, false));
  EXPECT_EQ(kept.values, 1) << "a 64 by 64 picture within the usual bound";
}
