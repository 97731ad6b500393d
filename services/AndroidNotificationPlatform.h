// The thin wrapper over the platform's local-notification service that the
// notification controller talks to: a notification as an interface over one
// platform record, and the platform's operations (plan, update, cancel,
// dismiss). A notification that arrives while the player is in the game (its
// window has the focus) is dismissed at once.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "services/platform/LocalNotifications.h"

class INotification {
 public:
  virtual ~INotification() = default;
  virtual std::optional<int> Id() const = 0;
  virtual void set_Id(std::optional<int> id) = 0;
  virtual std::string Title() const = 0;
  virtual void set_Title(const std::string& v) = 0;
  virtual std::string Text() const = 0;
  virtual void set_Text(const std::string& v) = 0;
  virtual std::string SmallIcon() const = 0;
  virtual void set_SmallIcon(const std::string& v) = 0;
  virtual std::string LargeIcon() const = 0;
  virtual void set_LargeIcon(const std::string& v) = 0;
  virtual engine::DateTime FireTime() const = 0;
  virtual void set_FireTime(engine::DateTime v) = 0;
  virtual std::string Subtitle() const = 0;
  virtual void set_Subtitle(const std::string& v) = 0;
  virtual std::string IntentData() const = 0;
  virtual void set_IntentData(const std::string& v) = 0;
  virtual std::string Channel() const = 0;
  virtual void set_Channel(const std::string& v) = 0;
  virtual std::optional<int> BadgeNumber() const = 0;
  virtual void set_BadgeNumber(std::optional<int> v) = 0;
  virtual bool ShouldAutoCancel() const = 0;
  virtual void set_ShouldAutoCancel(bool v) = 0;
  virtual std::optional<engine::TimeSpan> RepeatInterval() const = 0;
  virtual void set_RepeatInterval(std::optional<engine::TimeSpan> v) = 0;
  virtual bool Scheduled() const = 0;
};

// A notification over one platform record; the id, subtitle, channel,
// auto-cancel and scheduled flag are the wrapper's own.
class CustomAndroidNotification : public INotification {
 public:
  using Record = LocalNotifications::Record;
  CustomAndroidNotification() = default;
  CustomAndroidNotification(const Record& record, int id, const std::string& channelId)
      : record_(record), id_(id), channel_(channelId) {}

  const Record& record() const { return record_; }
  void set_Scheduled(bool v) { scheduled_ = v; }

  std::optional<int> Id() const override { return id_; }
  void set_Id(std::optional<int> id) override { id_ = id; }
  std::string Title() const override { return record_.title; }
  void set_Title(const std::string& v) override { record_.title = v; }
  std::string Text() const override { return record_.text; }
  void set_Text(const std::string& v) override { record_.text = v; }
  std::string SmallIcon() const override { return record_.smallIcon; }
  void set_SmallIcon(const std::string& v) override { record_.smallIcon = v; }
  std::string LargeIcon() const override { return record_.largeIcon; }
  void set_LargeIcon(const std::string& v) override { record_.largeIcon = v; }
  engine::DateTime FireTime() const override { return record_.fireTime; }
  void set_FireTime(engine::DateTime v) override { record_.fireTime = v; }
  std::string Subtitle() const override { return subtitle_; }
  void set_Subtitle(const std::string& v) override { subtitle_ = v; }
  std::string IntentData() const override { return record_.intentData; }
  void set_IntentData(const std::string& v) override { record_.intentData = v; }
  std::string Channel() const override { return channel_; }
  void set_Channel(const std::string& v) override { channel_ = v; }
  std::optional<int> BadgeNumber() const override {
    return record_.number == -1 ? std::nullopt : std::optional<int>(record_.number);
  }
  void set_BadgeNumber(std::optional<int> v) override { record_.number = v ? *v : -1; }
  bool ShouldAutoCancel() const override { return shouldAutoCancel_; }
  void set_ShouldAutoCancel(bool v) override { shouldAutoCancel_ = v; }
  std::optional<engine::TimeSpan> RepeatInterval() const override { return record_.repeatInterval; }
  void set_RepeatInterval(std::optional<engine::TimeSpan> v) override { record_.repeatInterval = v; }
  bool Scheduled() const override { return scheduled_; }

 private:
  Record record_;
  std::optional<int> id_;
  std::string subtitle_, channel_;
  bool shouldAutoCancel_ = true;
  bool scheduled_ = false;
};

class INotificationPlatform {
 public:
  virtual ~INotificationPlatform() = default;
  virtual void ScheduleNotification(INotification& notification) = 0;
  virtual std::unique_ptr<INotification> CreateNotification() = 0;
  // Already finished: the desktop asks nothing.
  virtual bool RequestNotificationPermission() = 0;
  virtual void CancelNotification(int id) = 0;
  virtual void CancelAllNotifications() = 0;
  virtual void DismissNotification(int id) = 0;
  virtual void DismissAllNotifications() = 0;
  virtual void RemoveAllNotifications() = 0;
};

// The typed operations of a platform over its own notification type.
template <class T>
class INotificationPlatformOf {
 public:
  virtual ~INotificationPlatformOf() = default;
  virtual std::unique_ptr<T> CreateTypedNotification() = 0;
  virtual void ScheduleNotification(T& notification) = 0;
  virtual void UpdateNotification(int id, T& notification) = 0;
};

class AndroidNotificationPlatform : public INotificationPlatform,
                                    public INotificationPlatformOf<CustomAndroidNotification> {
 public:
  // Subscribes to the service's notifications that arrive while the game runs.
  explicit AndroidNotificationPlatform(LocalNotifications& service);
  ~AndroidNotificationPlatform() override;
  // Unsubscribes; the platform does nothing afterwards.
  void Dispose();

  std::string DefaultChannelId;

  // Only a CustomAndroidNotification is planned; any other is ignored.
  void ScheduleNotification(INotification& notification) override;
  std::unique_ptr<INotification> CreateNotification() override;
  bool RequestNotificationPermission() override { return true; }
  void CancelNotification(int id) override;
  void CancelAllNotifications() override;
  void DismissNotification(int id) override;
  void DismissAllNotifications() override;
  void RemoveAllNotifications() override;

  std::unique_ptr<CustomAndroidNotification> CreateTypedNotification() override;
  void ScheduleNotification(CustomAndroidNotification& notification) override;
  void UpdateNotification(int id, CustomAndroidNotification& notification) override;
  void ScheduleNotificationWithID() {}

 private:
  // Null once disposed or once the service has gone.
  LocalNotifications* service();
  LocalNotifications* service_;
  std::weak_ptr<void> life_;
  int receivedHandle_ = 0;
};
