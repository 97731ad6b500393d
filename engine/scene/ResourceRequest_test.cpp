/*
 * Checks background loading from request to callback, for a good template and for files that are
 * missing or broken. Each test writes its content, starts a load, waits for the read and steps one
 * frame, which is when the asset should arrive.
 */
#include "engine/scene/ResourceRequest.h"

#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class ResourceRequestTest : public EngineTest {
 protected:
  // The file read finishes, then one frame delivers the asset.
  void StepUntilDone(ResourceRequest& r) {
    // Waiting first makes the single step enough: Tick passes over a request whose read is still
    // running.
    r.WaitForFile();
    Step();
  }
};

TEST_F(ResourceRequestTest, LoadsInTheBackgroundAndCallsBackOnALaterFrame) {
  WriteContent("UI/Panel.json", R"({"template": {"name": "Panel", "components": []}})");
  UseTestContent();
  Object* got = nullptr;
  int calls = 0, frame = -1;
  int startFrame = Time::frameCount();
  auto request = Resources::LoadAsync("UI/Panel", [&](Object* o) {
    got = o;
    ++calls;
    frame = Time::frameCount();
  });
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->progress(), 0);
  StepUntilDone(*request);
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(calls, 1);
  EXPECT_GT(frame, startFrame);
  ASSERT_NE(got, nullptr);
  // Pointer equality shows that the asynchronous path put its result into the cache that Load
  // uses.
  EXPECT_EQ(got, Resources::Load("UI/Panel"));  // the same cached asset
  EXPECT_EQ(got->name(), "Panel");
  EXPECT_NE(request->assetAs<Prefab>(), nullptr);
  // A late callback runs at once with the asset.
  Object* late = nullptr;
  request->OnCompleted([&](Object* o) { late = o; });
  EXPECT_EQ(late, got);
}

TEST_F(ResourceRequestTest, MissingAndBrokenFilesCompleteWithNothing) {
  WriteContent("UI/Broken.json", "{\"template\": ");
  UseTestContent();
  struct Case {
    const char* path;
    const char* log;
  };
  const Case cases[] = {{"UI/Nothing", "nothing at \"UI/Nothing\""}, {"UI/Broken", "Broken.json:1:"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    bool called = false;
    // A non-null marker that is never dereferenced: the null check below passes only if the
    // callback really wrote null.
    Object* got = reinterpret_cast<Object*>(1);
    auto request = Resources::LoadAsync(c.path, [&](Object* o) {
      called = true;
      got = o;
    });
    StepUntilDone(*request);
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(HasLog(LogType::Error, c.log));
  }
}

}  // namespace
}  // namespace engine
