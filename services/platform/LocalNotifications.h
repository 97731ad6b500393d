// The local stand-in of the platform's local-notification service: channels,
// notifications planned for a fire time with an optional repeat, and the
// displayed ones. What is planned or displayed is kept in the data folder's
// "notifications.json", so a reminder survives a restart. A desktop game
// cannot fire anything while it is closed: the service delivers while the
// game runs, once per frame, through its back-end (a desktop notification in
// a window, a log line in a headless run) and then to the received handlers.
// One that fell due while the game was closed counts as delivered, unshown.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "services/platform/ServiceClock.h"
#include "services/platform/ServiceSettings.h"

// Where the service shows a notification.
class NotificationBackEnd {
 public:
  virtual ~NotificationBackEnd() = default;
  virtual void Show(int id, const std::string& title, const std::string& text, const std::string& icon) = 0;
  virtual void Close(int id) = 0;
};

class LocalNotifications {
 public:
  static constexpr const char* FILE_NAME = "notifications.json";
  enum class Status { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };
  enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };

  struct Channel {
    std::string id, name, description;
    Importance importance = Importance::Default;
    bool enableVibration = true;
    bool enableLights = true;
  };
  // One notification as the platform keeps it; the fire time is local time.
  struct Record {
    std::string title, text, smallIcon, largeIcon, intentData;
    engine::DateTime fireTime;
    std::optional<engine::TimeSpan> repeatInterval;
    int number = -1;  // the badge; -1 for none
  };
  struct Entry {
    int id = 0;
    std::string channel;
    Record record;
    engine::DateTime fireUtc;  // the next time it fires
    bool scheduled = true;     // still to fire (again)
    bool delivered = false;    // fired at least once
    bool displayed = false;    // on the desktop now
  };

  // The back-end is the desktop's in a window with "desktop" on, else a log line.
  LocalNotifications(std::string dataDir, NotificationServiceSettings settings, ServiceClock& clock, bool headless);
  ~LocalNotifications();

  void RegisterChannel(const Channel& channel);
  const Channel* FindChannel(const std::string& id) const;
  const std::vector<Channel>& channels() const { return channels_; }

  // Plans a new notification under that id, replacing what the id held.
  void SendNotificationWithExplicitID(const Record& record, const std::string& channel, int id);
  // Replaces the record and channel of a planned notification; false when the id holds none.
  bool UpdateScheduledNotification(int id, const Record& record, const std::string& channel);
  Status CheckScheduledNotificationStatus(int id) const;
  void CancelScheduledNotification(int id);
  void CancelAllScheduledNotifications();
  void CancelDisplayedNotification(int id);
  void CancelAllDisplayedNotifications();

  // Heard on the main thread, after the back-end, for every delivery.
  int AddNotificationReceived(std::function<void(const Entry&)> handler);
  void RemoveNotificationReceived(int handle);

  // Delivers what is due by the clock (once per frame while anything is planned).
  void Deliver();
  const std::vector<Entry>& entries() const { return entries_; }
  // Expires when the service goes (the services are made again after a shutdown).
  std::weak_ptr<void> life() const { return life_; }
  // Tests hand in their own back-end.
  void SetBackEnd(std::unique_ptr<NotificationBackEnd> backEnd) { backEnd_ = std::move(backEnd); }

 private:
  static void Frame();
  Entry* Find(int id);
  void Forget(int id);
  void Load();
  void Save() const;
  void WatchFrames();

  std::string path_;
  bool kept_ = false;  // the file did not read: it stays as it is this run
  ServiceClock& clock_;
  std::unique_ptr<NotificationBackEnd> backEnd_;
  std::vector<Channel> channels_;
  std::vector<Entry> entries_;
  int nextHandle_ = 1;
  std::vector<std::pair<int, std::function<void(const Entry&)>>> received_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  static inline LocalNotifications* current_ = nullptr;
};
