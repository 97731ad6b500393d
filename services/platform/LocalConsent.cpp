/*
 * Keeps the consent state for one run and moves it on through request, load, show and choice. A
 * request sets the status and whether privacy options are required; the consent form then needs a
 * load, while the privacy form needs only that requirement. Both end in Show(), where the
 * presenter's answer marks consent as obtained.
 */
#include "services/platform/LocalConsent.h"

LocalConsent::LocalConsent(const std::string& dataDir, ConsentSettings settings, ServiceClock& clock)
    : settings_(settings), clock_(clock), log_(dataDir, "consent", clock) {}

const char* LocalConsent::StatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
    default: return "Unknown";
  }
}

void LocalConsent::Answer(Done done, std::optional<std::string> error) {
  if (!done) return;
  // With no delay the callback runs inside the call itself, so callers must be ready for an answer
  // before their request returns.
  if (settings_.answerDelay <= 0) {
    done(std::move(error));
    return;
  }
  clock_.After(settings_.answerDelay, [done = std::move(done), error = std::move(error)] { done(error); });
}

void LocalConsent::RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, Done done) {
  ServiceLog::Record fields = {{"underAgeOfConsent", tagForUnderAgeOfConsent}};
  // A failed request leaves the status and the privacy requirement as they were.
  if (settings_.region == ConsentRegion::Error) {
    fields["error"] = "the consent information could not be updated (services.json asks for it)";
    log_.Write("request", fields);
    Answer(std::move(done), fields["error"].get<std::string>());
    return;
  }
  bool required = settings_.region == ConsentRegion::Required;
  // A choice made in this run stands; a new run asks again, as the service keeps no record here.
  if (required && status_ != ConsentStatus::Obtained) status_ = ConsentStatus::Required;
  if (!required) status_ = ConsentStatus::NotRequired;
  privacy_ = required ? PrivacyOptionsRequirement::Required : PrivacyOptionsRequirement::NotRequired;
  // Taken after the update, so the log shows the resulting status: "Obtained" stays "Obtained" on
  // a repeated request in a region that requires consent.
  fields["status"] = StatusName(status_);
  log_.Write("request", fields);
  Answer(std::move(done), std::nullopt);
}

void LocalConsent::LoadConsentForm(Done done) {
  std::optional<std::string> error;
  if (status_ == ConsentStatus::Unknown) error = "no consent information has been requested";
  // Set at once, though the answer may come later. Any status but Unknown will do, so a form loads
  // even where none is required.
  formLoaded_ = !error;
  log_.Write("load", error ? ServiceLog::Record{{"error", *error}} : ServiceLog::Record::object());
  Answer(std::move(done), error);
}

void LocalConsent::ShowConsentForm(Done done) {
  if (!formLoaded_) {
    log_.Write("show", {{"form", "consent"}, {"error", "the form has not been loaded"}});
    // Refusals to show are answered at once, without the delay that requests and loads have.
    if (done) done(std::string("the form has not been loaded"));
    return;
  }
  // Cleared before the presenter is tried, so showing again needs a new load even if there was no
  // presenter.
  formLoaded_ = false;  // a loaded form shows once
  Show(FormKind::Consent, std::move(done));
}

void LocalConsent::ShowPrivacyOptionsForm(Done done) {
  if (privacy_ != PrivacyOptionsRequirement::Required) {
    log_.Write("show", {{"form", "privacyOptions"}, {"error", "no privacy options are required"}});
    if (done) done(std::string("no privacy options are required"));
    return;
  }
  Show(FormKind::PrivacyOptions, std::move(done));
}

void LocalConsent::Show(FormKind kind, Done done) {
  const char* name = kind == FormKind::Consent ? "consent" : "privacyOptions";
  if (!presenter_) {
    log_.Write("show", {{"form", name}, {"error", "the game has no form to show"}});
    if (done) done(std::string("the game has no form to show"));
    return;
  }
  log_.Write("show", {{"form", name}});
  std::weak_ptr<bool> alive = alive_;
  presenter_(kind, [this, alive, name, done = std::move(done)](bool accepted) {
    // Checked before any member is touched, because the captured this is dangling once the object
    // is gone.
    if (alive.expired()) return;
    lastChoice_ = accepted;
    // Declining counts as obtained too: the status says that a choice was made, and lastChoice_
    // says which. Both are set before done runs, so it can read them.
    status_ = ConsentStatus::Obtained;
    log_.Write("choice", {{"form", name}, {"accepted", accepted}});
    if (done) done(std::nullopt);
  });
}
