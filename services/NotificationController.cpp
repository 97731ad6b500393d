/*
 * Turns the current segment's come-back settings and the authored notification table into planned
 * notifications. Initialize builds the platform adapter and sets the flag behind Ready(); until
 * both are there, the forwarding methods do nothing. Focus loss and quit both end in Replan, which
 * clears the platform and then lets ScheduleAllNotifications refill PendingNotifications and hand
 * each object over. The segment's seconds are read again at each planning, so a changed segment
 * counts from the next one.
 */
#include "services/NotificationController.h"

#include "app/GameController.h"
#include "core/Localization.h"
#include "engine/core/Debug.h"
#include "services/SegmentController.h"
#include "services/UseProfile.h"
#include "services/platform/PlatformServices.h"

REGISTER_COMPONENT(NotificationController);

namespace {
// The search resumes behind the inserted text, so a variant that itself held "{0}" could not loop
// forever. "Race {0} of {0}" with "2" gives "Race 2 of 2".
std::string WithVariant(std::string text, const std::string& variant) {
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + variant.size()))
    text.replace(at, 3, variant);
  return text;
}
}  // namespace

bool NotificationController::IsActive() { return UseProfile::OnNotification(); }
void NotificationController::set_IsActive(bool value) { UseProfile::set_OnNotification(value); }

// A SegmentController on the same object wins over the root's. The result is null when neither
// exists, so callers check it.
SegmentController* NotificationController::Segments() {
  if (auto* own = GetComponent<SegmentController>()) return own;
  GameController* root = GameController::Instance();
  return root ? root->segmentController.get() : nullptr;
}

void NotificationController::Initialize() {
  SegmentController* segments = Segments();
  if (!segments || !segments->GetCurrentSegment().notificationData.config.isActive) return;
  if (notificationSettings)
    notificationSettings->Initialize();
  else
    engine::Debug::LogWarning("NotificationController: no notification settings are attached; nothing is planned");
  // Platform and _initialized must both be set before the removal and planning below, which
  // otherwise return without doing anything.
  PendingNotifications.clear();
  Platform = std::make_unique<AndroidNotificationPlatform>(PlatformServices::Get().notifications());
  Platform->DefaultChannelId = DEFAULT_CHANNEL_ID;
  _initialized = true;
  Platform->RequestNotificationPermission();
  // With the switch off, what an earlier run planned stays here until the next Replan removes it.
  if (IsActive()) {
    RemoveAllNotifications();
    ScheduleAllNotifications();
  }
}

std::unique_ptr<INotification> NotificationController::CreateNotification() {
  return Ready() ? Platform->CreateNotification() : nullptr;
}

void NotificationController::ScheduleNotification(INotification& notification) {
  if (Ready()) Platform->ScheduleNotification(notification);
}

void NotificationController::CancelScheduledNotification(int id) {
  if (Ready()) Platform->CancelNotification(id);
}

void NotificationController::DismissDisplayedNotification(int id) {
  if (Ready()) Platform->DismissNotification(id);
}

void NotificationController::RemoveAllNotifications() {
  if (Ready()) Platform->RemoveAllNotifications();
}

void NotificationController::CancelAllScheduledNotifications() {
  if (!Ready()) return;
  Platform->CancelAllNotifications();
  PendingNotifications.clear();
}

void NotificationController::DismissAllDisplayedNotifications() {
  if (!Ready()) return;
  Platform->DismissAllNotifications();
  PendingNotifications.clear();
}

// Collects first and hands over afterwards, because the size of PendingNotifications supplies the
// ids. Entries other than ComebackGame are passed over.
void NotificationController::ScheduleAllNotifications() {
  if (!_initialized) return;
  PendingNotifications.clear();
  if (notificationSettings)
    for (const NotificationData& entry : notificationSettings->Notifications())
      if (entry.id == NotificationID::ComebackGame) ScheduleComebackNotification(entry);
  for (auto& n : PendingNotifications) ScheduleNotification(*n);
}

// With 86400 seconds at 10:00:40, the reminder fires at 10:00:40 the next day and, if the entry
// repeats, each day after. Without a segment controller the seconds count as 0 and nothing is
// planned.
void NotificationController::ScheduleComebackNotification(const NotificationData& entry) {
  SegmentController* segments = Segments();
  int seconds = segments ? segments->GetCurrentSegment().notificationData.config.comeBackSeconds : 0;
  // A reminder due now or in the past would greet the player on the way out.
  if (seconds <= 0) return;
  engine::DateTime fireTime = engine::DateTime::Now().AddSeconds(seconds);
  engine::TimeSpan interval = engine::TimeSpan::FromSeconds(seconds);
  // The remainder is 0, 1 or 2, so a draw of 7 gives variant 2.
  int variant = 1 + static_cast<int>(PlatformServices::Get().random().Next() % 3);
  auto n = CreatePendingNotification(entry, std::to_string(variant), fireTime,
                                     entry.isRepeat ? std::optional<engine::TimeSpan>(interval) : std::nullopt);
  if (!n) return;
  // Replaces the id taken from the entry: the first gets 1, the second 2, so several come-back
  // entries do not overwrite each other on the platform.
  n->set_Id(static_cast<int>(PendingNotifications.size()) + 1);
  PendingNotifications.push_back(std::move(n));
}

// Returns null when the controller is not ready. The variant goes in twice for localised entries,
// first into the key and then into the translation found. An empty interval means the notification
// fires once.
std::unique_ptr<INotification> NotificationController::CreatePendingNotification(
    const NotificationData& entry, const std::string& variant, engine::DateTime fireTime,
    std::optional<engine::TimeSpan> interval) {
  std::unique_ptr<INotification> n = CreateNotification();
  if (!n) return nullptr;
  n->set_Id(static_cast<int>(entry.id));
  // Localised entries hold keys of the translation table; the variant picks one of the keys.
  bool localize = notificationSettings && notificationSettings->isLocalize;
  std::string title = WithVariant(entry.title, variant), text = WithVariant(entry.text, variant);
  n->set_Title(localize ? WithVariant(Localization::Get(title), variant) : title);
  n->set_Text(localize ? WithVariant(Localization::Get(text), variant) : text);
  n->set_Channel(NotificationChannelName(entry.notificationChannel));
  n->set_SmallIcon(entry.smallIcon);
  n->set_LargeIcon(entry.largeIcon);
  n->set_ShouldAutoCancel(entry.shouldAutoCancel);
  n->set_RepeatInterval(interval);
  n->set_FireTime(fireTime);
  return n;
}

// Removal comes before the switch is checked, so switching off also clears what was planned while
// it was on.
void NotificationController::Replan() {
  if (!Ready()) return;
  RemoveAllNotifications();
  if (IsActive()) ScheduleAllNotifications();
}

// Gaining the focus changes nothing here; the plan made on leaving stands until the next loss or
// quit.
void NotificationController::OnApplicationFocus(bool focused) {
  if (!focused) Replan();
}

void NotificationController::OnApplicationQuit() { Replan(); }

// Platform is null when Initialize never got past the segment check.
void NotificationController::OnDestroy() {
  if (Platform) Platform->Dispose();
}
