// The backend client's announcements: logins, configuration reloads,
// disconnections, server data and the login flag. No client feeds them in
// this build; they are the seams a client would use. Each stream delivers
// on the thread that feeds it.
#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "core/Observable.h"
#include "core/ReactiveProperty.h"
#include "core/ReplaySubject.h"
#include "core/Subject.h"
#include "services/MessageResponse.h"
#include "services/ProfileModel.h"

class TavroObservable {
 public:
  // One profile per login.
  static inline Subject<ProfileModel> TavroLoginObservable;
  // A new subscriber hears every past reload.
  static inline ReplaySubject<Unit> TavroConfigReload;
  static inline Subject<Unit> Disconnect;
  static inline Subject<std::vector<nlohmann::json>> ServerData;
  static inline BoolReactiveProperty LoginSuccess{false};
  static inline Subject<::OnUserLogin> OnUserLogin;

  // No login stream exists without a client: the null stream.
  static Observable<ProfileModel> LoginSubject() { return Observable<ProfileModel>(); }
  // One signal once login and data loading have succeeded: at once when they
  // already have, else at the first change of LoginSuccess to true.
  static Observable<Unit> LoginAndDataSuccessSubject();
};

// Which sign-in accounts the backend profile links.
class TavroServices {
 public:
  static bool IsFBLinked();
  static bool IsGoogleLinked();
  static bool IsGameCenterLinked();
  static bool IsAppleLinked();
  // Any of the four.
  static bool IsVerified();
  // No client runs the login in this build: the null stream.
  static Observable<ProfileModel> LoginSequence(bool showLoading) {
    (void)showLoading;
    return Observable<ProfileModel>();
  }
};
