// Plans the come-back reminder: whenever the game loses the focus or quits,
// every planned and displayed notification goes and, while the player's
// switch (UseProfile::OnNotification) is on, one reminder is planned to fire
// the segment's come-back seconds later, repeating at that interval when the
// entry asks. Nothing happens until Initialize has run with notifications on
// in the current segment.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "services/AndroidNotificationPlatform.h"
#include "services/NotificationSettings.h"

class SegmentController;

class NotificationController : public engine::Component {
 public:
  static constexpr const char* DEFAULT_CHANNEL_ID = "DefaultChannel";

  engine::Ref<NotificationSettings> notificationSettings;
  template <class F>
  static void Declare(F& f) {
    f.field("notificationSettings", &NotificationController::notificationSettings);
  }

  std::unique_ptr<AndroidNotificationPlatform> Platform;
  std::vector<std::unique_ptr<INotification>> PendingNotifications;

  // The player's switch (UseProfile::OnNotification).
  static bool IsActive();
  static void set_IsActive(bool value);

  // Once the segment settings are loaded; stays uninitialized when the segment turns notifications off.
  void Initialize();
  bool initialized() const { return _initialized; }

  std::unique_ptr<INotification> CreateNotification();
  void ScheduleNotification(INotification& notification);
  void CancelScheduledNotification(int id);
  void DismissDisplayedNotification(int id);
  void RemoveAllNotifications();
  void CancelAllScheduledNotifications();
  void DismissAllDisplayedNotifications();
  void LogInit() {}

  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  bool Ready() const { return _initialized && Platform; }
  // Removes everything, then plans anew when the player's switch is on.
  void Replan();
  void ScheduleAllNotifications();
  void ScheduleComebackNotification(const NotificationData& entry);
  std::unique_ptr<INotification> CreatePendingNotification(const NotificationData& entry, const std::string& variant,
                                                           engine::DateTime fireTime,
                                                           std::optional<engine::TimeSpan> interval);
  SegmentController* Segments();

  bool _initialized = false;
};
