/*
 * Holds a data queue and an event queue in memory, each parsed from JSON text in the preferences
 * on first read, beside two counters that go straight to the store. Only the data queue is written
 * back here, by SaveCachedData while private_change is set. Init connects the change signals to
 * their handlers, and Reset drops the connections and the memory copies but leaves the preferences
 * alone.
 */
#include "services/UserDataServices.h"

#include "core/ThrottleFrame.h"
#include "engine/core/Debug.h"
#include "engine/io/PlayerPrefs.h"
#include "services/platform/PlatformServices.h"

using engine::PlayerPrefs;

template <class Queue>
Queue UserDataServices::Load(const char* key) {
  Queue queue;
  std::string text = PlayerPrefs::GetString(key, "");
  if (text.empty()) return queue;
  // Covers broken text as well as valid JSON of the wrong shape, since parse and get_to both throw
  // this type.
  try {
    nlohmann::json::parse(text).get_to(queue);
  } catch (const nlohmann::json::exception& e) {
    engine::Debug::LogWarning(std::string("User data: the stored ") + key + " cannot be read (" + e.what() +
                              "); it starts empty");
    queue.clear();
  }
  return queue;
}

UserDataServices::EventQueue& UserDataServices::Event_queue() {
  if (!event_queue) event_queue = Load<EventQueue>(EVENT_STREAM_CACHED);
  return *event_queue;
}

UserDataServices::DataQueue& UserDataServices::PrivateDataQueueNew() {
  if (!privateDataQueue_new) privateDataQueue_new = Load<DataQueue>(PRIVATE_DATAQUEUE_NEW);
  return *privateDataQueue_new;
}

int UserDataServices::DataEventCount() { return PlayerPrefs::GetInt(DATA_EVENT_COUNT, 0); }
void UserDataServices::set_DataEventCount(int value) {
  PlayerPrefs::SetInt(DATA_EVENT_COUNT, value);
  PlayerPrefs::Save();
}
int UserDataServices::DataChangeCount() { return PlayerPrefs::GetInt(DATA_CHANGE_COUNT, 0); }
void UserDataServices::set_DataChangeCount(int value) {
  PlayerPrefs::SetInt(DATA_CHANGE_COUNT, value);
  PlayerPrefs::Save();
}

void UserDataServices::Init() {
  // Call once between resets: a second call would add another pair of subscriptions, and each
  // signal would be counted twice.
  subscriptions_.push_back(
      ThrottleFrame(OnDataChange.AsObservable(), 1).Subscribe([this](const Unit&) { OnDataChanged(); }));
  subscriptions_.push_back(
      ThrottleFrame(OnStreamEventChange.AsObservable(), 1).Subscribe([this](const Unit&) { OnStreamEventChanged(); }));
}

void UserDataServices::SaveCachedData() {
  if (!private_change) return;
  try {
    PlayerPrefs::SetString(PRIVATE_DATAQUEUE_NEW, nlohmann::json(PrivateDataQueueNew()).dump());
    // The flag is cleared only after a successful write, so a failed save is tried again on the
    // next call.
    if (!PlayerPrefs::Save()) throw std::runtime_error("the preferences could not be written");
    private_change = false;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Save Error ") + e.what());
  }
}

bool UserDataServices::NonternetConnection() { return !PlatformServices::Get().reachability().IsReachable(); }

void UserDataServices::Reset() {
  for (auto& s : subscriptions_) s.Dispose();
  subscriptions_.clear();
  ReasonUpdateData.clear();
  privateDataQueue_new.reset();
  event_queue.reset();
  // Starts as true, so the next save writes even an untouched queue.
  private_change = true;
  allowUpload = false;
  dataChangesHandled_ = 0;
  streamChangesHandled_ = 0;
}
