// The upload service of the player's data and event stream. The upload itself
// is not part of this build: the service keeps its two queues in the
// preferences store, its two counters, and two change signals debounced by
// one frame, and every call that would reach the backend does nothing.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "core/Observable.h"
#include "core/SingletonClass.h"
#include "core/Subject.h"
#include "services/DataField.h"
#include "services/IService.h"

class UserDataServices : public SingletonClass<UserDataServices>, public IService {
 public:
  static constexpr const char* PRIVATE_DATAQUEUE_NEW = "PRIVATE_DATAQUEUE_V1";
  static constexpr const char* EVENT_STREAM_CACHED = "EVENT_STREAM_CACHED";
  static constexpr const char* DATA_EVENT_COUNT = "DATA_EVENT_COUNT";
  static constexpr const char* DATA_CHANGE_COUNT = "DATA_CHANGE_COUNT";

  using DataQueue = std::map<std::string, DataField>;
  using EventQueue = std::map<std::string, EventStreamData>;

  // Why the data was last updated; only kept.
  static inline std::string ReasonUpdateData;
  static inline std::optional<DataQueue> privateDataQueue_new;
  // The data queue has changes not yet saved.
  static inline bool private_change = true;
  static inline bool allowUpload = false;
  static inline std::optional<EventQueue> event_queue;
  // The number kinds that count as integers and as floats (no decimal type in C++).
  static inline const std::set<std::type_index> IntegerType = {typeid(int32_t), typeid(int64_t)};
  static inline const std::set<std::type_index> FloatTypes = {typeid(float), typeid(double)};
  static inline const std::type_index StringType = typeid(std::string);

  Subject<Unit> OnDataChange;
  Subject<Unit> OnStreamEventChange;

  // Loaded from the preferences on first read.
  static EventQueue& Event_queue();
  static void set_Event_queue(EventQueue queue) { event_queue = std::move(queue); }
  static DataQueue& PrivateDataQueueNew();
  static void set_PrivateDataQueueNew(DataQueue queue) { privateDataQueue_new = std::move(queue); }

  static int DataEventCount();
  static void set_DataEventCount(int value);
  static int DataChangeCount();
  static void set_DataChangeCount(int value);

  // Subscribes the handlers to the change signals, each debounced by one frame.
  void Init();
  // Saves the data queue when it has changed.
  void SaveCachedData();
  // The device has no network.
  bool NonternetConnection();

  static bool IsInteger(std::type_index type) { return IntegerType.count(type) > 0; }
  static bool IsNumericFloat(std::type_index type) { return FloatTypes.count(type) > 0; }
  // The same for a type given at compile time; a nullable type is judged by the type it holds.
  template <class T>
  static bool IsInteger() {
    return IsInteger(typeid(Underlying<T>));
  }
  template <class T>
  static bool IsNumericFloat() {
    return IsNumericFloat(typeid(Underlying<T>));
  }

  // The backend side, not part of this build.
  void UploadPrivateData() {}
  void ClearPrivateQueue(const std::string& location) { (void)location; }
  void HandlePrivateData(const std::map<std::string, nlohmann::json>& Data, const std::vector<std::string>& ListKey,
                         int DataVersion, const std::string& localtion) {
    (void)Data, (void)ListKey, (void)DataVersion, (void)localtion;
  }
  void HandleDataChanged(const std::string& msg, const std::map<std::string, nlohmann::json>& Data,
                         const std::vector<std::string>& ListKey, int DataVersion, const std::string& localtion) {
    (void)msg, (void)Data, (void)ListKey, (void)DataVersion, (void)localtion;
  }
  void AllowUpload(bool allow, const std::string& location) { (void)allow, (void)location; }

  // How many debounced signals have reached each handler.
  int dataChangesHandled() const { return dataChangesHandled_; }
  int streamChangesHandled() const { return streamChangesHandled_; }
  // Forgets the queues, the flags and the subscriptions.
  void Reset();

 private:
  template <class T>
  struct Strip {
    using type = T;
  };
  template <class T>
  struct Strip<std::optional<T>> {
    using type = T;
  };
  template <class T>
  using Underlying = typename Strip<std::remove_cv_t<T>>::type;

  template <class Queue>
  static Queue Load(const char* key);
  void OnDataChanged() { ++dataChangesHandled_; }
  void OnStreamEventChanged() { ++streamChangesHandled_; }

  std::vector<Subscription> subscriptions_;
  int dataChangesHandled_ = 0;
  int streamChangesHandled_ = 0;
};
