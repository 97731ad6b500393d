/*
 * Gets the player's advertising consent settled before the game goes on, and tells the waiting
 * caller through one stored callback. ShowConsentForm either asks the consent service directly or
 * first waits for the remote configuration; the service then calls PresentForm when a form has to
 * be shown. Each path ends in Validate, which stops the waits and hands the answer over once. An
 * answer of true means the game may go on, not that consent was given: timeouts and a missing
 * network give true as well. The choice itself is stored through UseProfile.
 */
#include "services/TavroUMP.h"

#include "core/SceneObjectTool.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "services/GameServices.h"
#include "services/RemoteConfigController.h"
#include "services/TavroPlayerPrefs.h"
#include "services/UseProfile.h"
#include "services/platform/PlatformServices.h"
#include "ui/ConfirmBox.h"

using engine::Debug;

namespace {
// The variable exists so that the hook is registered during static initialisation; the comma
// operator supplies its value.
const bool resetInstalled = (engine::AddShutdownHook(&TavroUMP::Reset), true);
}  // namespace

bool TavroUMP::IsChooseCMP() { return TavroPlayerPrefs::GetInt(IS_CHOOSE_CMP, 0) == 1; }

void TavroUMP::set_IsChooseCMP(bool value) {
  TavroPlayerPrefs::SetInt(IS_CHOOSE_CMP, value ? 1 : 0);
  TavroPlayerPrefs::Save();
}

LocalConsent& TavroUMP::Service() { return PlatformServices::Get().consent(); }

// A caller still waiting is dropped without an answer.
void TavroUMP::Reset() {
  StopRoutines();
  _onConsentValidated = nullptr;
  if (box_) engine::Destroy(box_.get());
  box_ = nullptr;
}

void TavroUMP::StopRoutines() {
  engine::Component* host = routineHost.get();
  for (engine::Coroutine* c : {&loadConfigCrountine, &timeOutCrountine, &formLimitCrountine}) {
    // Handles are cleared even when the host is gone, so a stale one is never passed to a later
    // host.
    if (host && c->valid()) host->StopCoroutine(*c);
    *c = {};
  }
}

void TavroUMP::Validate(bool ok) {
  StopRoutines();
  // The callback is taken out before it runs, so it may start a new ShowConsentForm without its
  // new callback being wiped. A second answer, such as a form closed after the time limit, finds
  // nothing to call.
  auto callback = std::move(_onConsentValidated);
  _onConsentValidated = nullptr;
  if (callback) callback(ok);
}

void TavroUMP::ShowConsentForm(std::function<void(bool)> onConsentValidated) {
  // The replaced caller is not left waiting: it may go on, and later answers go to the new one.
  if (auto replaced = std::move(_onConsentValidated)) {
    _onConsentValidated = nullptr;
    replaced(true);
  }
  // Waits begun for the replaced caller would otherwise answer the new one too early.
  StopRoutines();
  _onConsentValidated = std::move(onConsentValidated);
  Service().SetPresenter(&TavroUMP::PresentForm);
  engine::Component* host = routineHost.get();
  if (!host) {
    Debug::LogWarning("TavroUMP: nothing to wait on; the game goes on without consent");
    Validate(true);
    return;
  }
  // A player who has already been through the form skips the wait for the configuration, but the
  // service still decides whether a form is required again.
  if (IsChooseCMP()) {
    RequestConsentInfo();
    StartFormLimit();
    return;
  }
  if (GameServices::Instance()->IntenetAvaiable()) {
    loadConfigCrountine = host->StartCoroutine(LoadConfigRoutine());
    // The two routines race: a finished fetch stops this timer, and the timer stops the fetch wait
    // through Validate.
    timeOutCrountine = host->StartCoroutine(TimeOutRoutine(Service().settings().fetchWait));
    return;
  }
  Validate(true);
}

engine::Routine TavroUMP::LoadConfigRoutine() {
  co_await engine::Until([] { return RemoteConfigController::isFetchDone.load(); });
  // Each routine clears its own handle before going on, because Validate stops every handle that
  // is still valid and would otherwise stop the routine that is running it.
  loadConfigCrountine = {};
  // From here the form limit takes over; the fetch timer left running could answer while the form
  // is still being prepared.
  if (timeOutCrountine.valid() && routineHost) routineHost->StopCoroutine(timeOutCrountine);
  timeOutCrountine = {};
  if (RemoteConfigController::Get(RemoteKeys::ON_OFF_CMP)) {
    RequestConsentInfo();
    StartFormLimit();
  } else {
    Validate(true);
  }
}

engine::Routine TavroUMP::TimeOutRoutine(double seconds) {
  co_await engine::Seconds(seconds);
  timeOutCrountine = {};
  Validate(true);
}

void TavroUMP::StartFormLimit() {
  // Answers can already have come (a service without delay).
  if (!_onConsentValidated || !routineHost) return;
  formLimitCrountine = routineHost->StartCoroutine(FormLimitRoutine(Service().settings().formWait));
}

engine::Routine TavroUMP::FormLimitRoutine(double seconds) {
  co_await engine::RealSeconds(seconds);
  formLimitCrountine = {};
  Debug::LogWarning("TavroUMP: the consent service gave no answer in time; the game goes on without consent");
  Validate(true);
}

// Three steps run one after another, each started from the callback of the one before: update the
// consent information, load the form, show it. An error at any step answers false, and a status
// other than Required answers true without a form.
void TavroUMP::RequestConsentInfo() {
  LocalConsent& service = Service();
  service.RequestConsentInfoUpdate(false, [](std::optional<std::string> error) {
    if (error) {
      Debug::LogError("PelkoUMP > OnConsentInfoUpdated === Error: " + *error);
      Validate(false);
      return;
    }
    LocalConsent& s = Service();
    if (s.consentStatus() != LocalConsent::ConsentStatus::Required) {
      Debug::Log(std::string("PelkoUMP > OnConsentInfoUpdated === ConsentStatus: ") +
                 LocalConsent::StatusName(s.consentStatus()));
      Validate(true);
      return;
    }
    s.LoadConsentForm([](std::optional<std::string> loadError) {
      if (loadError) {
        Debug::LogError("PelkoUMP > OnConsentInfoUpdated === ConsentForm load error: " + *loadError);
        Validate(false);
        return;
      }
      Service().ShowConsentForm([](std::optional<std::string> showError) {
        if (showError) {
          Debug::LogError("PelkoUMP > OnConsentInfoUpdated === ConsentForm load error: " + *showError);
          Validate(false);
          return;
        }
        // Read before Validate, which empties the callback. When the time limit has already
        // answered, this is false and the choice is not marked as made, so the next start goes
        // through the configuration check again.
        bool waiting = static_cast<bool>(_onConsentValidated);
        Validate(true);
        if (waiting) set_IsChooseCMP(true);
      });
    });
  });
}

bool TavroUMP::RequirePrivacyOptionsForm() {
  return Service().privacyOptionsRequirement() == LocalConsent::PrivacyOptionsRequirement::Required;
}

// Separate from the start-up wait: it never touches the stored callback, and the caller hears
// about errors only. The presenter is set here too, since this may run without ShowConsentForm
// before it.
void TavroUMP::ShowPrivacyOptionsForm(std::function<void(const std::string&)> actionError) {
  Service().SetPresenter(&TavroUMP::PresentForm);
  Service().ShowPrivacyOptionsForm([actionError = std::move(actionError)](std::optional<std::string> error) {
    if (!error) return;
    Debug::LogError("PelkoUMP > ShowPrivacyOptionsForm === Error: " + *error);
    if (actionError) actionError(*error);
  });
}

void TavroUMP::PresentForm(LocalConsent::FormKind kind, std::function<void(bool accepted)> chosen) {
  // At most one box is up at a time; a new request replaces the old one.
  if (box_) engine::Destroy(box_.get());
  box_ = nullptr;
  engine::GameObject* go = SceneObjectTool::InstantiateResources(BOX_TEMPLATE);
  ConfirmBox* box = go ? go->GetComponent<ConfirmBox>() : nullptr;
  if (!box) {
    // No box to ask with: the choice is "not given", never assumed.
    Debug::LogError(std::string("TavroUMP: the template \"") + BOX_TEMPLATE + "\" holds no box; consent not given");
    if (go) engine::Destroy(go);
    UseProfile::set_GDPRContentValue(false);
    if (chosen) chosen(false);
    return;
  }
  // The box outlives the start-up scene: the player answers when ready.
  SceneObjectTool::DontDestroyOnLoad(go);
  // Drawn over the screen itself, not through the start-up scene's camera, which goes with its scene.
  // Modal: no screen shown after it (the loading screen, the age prompt) may cover it.
  if (auto* canvas = go->GetComponent<engine::Canvas>()) {
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->modal = true;
  }
  go->set_name("ConsentBox");
  // Kept so that Reset or the next form can remove the box, which no scene change will do.
  box_ = go;
  go->SetActive(true);
  // Both buttons share this handler. The choice is stored and saved, and the box forgotten, before
  // the service is told, because its reply can lead straight on to the waiting caller.
  auto answer = [chosen](bool accepted) {
    UseProfile::set_GDPRContentValue(accepted);
    TavroPlayerPrefs::Save();
    if (box_) engine::Destroy(box_.get());
    box_ = nullptr;
    if (chosen) chosen(accepted);
  };
  // The kind changes the wording alone; both forms store their answer in the same consent value.
  bool consent = kind == LocalConsent::FormKind::Consent;
  box->AddMessageYesNo(consent ? "ADVERTISING CONSENT" : "PRIVACY OPTIONS",
                       consent ? "Quindle is free and shows adverts.\nMay our advertising partners use data\n"
                                 "about this device to choose the adverts you see?"
                               : "Choose again whether our advertising partners\nmay use data about this device\n"
                                 "to choose the adverts you see.",
                       [answer] { answer(true); }, [answer] { answer(false); }, "Accept", "Decline");
  // An explicit choice only: no way to close the box without one.
  if (box->closeBtn) box->closeBtn->gameObject()->SetActive(false);
}
