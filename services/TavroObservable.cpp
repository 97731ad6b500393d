/*
 * Answers from current state: the login flag decides the one-time success signal, and the stored
 * profile's ids decide the account links.
 */
#include "services/TavroObservable.h"

#include "services/Context.h"

Observable<Unit> TavroObservable::LoginAndDataSuccessSubject() {
  if (LoginSuccess.Value()) return Observable<Unit>::Return(Unit{});
  // First ends the stream after one true, so logging out and in again gives no second signal.
  return LoginSuccess.Changes().Where([](const bool& v) { return v; }).Select([](const bool&) { return Unit{}; }).First();
}

bool TavroServices::IsFBLinked() { return !Context::CurrentUserPlayfabProfile()->FacebookId.empty(); }
bool TavroServices::IsGoogleLinked() { return !Context::CurrentUserPlayfabProfile()->GoogleId.empty(); }
bool TavroServices::IsGameCenterLinked() { return !Context::CurrentUserPlayfabProfile()->GameCenterId.empty(); }
bool TavroServices::IsAppleLinked() { return !Context::CurrentUserPlayfabProfile()->AppleId.empty(); }
bool TavroServices::IsVerified() { return IsFBLinked() || IsGoogleLinked() || IsGameCenterLinked() || IsAppleLinked(); }
