// The publisher layer's account state and a few platform services: the
// backend profile, the player's country (stored, or from the country lookup),
// pictures downloaded through a file cache in the data folder, the platform
// SDK level, the level cap and quitting. All static, main thread only.
//
// The country lookup and the built-in avatars are set in services.json:
//   "country": {"code": "VN"}                      the lookup's answer, or
//   "country": {"lookupUrl": "http://127.0.0.1:8080/ip.json"}   a local JSON address;
//   "pictures": {"avatarMarker": "builtin"}        addresses holding "builtin/avatar"
// Without them the lookup asks nothing; a lookup address off this machine is refused.
#pragma once
#include <memory>
#include <string>

#include "core/Observable.h"
#include "core/OneShotSubject.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/Routine.h"
#include "services/CountryCode.h"
#include "services/IpLocation.h"
#include "services/ProfileModel.h"

class Context {
 public:
  using Picture = std::shared_ptr<engine::Sprite>;

  static constexpr const char* COUNTRY_CODE = "country_code";
  static constexpr int LEVEL_CAP = 701;
  // The resource folder of the built-in avatars, and the default avatar.
  static constexpr const char* AVATAR_FOLDER = "UI/Avatars/";
  static constexpr const char* DEFAULT_AVATAR = "UI/Sprites/Avatar";

  static inline std::shared_ptr<ProfileModel> profile;
  static inline ::CountryCode countryCode = ::CountryCode::NONE;

  static int MAX_LEVEL();
  // The stored profile, or a new empty one (not stored) when there is none.
  static std::shared_ptr<ProfileModel> CurrentUserPlayfabProfile();
  static void set_CurrentUserPlayfabProfile(std::shared_ptr<ProfileModel> value) { profile = std::move(value); }
  static void ExitGame();
  // The platform SDK level; the desktop has no such level and answers 0.
  static int GetSDKLevel() { return 0; }

  static std::string Country_Code();
  static void set_Country_Code(const std::string& code);
  // The player's country: the stored code, once it names a member.
  static ::CountryCode CountryCode();
  // Starts the country lookup (see above).
  static void InitOnConnectInterner();
  // Reads a lookup reply; false (and a log line "Ex ...") when it is no
  // reply or its code names no country, and then nothing changes.
  static bool ReadIpLocation(const std::string& json);

  // The cache file of an address: the data folder and the hex MD5 of the whole address.
  static std::string CacheFilePath(const std::string& url);
  // "file://" + the cache file when a fresh one exists (a stale one, or any
  // with `forceDownload`, is deleted first), else the address itself.
  static std::string getCachedWWW(const std::string& url, std::string& fileUrl, bool forceDownload);
  // At most one picture: the default avatar for an empty address, a built-in
  // avatar for a marked one, else the cached or downloaded picture (kept in
  // the cache once it decodes). Errors end the stream without a value.
  static Observable<Picture> DownloadOrCache(const std::string& url, bool isLoadAvatar);
  // The downloaded picture, without the cache.
  static Observable<Picture> Download(const std::string& url);

  // Whether a lookup address stays on this machine.
  static bool IsLocalAddress(const std::string& url);
  // A built-in resource name: 1 to 64 of [A-Za-z0-9_-].
  static bool IsResourceName(const std::string& name);
  static void Reset();

 private:
  static Picture ResourcePicture(const std::string& path);
  static Picture Decode(const std::string& bytes, const std::string& name);
  // `gifAvatar`: a downloaded gif answers with the default avatar instead.
  static void Fetch(const std::string& address, const std::string& cacheFile, bool gifAvatar,
                    OneShotSubject<Picture> out);
  static engine::Routine FetchRoutine(std::string address, std::string cacheFile, bool gifAvatar,
                                      OneShotSubject<Picture> out);
  static engine::Routine LookupRoutine(std::string address);
};
