// The advertising-consent flow, run once per start before the ad wrapper
// starts. It decides whether the consent form service needs the form shown,
// shows the game's own Accept/Decline box when it does, stores the player's
// choice in the profile's consent value and tells its caller when the game
// may go on (true) or that the service failed (false). Every wait has a time
// limit, so the game never hangs on the service; a time-out lets the game go
// on with the consent not given.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "services/RemoteKeys.h"
#include "services/platform/LocalConsent.h"

class TavroUMP {
 public:
  static constexpr const char* IS_CHOOSE_CMP = "is_choose_cmp";
  static constexpr const char* ON_OFF_CMP = RemoteKeys::ON_OFF_CMP.name;
  static constexpr const char* BOX_TEMPLATE = "UI/Popups/ConfirmBox";

  // The player has closed the consent form without error once (kept across runs).
  static bool IsChooseCMP();
  static void set_IsChooseCMP(bool value);

  // The component the waits run on (the application root); set before the first call.
  static inline engine::Ref<engine::Component> routineHost;

  static void ShowConsentForm(std::function<void(bool)> onConsentValidated);
  // The consent service asks for a privacy-options entry.
  static bool RequirePrivacyOptionsForm();
  // The form to choose again; nothing opens it yet (the settings screen will).
  static void ShowPrivacyOptionsForm(std::function<void(const std::string&)> actionError);

  // The game's box for a form: Accept stores consent, Decline stores none.
  static void PresentForm(LocalConsent::FormKind kind, std::function<void(bool accepted)> chosen);
  // The box on screen, if any.
  static engine::GameObject* OpenBox() { return box_.get(); }
  // Forgets the stored callback and the waits (a new run).
  static void Reset();

 private:
  static void RequestConsentInfo();
  static void StartFormLimit();
  // Answers the stored callback once and ends every wait.
  static void Validate(bool ok);
  static void StopRoutines();
  static engine::Routine LoadConfigRoutine();
  static engine::Routine TimeOutRoutine(double seconds);
  static engine::Routine FormLimitRoutine(double seconds);
  static LocalConsent& Service();

  static inline std::function<void(bool)> _onConsentValidated;
  static inline engine::Coroutine loadConfigCrountine, timeOutCrountine, formLimitCrountine;
  static inline engine::Ref<engine::GameObject> box_;
};
