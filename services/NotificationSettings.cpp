/*
 * Carries the authored channel and notification tables to the platform and the controller.
 * NotificationSettings::Initialize passes down through the channel database to Register on each
 * channel, while Notifications() serves the entries; a database that is not set simply counts as
 * empty.
 */
#include "services/NotificationSettings.h"

#include "services/platform/PlatformServices.h"

REGISTER_COMPONENT(NotificationChannelDatabase);
REGISTER_COMPONENT(NotificationDatabase);
REGISTER_COMPONENT(NotificationSettings);

// A number outside the enum, as authored data may hold, becomes its digits: 5 gives "5".
// Registration and planning both use this function, so their ids match.
std::string NotificationChannelName(NotificationChannelID id) {
  switch (id) {
    case NotificationChannelID::DefaultChannel: return "DefaultChannel";
    case NotificationChannelID::ReminderChannel: return "ReminderChannel";
  }
  return std::to_string(static_cast<int>(id));
}

void NotificationChannelData::Register() const {
  LocalNotifications::Channel channel;
  channel.id = NotificationChannelName(id);
  channel.name = name;
  channel.importance = importance;
  channel.description = description;
  channel.enableVibration = enableVibration;
  channel.enableLights = enableLights;
  PlatformServices::Get().notifications().RegisterChannel(channel);
}

void NotificationChannelDatabase::Initialize() const {
  for (const NotificationChannelData& channel : notificationChannels) channel.Register();
}

const std::vector<NotificationData>& NotificationSettings::Notifications() const {
  // Static because a reference is returned; a local list would be gone by then.
  static const std::vector<NotificationData> none;
  return notificationDatabase ? notificationDatabase->notifications : none;
}

void NotificationSettings::Initialize() const {
  if (notificationChannelDatabase) notificationChannelDatabase->Initialize();
}

// The pointer leads into the database's own list and holds only until that list changes.
const NotificationData* NotificationSettings::GetNotificationData(NotificationID id) const {
  for (const NotificationData& n : Notifications())
    if (n.id == id) return &n;
  return nullptr;
}
