// The local stand-in of the advertising-consent form service. Its answer for
// this device's region comes from services.json's "consent" section:
// "not_required" (no form), "required" (the form must be shown until the
// player has chosen) or "error" (every request fails). Answers come on the
// main thread after "answerDelay" seconds. The form itself is drawn by the
// game: it hands in a presenter that shows its own box and reports the
// player's choice. Requests, forms and choices are lines of
// "service-log/consent.jsonl".
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/platform/ServiceClock.h"
#include "services/platform/ServiceLog.h"
#include "services/platform/ServiceSettings.h"

class LocalConsent {
 public:
  enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
  enum class PrivacyOptionsRequirement { Unknown = 0, NotRequired = 1, Required = 2 };
  enum class FormKind { Consent, PrivacyOptions };
  // No value: success; otherwise the error's text.
  using Done = std::function<void(std::optional<std::string> error)>;
  // Shows the game's box of that kind; `chosen` hears true for accept, false for decline.
  using Presenter = std::function<void(FormKind kind, std::function<void(bool accepted)> chosen)>;

  LocalConsent(const std::string& dataDir, ConsentSettings settings, ServiceClock& clock);

  // Refreshes the consent information; the users-under-age tag goes into the log.
  void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, Done done);
  void LoadConsentForm(Done done);
  // Shows the loaded consent form; done hears once the player has chosen.
  void ShowConsentForm(Done done);
  void ShowPrivacyOptionsForm(Done done);

  ConsentStatus consentStatus() const { return status_; }
  PrivacyOptionsRequirement privacyOptionsRequirement() const { return privacy_; }
  // The player's last choice in a form of this run, if any.
  std::optional<bool> lastChoice() const { return lastChoice_; }
  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  const ConsentSettings& settings() const { return settings_; }
  const std::string& logPath() const { return log_.path(); }

  static const char* StatusName(ConsentStatus status);

 private:
  void Answer(Done done, std::optional<std::string> error);
  void Show(FormKind kind, Done done);

  ConsentSettings settings_;
  ServiceClock& clock_;
  ServiceLog log_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  PrivacyOptionsRequirement privacy_ = PrivacyOptionsRequirement::Unknown;
  bool formLoaded_ = false;
  std::optional<bool> lastChoice_;
  Presenter presenter_;
  // A box can outlive the services; its late answer then goes nowhere.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
