// The authored tables of the local notifications: the channels the game
// registers with the platform and the notifications it can plan, with the
// switch that sends their titles and texts through the translation table.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Content.h"
#include "engine/scene/DataObject.h"
#include "services/platform/LocalNotifications.h"

enum class NotificationChannelID : int { DefaultChannel = 0, ReminderChannel = 1 };
// The channel's id text on the platform: the member name ("ReminderChannel").
std::string NotificationChannelName(NotificationChannelID id);

enum class NotificationID : int { Default = 0, ComebackGame = 1, FullLives = 2 };

using Importance = LocalNotifications::Importance;

class INotificationChannel {
 public:
  virtual ~INotificationChannel() = default;
  virtual void Register() const = 0;
};

struct NotificationChannelData : INotificationChannel {
  NotificationChannelID id = NotificationChannelID::DefaultChannel;
  std::string name;
  Importance importance = Importance::Default;
  std::string description;
  bool enableVibration = true;
  bool enableLights = true;

  template <class F>
  static void Declare(F& f) {
    f.field("id", &NotificationChannelData::id).field("name", &NotificationChannelData::name);
    f.field("importance", &NotificationChannelData::importance).field("description", &NotificationChannelData::description);
    f.field("enableVibration", &NotificationChannelData::enableVibration);
    f.field("enableLights", &NotificationChannelData::enableLights);
  }
  // Hands the channel to the platform's notification service.
  void Register() const override;
};

class NotificationChannelDatabase : public engine::DataObject {
 public:
  std::vector<NotificationChannelData> notificationChannels;
  template <class F>
  static void Declare(F& f) {
    f.field("notificationChannels", &NotificationChannelDatabase::notificationChannels);
  }
  // Registers every channel, in order.
  void Initialize() const;
};

struct NotificationData {
  NotificationID id = NotificationID::Default;
  std::string title, text;  // may hold "{0}" for the variant
  NotificationChannelID notificationChannel = NotificationChannelID::DefaultChannel;
  bool shouldAutoCancel = true;
  bool isRepeat = false;
  bool isCustomIcon = false;
  std::string smallIcon, largeIcon;

  template <class F>
  static void Declare(F& f) {
    f.field("id", &NotificationData::id).field("title", &NotificationData::title).field("text", &NotificationData::text);
    f.field("notificationChannel", &NotificationData::notificationChannel);
    f.field("shouldAutoCancel", &NotificationData::shouldAutoCancel).field("isRepeat", &NotificationData::isRepeat);
    f.field("isCustomIcon", &NotificationData::isCustomIcon).field("smallIcon", &NotificationData::smallIcon);
    f.field("largeIcon", &NotificationData::largeIcon);
  }
};

class NotificationDatabase : public engine::DataObject {
 public:
  std::vector<NotificationData> notifications;
  template <class F>
  static void Declare(F& f) {
    f.field("notifications", &NotificationDatabase::notifications);
  }
};

class NotificationSettings : public engine::DataObject {
 public:
  static inline const std::string ASSET_PATH = "Prefab/Manager/NotificationSettings";

  engine::Ref<NotificationChannelDatabase> notificationChannelDatabase;
  engine::Ref<NotificationDatabase> notificationDatabase;
  // Titles and texts are keys of the translation table.
  bool isLocalize = true;

  template <class F>
  static void Declare(F& f) {
    f.field("notificationChannelDatabase", &NotificationSettings::notificationChannelDatabase);
    f.field("notificationDatabase", &NotificationSettings::notificationDatabase);
    f.field("isLocalize", &NotificationSettings::isLocalize);
  }

  // The database's list (empty without one).
  const std::vector<NotificationData>& Notifications() const;
  // Registers the channels.
  void Initialize() const;
  // The first entry with that id, or null.
  const NotificationData* GetNotificationData(NotificationID id) const;
};
