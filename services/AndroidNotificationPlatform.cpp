/*
 * Passes planning, updating, cancelling and dismissing on to the local-notification service, and
 * clears the displayed notifications when one arrives while the window has the focus. The
 * operations reach the service through service(), which gives null after Dispose or once the
 * service has gone, and then they do nothing. A notification planned through the general interface
 * is cast to the wrapper type and handed to the typed overload, which decides by the status of its
 * id.
 */
#include "services/AndroidNotificationPlatform.h"

#include "engine/core/Application.h"

// The weak pointer watches the service's life without prolonging it. The callback captures this,
// so it has to be removed before the object goes, which the destructor does through Dispose.
AndroidNotificationPlatform::AndroidNotificationPlatform(LocalNotifications& service)
    : service_(&service), life_(service.life()) {
  receivedHandle_ = service.AddNotificationReceived([this](const LocalNotifications::Entry&) {
    // The player is in the game: a reminder to come back has nothing to say.
    // A game left in the background (its window unfocused) lets it stand.
    if (engine::Application::windowFocused()) DismissAllNotifications();
  });
}

AndroidNotificationPlatform::~AndroidNotificationPlatform() { Dispose(); }

LocalNotifications* AndroidNotificationPlatform::service() { return life_.expired() ? nullptr : service_; }

// May run twice, by hand and again from the destructor: the cleared handle and pointer turn the
// second run into nothing.
void AndroidNotificationPlatform::Dispose() {
  if (service() && receivedHandle_) service_->RemoveNotificationReceived(receivedHandle_);
  receivedHandle_ = 0;
  service_ = nullptr;
}

// Sets no channel, unlike CreateTypedNotification. Neither sets an id, and one is needed before
// planning.
std::unique_ptr<INotification> AndroidNotificationPlatform::CreateNotification() {
  return std::make_unique<CustomAndroidNotification>();
}

std::unique_ptr<CustomAndroidNotification> AndroidNotificationPlatform::CreateTypedNotification() {
  auto n = std::make_unique<CustomAndroidNotification>();
  n->set_Channel(DefaultChannelId);
  return n;
}

void AndroidNotificationPlatform::ScheduleNotification(INotification& notification) {
  if (auto* custom = dynamic_cast<CustomAndroidNotification*>(&notification)) ScheduleNotification(*custom);
}

void AndroidNotificationPlatform::ScheduleNotification(CustomAndroidNotification& n) {
  LocalNotifications* s = service();
  // Without an id nothing is planned and the scheduled flag stays as it was.
  if (!s || !n.Id()) return;
  int id = *n.Id();
  switch (s->CheckScheduledNotificationStatus(id)) {
    case LocalNotifications::Status::Delivered:
      s->CancelScheduledNotification(id);
      // Leaves before the flag is set, so this call plans nothing new for a delivered id.
      return;
    case LocalNotifications::Status::Scheduled:
      UpdateNotification(id, n);
      break;
    default:
      s->SendNotificationWithExplicitID(n.record(), n.Channel(), id);
      break;
  }
  n.set_Scheduled(true);
}

void AndroidNotificationPlatform::UpdateNotification(int id, CustomAndroidNotification& n) {
  if (LocalNotifications* s = service()) s->UpdateScheduledNotification(id, n.record(), n.Channel());
}

void AndroidNotificationPlatform::CancelNotification(int id) {
  if (LocalNotifications* s = service()) s->CancelScheduledNotification(id);
}

void AndroidNotificationPlatform::CancelAllNotifications() {
  if (LocalNotifications* s = service()) s->CancelAllScheduledNotifications();
}

void AndroidNotificationPlatform::DismissNotification(int id) {
  if (LocalNotifications* s = service()) s->CancelDisplayedNotification(id);
}

void AndroidNotificationPlatform::DismissAllNotifications() {
  if (LocalNotifications* s = service()) s->CancelAllDisplayedNotifications();
}

void AndroidNotificationPlatform::RemoveAllNotifications() {
  CancelAllNotifications();
  DismissAllNotifications();
}
