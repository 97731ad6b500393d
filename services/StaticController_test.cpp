// The resource cache against an HTTP server of the test's own on 127.0.0.1:
// merged requests, the stall watch, the server's faults, refused ids, the
// loaders and their memory tables, the clean-up's age rule and the preload pass.
#include "services/StaticController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <openssl/evp.h>

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/LoadingController.h"
#include "core/EventDispatcher.h"
#include "engine/scene/SceneManager.h"
#include "race/GamePlaying.h"
#include "services/LevelPreload.h"
#include "services/TestStatic.h"
#include "engine/canvas/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/TestHttpServer.h"
#include "engine/testing/Waits.h"
#include "services/ServicesTestKit.h"

namespace {

namespace fs = std::filesystem;
using engine::TestHttpServer;

// The target type of the LoadJson tests. Its defaults, 0 and the empty string, are what a test
// sees when a member is skipped or the load fails, so a case that expects them must not use them
// as the file's own values.
struct Record {
  int laps = 0;
  std::string name;
  template <class F>
  static void Declare(F& f) {
    f.field("laps", &Record::laps).field("name", &Record::name);
  }
};

// Gives every test a fresh server with its own folder and a cache pointed at it. Tests either put
// a file on the server with Serve, to go through a download, or write it straight to Local(id), to
// start from a cached file that needs no transfer.
class StaticControllerTest : public ServicesTest {
 protected:
  // The order matters: the server must be running before its root can go into the settings, and
  // the settings must be written before Init, which reads them. The stall check of 0.3 seconds
  // lets a test provoke a stall with a fault of 1.5 seconds.
  void SetUp() override {
    ServicesTest::SetUp();
    served = TempDir("served");
    server = std::make_unique<TestHttpServer>(served);
    UseServiceSettings(dataDir, {{"resourceCache", {{"serverRoot", server->root()}, {"stallCheck", 0.3},
                                                    {"connectTimeout", 2}}}});
    auto* go = new engine::GameObject("StaticController");
    cache = go->AddComponent<StaticController>();
    StaticController::set_Instance(cache);
    cache->Init();
    cache->garbageCollector().StopGarbage();  // the tests run the passes themselves
  }
  // File tasks are waited for before the base class tears down, so none is still working on the
  // folder by then. The server goes last and outlives whatever the base tear-down ends. The
  // pointer is null when SetUp stopped before adding the component.
  void TearDown() override {
    if (cache) cache->WaitForTasks();
    ServicesTest::TearDown();
    server.reset();
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and the
  // server can hand out the whole body at once. Binary mode keeps picture bytes unchanged.
  void Serve(const std::string& name, const std::string& bytes) {
    std::ofstream(served + "/" + name, std::ios::binary) << bytes;
  }
  // Steps frames until `done` holds (the fixture's generous bound on a hung test).
  void StepUntil(const std::function<bool()>& done) {
    if (!engine::StepFramesUntil(done))
      for (auto& [type, text] : logs) ADD_FAILURE() << text;
    // Evaluates the condition once more, so `done` must not change anything. A failed ASSERT
    // leaves only this helper, and the calling test carries on with its next line.
    ASSERT_TRUE(done()) << "never finished";
  }
  // Steps until the file tasks have ended and reported back.
  void Settle() {
    // Waiting ends the workers' part only. What they report back runs on the main thread in a
    // later frame, hence the two frames stepped afterwards. Deletions are tasks too, so a check
    // that a file is gone, or was spared, comes after this call.
    cache->WaitForTasks();
    Step(2);
  }
  std::string Local(const std::string& id) { return StaticController::GetLocalPath(id); }
  // Encodes a real picture, so the loader decodes it as it would any downloaded one and the
  // sprite's size can be compared with w and h.
  std::string PngBytes(int w, int h) {
    engine::Texture2D t(w, h);
    t.Fill(engine::Color::white());
    auto png = t.EncodeToPNG();
    return std::string(png.begin(), png.end());
  }

  std::string served;
  std::unique_ptr<TestHttpServer> server;
  StaticController* cache = nullptr;
};

TEST_F(StaticControllerTest, TwoRequestsForOneMissingIdMakeOneTransferAndAnswerInJoiningOrder) {
  Serve("road_5", std::string(5000, 'r'));
  std::vector<std::string> calls;
  std::vector<bool> events;
  // The event goes into the same list as the callbacks, which lets one comparison prove the whole
  // order: the event, then every completion, then every success.
  EventDispatcher::EventDispatcher::Instance()->RegisterListener(EventID::DOWNLOAD_COMPLETE, [&](const std::any& p) {
    events.push_back(std::any_cast<DownloadStatus>(p).State);
    calls.push_back("event");
  });
  for (std::string who : {"first", "second"})
    cache->DownloadResource("road_5", [&, who] { calls.push_back(who + " success"); },
                            [&, who] { calls.push_back(who + " error"); }, [&, who] { calls.push_back(who + " done"); });
  // No frame has been stepped since the two requests, so the download cannot have ended yet: the
  // entry in the download table and the lock exist as soon as the call returns.
  EXPECT_TRUE(cache->IsResourceOnDownload("road_5"));
  EXPECT_TRUE(cache->IsResourceLock("road_5"));
  // Five entries are one event plus a completion and a success for each of the two callers. A
  // second transfer or a second event would break the exact comparison or the request count below.
  StepUntil([&] { return calls.size() == 5; });
  EXPECT_EQ(calls, (std::vector<std::string>{"event", "first done", "second done", "first success", "second success"}));
  EXPECT_EQ(events, std::vector<bool>{true});
  EXPECT_EQ(server->Requests("road_5"), 1);
  EXPECT_FALSE(cache->IsResourceOnDownload("road_5"));
  EXPECT_FALSE(cache->IsResourceLock("road_5"));
  std::string bytes;
  ASSERT_TRUE(engine::ReadFile(Local("road_5"), bytes));
  EXPECT_EQ(bytes.size(), 5000u);

  // The listener is still registered, so the list without "event" also shows that an answer from
  // the cached file announces nothing. The callbacks run inside the call, with no frame in
  // between.
  calls.clear();
  cache->DownloadResource("road_5", [&] { calls.push_back("success"); }, nullptr, [&] { calls.push_back("done"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"done", "success"})) << "a cached file answers at once";
  EXPECT_EQ(server->TotalRequests(), 1);
}

// Every fault of the server ends in completion then error, with nothing left in the folder.
TEST_F(StaticControllerTest, AFaultyTransferEndsAsAnErrorAndLeavesNoFile) {
  struct Case {
    const char* what;
    TestHttpServer::Fault fault;
  };
  // Each row sets one member of the fault and leaves the others at their defaults. The two waits
  // of 1.5 seconds are five times the fixture's stall check of 0.3, so the cache gives up before
  // the server goes on.
  const Case cases[] = {
      {"silent before the first byte", {.silentSeconds = 1.5}},
      {"stalled mid-body", {.stallSeconds = 1.5}},
      {"not found", {.status = 404}},
      {"server error", {.status = 500}},
      {"cut short", {.truncate = true}},
      {"longer Content-Length than body", {.lengthDelta = 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The position in the array makes the ids file_0 to file_5, so no case meets the file or the
    // fault of an earlier one. This works only while the loop variable is a reference into the
    // array.
    std::string id = "file_" + std::to_string(&c - cases);
    Serve(id, std::string(200000, 'x'));
    server->SetFault(id, c.fault);
    std::vector<std::string> calls;
    // Starts as true so that the check for false below also fails when no event arrives at all.
    bool state = true;
    auto key = EventDispatcher::EventDispatcher::Instance()->RegisterListener(
        EventID::DOWNLOAD_COMPLETE, [&](const std::any& p) { state = std::any_cast<DownloadStatus>(p).State; });
    cache->DownloadResource(id, [&] { calls.push_back("success"); }, [&] { calls.push_back("error"); },
                            [&] { calls.push_back("done"); });
    StepUntil([&] { return calls.size() == 2; });
    // The listener writes to a local of this round of the loop, so it has to be removed before the
    // round ends. The event comes before the callbacks, which means `state` is already set once
    // both calls are in.
    EventDispatcher::EventDispatcher::Instance()->RemoveListener(EventID::DOWNLOAD_COMPLETE, key);
    EXPECT_EQ(calls, (std::vector<std::string>{"done", "error"}));
    EXPECT_FALSE(state);
    EXPECT_FALSE(fs::exists(Local(id)));
    EXPECT_FALSE(fs::exists(Local(id) + ".part"));
    EXPECT_FALSE(cache->IsResourceOnDownload(id));
    EXPECT_FALSE(cache->IsResourceLock(id)) << "the next request may try again";
  }
}

TEST_F(StaticControllerTest, IdsThatCouldNameAnotherPathAreRefusedBeforeAnyTransfer) {
  // The length 129 is one past MaxIdLength, and 128 is accepted below. "road.part" would name the
  // unfinished download of "road". The id with a zero byte needs its explicit length of 3: built
  // from the bare literal it would stop at "a", which is a valid id.
  for (const std::string& id : std::vector<std::string>{"../x", "a/b", ".", "..", "a..b", ".hidden", "end.", "a b", "x%2F..", "a\\b", "road.part",
                         std::string(129, 'a'), std::string("a\0b", 3), ""}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(StaticController::IsValidResourceId(id));
    EXPECT_EQ(StaticController::GetNetPath(id), "");
    std::vector<std::string> calls;
    cache->DownloadResource(id, [&] { calls.push_back("success"); }, [&] { calls.push_back("error"); },
                            [&] { calls.push_back("done"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"done", "error"}));
  }
  for (const std::string& id : std::vector<std::string>{"road_5", "Map-12.v2", std::string(128, 'z')}) EXPECT_TRUE(StaticController::IsValidResourceId(id)) << id;
  // A download runs as a routine over several frames, so a few are stepped before counting; a
  // request that started late would show up here.
  Step(3);
  EXPECT_EQ(server->TotalRequests(), 0);
  // None of this id's characters needs percent-encoding, so the address is simply the root, a
  // slash and the id.
  EXPECT_EQ(StaticController::GetNetPath("Map-12.v2"), server->root() + "/Map-12.v2");
}

TEST_F(StaticControllerTest, DeleteRespectsTheLockUnlessForcedAndDefaultsSurviveARestart) {
  Serve("keep", "k");
  std::ofstream(Local("keep")) << "k";
  cache->LockResource("keep");
  cache->DeleteResource("keep", false);
  Settle();
  EXPECT_TRUE(fs::exists(Local("keep")));
  std::vector<std::string> calls;
  cache->DownloadResource("missing", nullptr, [&] { calls.push_back("error"); }, [&] { calls.push_back("done"); });
  // Forcing deletes the file in spite of the lock and releases the lock as well, so the id is free
  // again afterwards.
  cache->DeleteResource("keep", true);
  Settle();
  EXPECT_FALSE(fs::exists(Local("keep")));
  EXPECT_FALSE(cache->IsResourceLock("keep"));

  cache->AddDefaultResources("road_1");
  cache->AddDefaultResources("road_2");
  cache->RemoveDefaultResources("road_1");
  // The new controller shares no table with the first one and Init is not called on it, so
  // "road_2" can only come from the stored list. It also shows that a removal is stored, not just
  // an addition.
  auto* again = (new engine::GameObject("Again"))->AddComponent<StaticController>();
  EXPECT_EQ(again->DefaultResourceList(), std::set<std::string>{"road_2"});
}

TEST_F(StaticControllerTest, LoadSpriteReadsTheDiskOnceAndABrokenPictureIsDeleted) {
  Serve("icon", PngBytes(4, 2));
  std::vector<float> progress;
  engine::Sprite* first = nullptr;
  cache->LoadSprite("icon", [&](engine::Sprite* s) { first = s; }, nullptr, nullptr,
                    [&](float v) { progress.push_back(v); });
  StepUntil([&] { return first != nullptr; });
  EXPECT_EQ(first->size(), engine::Vector2(4, 2));
  ASSERT_FALSE(progress.empty());
  // For a picture the reported progress stops at one half: the download fills the range up to 0.5
  // and the step after it reports nothing further. A caller that waits for 1 to hide a progress
  // bar would wait forever and should use its completion callback.
  EXPECT_FLOAT_EQ(progress.back(), 0.5f);
  for (float v : progress) EXPECT_LE(v, 0.5f);

  fs::remove(Local("icon"));  // a second read of the disk would fail now
  engine::Sprite* second = nullptr;
  std::vector<std::string> calls;
  cache->LoadSprite("icon", [&](engine::Sprite* s) { second = s; calls.push_back("success"); }, nullptr,
                    [&] { calls.push_back("done"); });
  // The same pointer comes back, without a frame stepped, because the sprite is answered from the
  // memory table. Callers therefore share one sprite object.
  EXPECT_EQ(second, first);
  EXPECT_EQ(calls, (std::vector<std::string>{"done", "success"}));
  EXPECT_EQ(server->Requests("icon"), 1);

  // The transfer itself succeeds here and only the decoding fails. Deleting the file lets a later
  // request fetch it again, unlike a JSON file that does not read, which is kept.
  Serve("broken", "not a picture");
  calls.clear();
  cache->LoadSprite("broken", [&](engine::Sprite*) { calls.push_back("success"); }, [&] { calls.push_back("error"); },
                    [&] { calls.push_back("done"); });
  StepUntil([&] { return calls.size() == 2; });
  EXPECT_EQ(calls, (std::vector<std::string>{"done", "error"}));
  Settle();
  EXPECT_FALSE(fs::exists(Local("broken")));
}

TEST_F(StaticControllerTest, AnOversizedOrTooSlowDownloadOrAnOversizedPictureFailsUnlocksAndWritesNothing) {
  // Each limit is set so that only one can end each case. "big" has 5000 bytes against a maximum
  // of 1000. "slow" has 900, which fits, so only the low-speed rule can end it: the server stalls
  // for 5 seconds, the rule allows 1, and the stall check of 30 is out of reach.
  UseServiceSettings(dataDir, {{"resourceCache", {{"serverRoot", server->root()}, {"stallCheck", 30}, {"maxSize", 1000},
                                                  {"lowSpeedLimit", 1 << 20}, {"lowSpeedTime", 1},
                                                  {"maxPicturePixels", 4}}}});
  // A second Init makes the cache take up the new settings. It also starts the clean-up again,
  // which therefore has to be stopped again.
  cache->Init();
  cache->garbageCollector().StopGarbage();
  Serve("big", std::string(5000, 'b'));
  Serve("slow", std::string(900, 's'));
  TestHttpServer::Fault stall;
  stall.stallSeconds = 5;
  server->SetFault("slow", stall);
  std::string png;
  ASSERT_TRUE(engine::ReadFile(engine::Resources::ContentPath("UI/Textures/Coin.png"), png));
  for (std::string id : {"big", "slow"}) {
    SCOPED_TRACE(id);
    std::vector<std::string> calls;
    cache->DownloadResource(id, [&] { calls.push_back("success"); }, [&] { calls.push_back("error"); },
                            [&] { calls.push_back("done"); });
    StepUntil([&] { return calls.size() == 2; });
    EXPECT_EQ(calls, (std::vector<std::string>{"done", "error"}));
    Settle();
    EXPECT_FALSE(cache->IsResourceLock(id));
    EXPECT_FALSE(cache->IsResourceOnDownload(id));
    EXPECT_FALSE(fs::exists(Local(id)));
    EXPECT_FALSE(fs::exists(Local(id) + ".part"));
  }
  // Written straight into the cache, so the download limit of 1000 bytes plays no part and the
  // picture meets only the limit of 4 pixels.
  std::ofstream(Local("coin"), std::ios::binary) << png;
  std::vector<std::string> calls;
  cache->LoadSprite("coin", [&](engine::Sprite*) { calls.push_back("success"); }, [&] { calls.push_back("error"); },
                    [&] { calls.push_back("done"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"done", "error"})) << "refused before it is decoded";
}

TEST_F(StaticControllerTest, DisablingTheCacheEndsItsDownloadsAsErrorsAndFreesTheirIds) {
  Serve("road", "a road");
  TestHttpServer::Fault silent;
  // Long enough for the request to be still unanswered after the three frames below; the ASSERT
  // that follows makes sure of it before the cache is disabled.
  silent.silentSeconds = 5;
  server->SetFault("road", silent);
  std::vector<std::string> calls;
  cache->DownloadResource("road", [&] { calls.push_back("success"); }, [&] { calls.push_back("error"); },
                          [&] { calls.push_back("done"); });
  Step(3);
  ASSERT_TRUE(cache->IsResourceOnDownload("road"));
  // The callbacks run inside this call, since no frame is stepped before they are checked. A
  // caller's error callback must therefore cope with a cache that is being switched off.
  cache->set_enabled(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"done", "error"}));
  EXPECT_FALSE(cache->IsResourceLock("road"));
  EXPECT_FALSE(cache->IsResourceOnDownload("road"));
  cache->set_enabled(true);
  server->SetFault("road", {});
  calls.clear();
  cache->DownloadResource("road", [&] { calls.push_back("success"); }, [&] { calls.push_back("error"); },
                          [&] { calls.push_back("done"); });
  StepUntil([&] { return calls.size() == 2; });
  EXPECT_EQ(calls, (std::vector<std::string>{"done", "success"})) << "the id can be asked for again";
}

TEST_F(StaticControllerTest, LoadJsonReadsARecordToleratesAWrongTypedMemberAndKeepsBadText) {
  struct Case {
    const char* text;
    bool ok;
    int laps;
    const char* name;
  };
  // The second row loads although "laps" is text: that member keeps its default 0 and "name" is
  // still read. The third row lacks its closing brace and does not parse. The fourth is valid JSON
  // but a list, not an object, and is refused as well.
  const Case cases[] = {{R"({"laps": 3, "name": "Dunes"})", true, 3, "Dunes"},
                        {R"({"laps": "three", "name": "Dunes"})", true, 0, "Dunes"},
                        {R"({"laps": 3)", false, 0, ""},
                        {R"([1, 2])", false, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    logs.clear();
    std::string id = "json_" + std::to_string(&c - cases);
    std::ofstream(Local(id)) << c.text;
    Record got;
    std::vector<std::string> calls;
    // The type has to be written out, as it cannot be deduced from a lambda passed for a
    // std::function. With the file already in the folder the whole load runs inside this call, so
    // the results can be checked on the next line.
    cache->LoadJson<Record>(id, [&](const Record& r) { got = r; calls.push_back("success"); },
                            [&] { calls.push_back("error"); }, [&] { calls.push_back("done"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"done", c.ok ? "success" : "error"}));
    EXPECT_EQ(got.laps, c.laps);
    EXPECT_EQ(got.name, c.name);
    if (std::string(c.text).find("three") != std::string::npos) {
      EXPECT_TRUE(HasLog(engine::LogType::Error, Local(id) + ": laps")) << "the file and the member are named";
    }
    Settle();
    std::string kept;
    ASSERT_TRUE(engine::ReadFile(Local(id), kept)) << "kept as it is";
    EXPECT_EQ(kept, c.text);
  }
}

// Gives the digest in the form the digest file uses: lower-case hex, two digits a byte, so 32
// bytes become 64 characters. The padding in the format matters, since byte 10 must give "0a"; a
// plain "a" would shorten the text and no longer match.
std::string Sha256(const std::string& bytes) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_sha256(), nullptr);
  char hex[3];
  std::string out;
  for (unsigned int i = 0; i < n; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", d[i]);
    out += hex;
  }
  return out;
}

TEST_F(StaticControllerTest, ABundleOpensOnlyWithItsShippedDigestAndServesJoinedCallers) {
  UseTestContent();
  std::string bundle =
      R"({"assets": [{"name": "Road", "template": {"name": "Road", "components": [{"type": "Image"}]}}]})";
  std::ofstream(Local("bundle_ok")) << bundle;
  // The added space leaves the JSON valid and its meaning the same, so only the digest can tell
  // this file from the good one. The unlisted bundle has the good bytes but no entry, which must
  // be refused too.
  std::ofstream(Local("bundle_tampered")) << bundle << " ";
  std::ofstream(Local("bundle_unlisted")) << bundle;
  WriteContent(StaticController::BUNDLE_DIGESTS,
               nlohmann::json{{"bundle_ok", Sha256(bundle)}, {"bundle_tampered", Sha256(bundle)}}.dump());

  std::vector<engine::Image*> got;
  std::vector<float> progress;
  for (int i = 0; i < 2; ++i)
    cache->LoadAssetBundle<engine::Image>("bundle_ok", [&](engine::Image* image) { got.push_back(image); }, nullptr,
                                          nullptr, [&](float v) { progress.push_back(v); });
  // Both calls have returned and no frame has been stepped, so the load is still open and the
  // second caller has joined the first.
  EXPECT_TRUE(cache->IsResourceLock("bundle_ok")) << "locked while it loads";
  StepUntil([&] { return got.size() == 2; });
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]) << "one bundle opened for both callers";
  EXPECT_FALSE(cache->IsResourceLock("bundle_ok"));
  // The file was in the folder from the start, so the lower half of the range, which belongs to
  // the download, is never reported. The load covers 0.5 to 1.
  for (float v : progress) EXPECT_GE(v, 0.5f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);

  engine::GameObject* root = nullptr;
  cache->LoadAssetBundle<engine::GameObject>("bundle_ok", [&](engine::GameObject* g) { root = g; });
  EXPECT_EQ(root, got[0]->gameObject()) << "answered from the table at once";

  for (std::string id : {"bundle_tampered", "bundle_unlisted"}) {
    SCOPED_TRACE(id);
    std::vector<std::string> calls;
    cache->LoadAssetBundle<engine::Image>(id, [&](engine::Image*) { calls.push_back("success"); },
                                          [&] { calls.push_back("error"); }, [&] { calls.push_back("done"); });
    StepUntil([&] { return calls.size() == 2; });
    EXPECT_EQ(calls, (std::vector<std::string>{"done", "error"}));
    // The error is reported before the deletion is certain to have ended, so the file task is
    // waited for first.
    Settle();
    EXPECT_FALSE(fs::exists(Local(id))) << "a file that fails its check is deleted";
    EXPECT_FALSE(cache->IsResourceLock(id));
  }
}

// Runs on the real content, not on test content. Whoever changes a bundle under content/Static has
// to update its digest too, or this test fails and the game refuses the bundle.
TEST_F(StaticControllerTest, TheShippedDigestFileListsEveryShippedBundleSoEachOneOpens) {
  nlohmann::json digests;
  ASSERT_TRUE(engine::Resources::ReadJsonFile(engine::Resources::ContentPath(StaticController::BUNDLE_DIGESTS), digests));
  ASSERT_TRUE(digests.is_object());
  for (auto it = digests.begin(); it != digests.end(); ++it) {
    SCOPED_TRACE(it.key());
    std::string bytes;
    ASSERT_TRUE(engine::ReadFile(engine::Resources::ContentPath("Static/" + it.key()), bytes)) << "a listed bundle is shipped";
    EXPECT_EQ(it.value(), Sha256(bytes));
    // The key is both the file name and the resource id. The copy makes the bundle count as
    // cached, so no request goes to the test server, which does not have it.
    fs::copy_file(engine::Resources::ContentPath("Static/" + it.key()), Local(it.key()));
    bool opened = false;
    cache->LoadAssetBundle<engine::GameObject>(it.key(), [&](engine::GameObject* g) { opened = g != nullptr; });
    StepUntil([&] { return opened; });
  }
}

TEST_F(StaticControllerTest, TheSpawnerClonesABundlesObjectUnderItselfAndAnUnloadedBundleLeavesNothing) {
  UseTestContent();
  std::string bundle =
      R"({"assets": [{"name": "Road", "template": {"name": "Road", "components": [{"type": "Image"}]}}]})";
  std::ofstream(Local("level_7")) << bundle;
  WriteContent(StaticController::BUNDLE_DIGESTS, nlohmann::json{{"level_7", Sha256(bundle)}}.dump());
  auto* spawner = (new engine::GameObject("Spawner"))->AddComponent<TestStatic>();
  spawner->LevelResourceId = "level_7";
  spawner->Spawn();
  StepUntil([&] { return spawner->transform()->childCount() == 1; });
  engine::GameObject* clone = spawner->transform()->GetChild(0)->gameObject();
  EXPECT_NE(clone->GetComponent<engine::Image>(), nullptr);

  std::string path;
  // Opened under another id than the spawner's bundle, because the id is part of the path:
  // "Static/level_8/Road" does not clash with the asset of level_7 that is already loaded.
  engine::GameObject* root = StaticController::OpenBundleIndex("level_8", bundle, path);
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(engine::Resources::IsLoaded(path));
  CacheAssetBundle opened(path, root->GetComponent<engine::Image>());
  // After the unload the raw pointer must not be used any more. The Ref can still be asked, as it
  // turns false once its object is destroyed. The object handed out here is a component, yet its
  // whole root goes.
  engine::Ref<engine::GameObject> held(root);
  opened.UnloadAsset();
  EXPECT_FALSE(engine::Resources::IsLoaded(path));
  EXPECT_FALSE(held) << "the object handed out is gone";
  EXPECT_EQ(opened.CacheObject, nullptr);
}

TEST_F(StaticControllerTest, InitMakesTheDefaultPictureAndAnUploadAnswerReadsItsFileId) {
  ASSERT_NE(StaticController::DefaultSprite, nullptr);
  EXPECT_FLOAT_EQ(StaticController::DefaultSprite->rect.width, 1);
  EXPECT_FLOAT_EQ(StaticController::DefaultSprite->rect.height, 1);
  std::ofstream(Local("upload")) << R"({"FileId": "f-12"})";
  std::string id;
  cache->LoadJson<UploadFileResponse>("upload", [&](const UploadFileResponse& r) { id = r.FileId; });
  EXPECT_EQ(id, "f-12");
}

TEST_F(StaticControllerTest, ABundleIndexWithoutAUsableFirstAssetBuildsNothing) {
  const std::string road = R"("template": {"name": "Road", "components": [{"type": "Image"}]})";
  // Each row breaks one thing on the way to the first asset: the text, the outer object, the list,
  // the name, the template. The name with ".." matters because it becomes the end of the asset's
  // path and would otherwise point outside the bundle's own folder.
  const std::vector<std::pair<std::string, std::string>> broken = {
      {"not JSON", "{\"assets\": ["},
      {"not an object", "[1, 2]"},
      {"no assets", "{}"},
      {"assets not a list", R"({"assets": {"name": "Road"}})"},
      {"no assets listed", R"({"assets": []})"},
      {"a name that is not text", R"({"assets": [{"name": 7, )" + road + "}]}"},
      {"a name that steps out", R"({"assets": [{"name": "../Prefab/Manager/GameData", )" + road + "}]}"},
      {"no template", R"({"assets": [{"name": "Road"}]})"},
      {"a template that is not an object", R"({"assets": [{"name": "Road", "template": "Road"}]})"},
  };
  for (const auto& [name, bytes] : broken) {
    SCOPED_TRACE(name);
    std::string path;
    EXPECT_EQ(StaticController::OpenBundleIndex("bundle", bytes, path), nullptr);
  }
  std::string path;
  engine::GameObject* root =
      StaticController::OpenBundleIndex("bundle", R"({"assets": [{"name": "Road", )" + road + "}]}", path);
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->GetComponent<engine::Image>(), nullptr);
  // The path is "Static/", the id, a slash and the asset's name; it is the key for asking whether
  // the asset is loaded and for unloading it.
  EXPECT_EQ(path, "Static/bundle/Road");
}

TEST_F(StaticControllerTest, TheCleanUpDeletesFilesAndUnfinishedPartsUnusedForTwoDaysAndSparesDefaults) {
  for (std::string id : {"old", "recent", "default_road", "map.v2"}) std::ofstream(Local(id)) << R"({"laps": 1})";
  // The suffix is added to the path because "half.part" is not a valid id and would give an empty
  // path.
  std::ofstream(Local("half") + ".part") << "h";
  std::ofstream(Local("fresh") + ".part") << "f";
  std::ofstream(Local("writing") + ".part") << "w";
  cache->AddDefaultResources("default_road");
  cache->LockResource("writing");  // its download is being written now
  // One last-use time for all: files written one after another can straddle a
  // tick of the file system's clock, and one a tick younger would outlive the 48 hours.
  for (std::string id : {"recent", "default_road", "map.v2", "half.part", "writing.part"})
    fs::last_write_time(Local("") + "/" + id, fs::last_write_time(Local("old")));
  fs::last_write_time(Local("fresh") + ".part", fs::last_write_time(Local("old")) + std::chrono::hours(2));
  // The time of "old" is the zero point of the test: every clock setting below is a number of
  // hours after it, whatever the real time is.
  engine::DateTime written;
  ASSERT_TRUE(cache->LastUse("old", written));
  // "recent" was served just now, 47 hours into the future the others are 48 old.
  engine::Clock::SetUtcNow(written.AddHours(1));
  bool served = false;
  cache->LoadJson<Record>("recent", [&](const Record&) { served = true; });
  ASSERT_TRUE(served);
  engine::Clock::SetUtcNow(written.AddHours(47));
  // A pass hands its deletions to file tasks, so each pass is followed by Settle before the folder
  // is looked at.
  ASSERT_TRUE(BasicGarbageCollector::RunPass(*cache));
  Settle();
  EXPECT_TRUE(fs::exists(Local("old"))) << "47 hours stays";
  // The limit is inclusive: exactly 48 hours is enough to go. "recent" was served at hour 1 and is
  // 47 hours old now, so it stays although its file was written together with "old".
  engine::Clock::SetUtcNow(written.AddHours(48));
  ASSERT_TRUE(BasicGarbageCollector::RunPass(*cache));
  Settle();
  EXPECT_FALSE(fs::exists(Local("old"))) << "48 hours goes";
  EXPECT_FALSE(fs::exists(Local("map.v2"))) << "named by its whole name";
  EXPECT_TRUE(fs::exists(Local("recent")));
  EXPECT_TRUE(fs::exists(Local("default_road"))) << "a default resource is never deleted";
  EXPECT_FALSE(fs::exists(Local("half") + ".part")) << "a download left unfinished for 48 hours goes";
  EXPECT_TRUE(fs::exists(Local("fresh") + ".part")) << "46 hours old";
  EXPECT_TRUE(fs::exists(Local("writing") + ".part")) << "its id is locked";

  // A second start while the clean-up runs adds nothing that needs its own stop: one StopGarbage
  // ends it.
  cache->garbageCollector().StartGarbage();
  cache->garbageCollector().StartGarbage();
  EXPECT_TRUE(cache->garbageCollector().running());
  cache->garbageCollector().StopGarbage();
  EXPECT_FALSE(cache->garbageCollector().running());
}

}  // namespace

namespace {

class LevelPreloadTest : public StaticControllerTest {
 protected:
  // The race request and the game data of the Ride scene's root, the cache kept across the load.
  void StartRoot() {
    // Has to come before the scene is loaded, or the load would destroy the cache along with the
    // old scene and leave the fixture with a dangling pointer.
    engine::DontDestroyOnLoad(cache->gameObject());
    ASSERT_TRUE(engine::SceneManager::LoadScene("Ride"));
    engine::DestroyImmediate(engine::GameObject::Find("Ride"));
    // The game data appears only after some frames, so up to five are stepped. The ASSERTs after
    // it protect the helpers below, which use these instances without a check of their own.
    for (int i = 0; i < 5 && !GameData::instance; ++i) Step(1);
    ASSERT_TRUE(GameData::instance);
    LoadingController::LoadSavedData();
    ASSERT_TRUE(GamePlaying::instance());
    ASSERT_TRUE(GameController::Instance());
  }
  // The number of races and the length of the id list are set apart from each other, so a case can
  // make the list end before the races do. Entry i is "road_i", which lets the expected id be read
  // off the target.
  void Roads(int races, int ids) {
    GameData::instance->campaignGroupDatas[0].amateurs.resize(races);
    auto& list = GamePlaying::instance()->lstStringIDMap;
    list.clear();
    for (int i = 0; i < ids; ++i) list.push_back("road_" + std::to_string(i));
  }
};

TEST_F(LevelPreloadTest, TheTargetIsFourRoadsAheadClampedToTheRacesAndFailsPastTheIdList) {
  StartRoot();
  struct Case {
    int races, ids, road, target;
    const char* id;
  };
  // Road 10 plus 4 gives 14. Road 30 gives 34, which is clamped to the 20 races; entry 20 exists
  // in a list of 25 but not in one of 10.
  const Case cases[] = {
      {20, 25, 0, 4, "road_4"},    {20, 25, 10, 14, "road_14"}, {20, 25, 30, 20, "road_20"},
      {20, 10, 30, 20, ""},        // the list ends first: the pass fails, no other road stands in
      {3, 25, 0, -1, ""},          // fewer races than the lead: nothing to keep ready
  };
  LevelPreload preload;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.road) + " of " + std::to_string(c.races));
    Roads(c.races, c.ids);
    GameController::Instance()->idRoad = c.road;
    // ReloadLevel takes up the current road, so it must follow the change of idRoad. One object
    // serves all cases, and without this call it would keep the previous case's road.
    preload.ReloadLevel();
    // This value is not clamped: for road 30 it is 34, while TargetLevel gives 20.
    EXPECT_EQ(preload.preloadLevel(), c.road + LevelPreload::LEVEL_AHEAD);
    EXPECT_EQ(preload.TargetLevel(), c.target);
    logs.clear();
    EXPECT_EQ(preload.TargetResourceId(), c.id);
    // The warning is expected in the fourth case only, where 20 is not below 10. In the last case
    // the target is -1, so the pass fails without one.
    EXPECT_EQ(HasLog(engine::LogType::Warning, "no map resource id for road 20 (the list holds 10)"),
              c.target >= c.ids);
    // Only the cases without an id run a pass; in the others it would start a download from the
    // test server.
    if (std::string(c.id).empty()) {
      EXPECT_EQ(preload.RunPass(*cache), LevelPreload::Pass::Failed);
    }
  }
}

TEST_F(LevelPreloadTest, APassDownloadsAMissingTargetOnceAndThenIdles) {
  StartRoot();
  Roads(20, 25);
  GameController::Instance()->idRoad = 0;
  Serve("road_4", "the fourth road");
  LevelPreload preload;
  preload.ReloadLevel();
  EXPECT_EQ(preload.RunPass(*cache), LevelPreload::Pass::Started);
  EXPECT_EQ(preload.RunPass(*cache), LevelPreload::Pass::Present) << "on its way";
  StepUntil([&] { return cache->IsResourceExist("road_4"); });
  Settle();
  EXPECT_EQ(preload.RunPass(*cache), LevelPreload::Pass::Present) << "cached: nothing to do";
  EXPECT_EQ(server->Requests("road_4"), 1);
  // The total equals the count for this one road, so the passes asked for no other road on the
  // way.
  EXPECT_EQ(server->TotalRequests(), 1);

  // A second start keeps the one worker; a stop ends it.
  preload.StartPreload();
  EXPECT_TRUE(preload.running());
  preload.StartPreload();
  EXPECT_TRUE(preload.running());
  preload.StopPreload();
  EXPECT_FALSE(preload.running());
  EXPECT_EQ(server->TotalRequests(), 1) << "the target was cached";

  // After a race further on, the worker fetches the new target by itself.
  Serve("road_14", "the fourteenth road");
  GameController::Instance()->idRoad = 10;
  // Shortens the worker's wait between two looks, so the test does not sit through the normal
  // interval.
  preload.flagPoll = engine::TimeSpan::FromMilliseconds(5);
  preload.StartPreload();
  StepUntil([&] { return cache->IsResourceExist("road_14"); });
  // Stopped before the tasks are settled, so that the worker cannot begin another pass while the
  // test is finishing.
  preload.StopPreload();
  Settle();
  EXPECT_EQ(server->Requests("road_14"), 1);
}

}  // namespace
