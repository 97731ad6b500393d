/*
 * Checks the queues, counters, change signals and type tests of UserDataServices against the
 * preferences store. Each test starts from a reset service, then compares the raw stored text and
 * the save count with what the service reports. That separates what is held in memory from what
 * was written. The signal test moves frames by hand with Step.
 */
#include "services/UserDataServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/io/PlayerPrefs.h"
#include "services/ServicesTestKit.h"

using engine::PlayerPrefs;

class UserDataServicesTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The queues and flags are static and the service is a singleton, so without a reset on both
    // sides of a test they would carry over to the next one.
    UserDataServices::Instance()->Reset();
  }
  void TearDown() override {
    UserDataServices::Instance()->Reset();
    ServicesTest::TearDown();
  }
};

TEST_F(UserDataServicesTest, TheFirstSaveStoresAnEmptyQueueAndASecondWritesNothing) {
  UserDataServices* s = UserDataServices::Instance();
  EXPECT_TRUE(UserDataServices::PrivateDataQueueNew().empty());
  int saves = PlayerPrefs::saveCount();
  s->SaveCachedData();
  EXPECT_EQ(PlayerPrefs::GetString(UserDataServices::PRIVATE_DATAQUEUE_NEW), "{}");
  EXPECT_EQ(PlayerPrefs::saveCount(), saves + 1);
  EXPECT_FALSE(UserDataServices::private_change);

  // The reference changes the queue in memory, but an edit does not set private_change. The caller
  // has to set it, as done further down, before a save writes the new entry.
  UserDataServices::PrivateDataQueueNew()["coins"] = DataField{"coins", 5};
  s->SaveCachedData();  // no change was marked: nothing written
  EXPECT_EQ(PlayerPrefs::GetString(UserDataServices::PRIVATE_DATAQUEUE_NEW), "{}");
  EXPECT_EQ(PlayerPrefs::saveCount(), saves + 1);

  UserDataServices::private_change = true;
  s->SaveCachedData();
  EXPECT_EQ(nlohmann::json::parse(PlayerPrefs::GetString(UserDataServices::PRIVATE_DATAQUEUE_NEW)),
            nlohmann::json::parse(R"({"coins": {"Key": "coins", "Val": 5}})"));
}

TEST_F(UserDataServicesTest, QueuesAreReadFromThePreferencesOnFirstUseOnly) {
  // Stored with b before a and with no Val for a: the map sorts its keys, and the missing field
  // does not stop the load.
  PlayerPrefs::SetString(UserDataServices::PRIVATE_DATAQUEUE_NEW, R"({"b": {"Key": "b", "Val": [1, 2]}, "a": {"Key": "a"}})");
  PlayerPrefs::SetString(UserDataServices::EVENT_STREAM_CACHED,
                         R"({"e1": {"Event_Name": "race_end", "Data": {"rank": 2}}})");
  auto& data = UserDataServices::PrivateDataQueueNew();
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data.begin()->first, "a");  // sorted by key
  EXPECT_EQ(data.at("b").Val, nlohmann::json::parse("[1, 2]"));
  EXPECT_EQ(UserDataServices::Event_queue().at("e1").Data.at("rank"), 2);

  // Changing the store behind a loaded queue has no effect; only a reset makes the next read parse
  // the text again.
  PlayerPrefs::SetString(UserDataServices::PRIVATE_DATAQUEUE_NEW, "{}");
  EXPECT_EQ(UserDataServices::PrivateDataQueueNew().size(), 2u);  // kept in memory

  UserDataServices::Instance()->Reset();
  // Text that cannot be parsed gives an empty queue and a warning that names the key, not an
  // exception.
  PlayerPrefs::SetString(UserDataServices::EVENT_STREAM_CACHED, "[broken");
  EXPECT_TRUE(UserDataServices::Event_queue().empty());
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "EVENT_STREAM_CACHED cannot be read"));
}

TEST_F(UserDataServicesTest, CountersAreStoredAndFlushedAtOnce) {
  EXPECT_EQ(UserDataServices::DataChangeCount(), 0);
  EXPECT_EQ(UserDataServices::DataEventCount(), 0);
  int saves = PlayerPrefs::saveCount();
  UserDataServices::set_DataChangeCount(3);
  EXPECT_EQ(PlayerPrefs::saveCount(), saves + 1);
  UserDataServices::set_DataEventCount(8);
  EXPECT_EQ(PlayerPrefs::saveCount(), saves + 2);
  EXPECT_EQ(PlayerPrefs::GetInt(UserDataServices::DATA_CHANGE_COUNT), 3);
  EXPECT_EQ(UserDataServices::DataEventCount(), 8);
}

TEST_F(UserDataServicesTest, ChangeSignalsReachTheirHandlersOnceAFrameAfterABurst) {
  UserDataServices* s = UserDataServices::Instance();
  s->Init();
  // Four signals in one frame become one handler run, and it waits for the frame step: the count
  // is 0 before it and 1 after.
  for (int i = 0; i < 4; ++i) s->OnDataChange.OnNext(Unit{});
  s->OnStreamEventChange.OnNext(Unit{});
  EXPECT_EQ(s->dataChangesHandled(), 0);
  Step();
  EXPECT_EQ(s->dataChangesHandled(), 1);
  EXPECT_EQ(s->streamChangesHandled(), 1);
  // The debounce works again after it has fired, and the extra frame adds no second run: 1 + 1 =
  // 2.
  s->OnDataChange.OnNext(Unit{});
  Step(2);
  EXPECT_EQ(s->dataChangesHandled(), 2);
}

TEST_F(UserDataServicesTest, NumberKindsAndTheConnection) {
  // The optional is stripped first, so this is judged as int64_t.
  EXPECT_TRUE(UserDataServices::IsInteger<std::optional<int64_t>>());
  EXPECT_TRUE(UserDataServices::IsInteger<int32_t>());
  EXPECT_FALSE(UserDataServices::IsInteger<float>());
  EXPECT_FALSE(UserDataServices::IsInteger<std::string>());
  EXPECT_TRUE(UserDataServices::IsNumericFloat<double>());
  EXPECT_TRUE(UserDataServices::IsNumericFloat<std::optional<float>>());
  EXPECT_FALSE(UserDataServices::IsNumericFloat<int>());

  // Reachability is asked anew on each call, so the changed setting shows at once.
  UseServiceSettings(dataDir, {{"online", "off"}});
  EXPECT_TRUE(UserDataServices::Instance()->NonternetConnection());
  UseServiceSettings(dataDir, {{"online", "on"}});
  EXPECT_FALSE(UserDataServices::Instance()->NonternetConnection());
}
