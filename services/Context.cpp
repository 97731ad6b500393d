/*
 * Resolves the player's country and fetches pictures. The country lives twice, as a stored
 * preference and as an enum in memory; a lookup reply writes both, and CountryCode fills the
 * second from the first. DownloadOrCache picks a built-in resource, a cache file or the network,
 * and Fetch reads files at once but leaves network transfers to a coroutine. Each picture stream
 * delivers through a OneShotSubject: one value, or completion alone on failure.
 */
#include "services/Context.h"

#include <chrono>
#include <filesystem>
#include <regex>

#include "core/RunOnGameThread.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/File.h"
#include "engine/io/Md5.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"
#include "engine/io/PlayerPrefs.h"
#include "services/RemoteConfigController.h"
#include "services/platform/PlatformServices.h"

namespace {

// The result points into the settings document itself, so it must not be kept beyond a change of
// the settings; null stands for an absent section and for one that is no object.
const nlohmann::json* SettingsSection(const char* name) {
  const nlohmann::json& doc = PlatformServices::Get().settings().document;
  auto it = doc.find(name);
  return it != doc.end() && it->is_object() ? &*it : nullptr;
}

// A missing section, a missing member and a member that is no text all come back empty, so callers
// need a single test.
std::string SettingText(const char* section, const char* member) {
  const nlohmann::json* s = SettingsSection(section);
  if (!s) return {};
  auto it = s->find(member);
  return it != s->end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int Context::MAX_LEVEL() {
  RemoteConfigController::Get(RemoteKeys::TEST_LEVEL_CAGE_BOOM);
  return LEVEL_CAP;
}

// With no stored profile, each call makes another object, so changes made to that one are lost.
std::shared_ptr<ProfileModel> Context::CurrentUserPlayfabProfile() {
  return profile ? profile : std::make_shared<ProfileModel>();
}

void Context::ExitGame() { engine::Application::Quit(); }

std::string Context::Country_Code() { return engine::PlayerPrefs::GetString(COUNTRY_CODE, ""); }
void Context::set_Country_Code(const std::string& code) { engine::PlayerPrefs::SetString(COUNTRY_CODE, code); }

::CountryCode Context::CountryCode() {
  // Only NONE leads to a read of the preference; once a country is known, a later set_Country_Code
  // goes unnoticed until Reset.
  if (countryCode == ::CountryCode::NONE) {
    std::string stored = Country_Code();
    ::CountryCode parsed;
    if (!stored.empty() && ParseCountryCode(stored, parsed)) countryCode = parsed;
  }
  return countryCode;
}

bool Context::ReadIpLocation(const std::string& json) {
  try {
    // Whatever can throw on a bad reply comes before the two writes below, so preference and
    // memory change together or not at all. A code of "QQ" ends in the catch with both untouched.
    IpLocation location = nlohmann::json::parse(json).get<IpLocation>();
    ::CountryCode parsed;
    if (!ParseCountryCode(location.countryCode, parsed))
      throw std::invalid_argument("no country is named \"" + location.countryCode + "\"");
    set_Country_Code(location.countryCode);
    countryCode = parsed;
    return true;
  } catch (const std::exception& e) {
    engine::Debug::Log(std::string("Ex ") + e.what());
    return false;
  }
}

bool Context::IsLocalAddress(const std::string& url) {
  static const std::regex local(R"(^https?://(127\.0\.0\.1|localhost|\[::1\])(:[0-9]{1,5})?(/.*)?$)",
                                std::regex::icase);
  return std::regex_match(url, local);
}

void Context::InitOnConnectInterner() {
  std::string code = SettingText("country", "code");
  if (!code.empty()) {
    // The configured code is wrapped as a reply so that it passes the same check and storage as a
    // looked-up one; it also takes precedence over lookupUrl.
    ReadIpLocation(nlohmann::json{{"status", "success"}, {"countryCode", code}}.dump());
    return;
  }
  std::string address = SettingText("country", "lookupUrl");
  if (address.empty()) return;
  if (!IsLocalAddress(address)) {
    engine::Debug::LogWarning("Country lookup: " + address + " is not on this machine; nothing is asked");
    return;
  }
  RunOnGameThread::Run(LookupRoutine(address));
}

// The address is taken by value because the coroutine waits across frames, when the caller's
// string is already gone.
engine::Routine Context::LookupRoutine(std::string address) {
  engine::HttpRequest request(address);
  while (request.Poll()) co_await engine::NextFrame();
  if (request.succeeded()) ReadIpLocation(request.body());
}

std::string Context::CacheFilePath(const std::string& url) {
  return engine::Application::persistentDataPath() + "/" + engine::Md5::Hex(url);
}

std::string Context::getCachedWWW(const std::string& url, std::string& fileUrl, bool forceDownload) {
  namespace fs = std::filesystem;
  std::string path = CacheFilePath(url);
  std::error_code ec;
  if (fs::exists(path, ec)) {
    auto written = fs::last_write_time(path, ec);
    // An unreadable write time counts as age 0, so the file is kept unless the download is forced.
    // With a limit of 2880, a file of 2879 minutes stays and one of 5000 is deleted.
    double minutes = ec ? 0
                        : std::chrono::duration<double, std::ratio<60>>(fs::file_time_type::clock::now() - written).count();
    if (forceDownload || minutes > RemoteConfigController::Get(RemoteKeys::DOWNLOAD_CACHED_TIME))
      fs::remove(path, ec);
  }
  fileUrl = path;
  // Asked again after the removal: if the file could not be deleted, it is still the one served.
  return fs::exists(path, ec) ? "file://" + path : url;
}

bool Context::IsResourceName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // The cast matters: isalnum is undefined for the negative values a plain char can hold.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

// A missing resource gives null, which DownloadOrCache still sends as its one value, so
// subscribers have to check the picture.
Context::Picture Context::ResourcePicture(const std::string& path) {
  engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>(path);
  // The resource store keeps its pictures for the run.
  return sprite ? Picture(sprite, [](engine::Sprite*) {}) : nullptr;
}

Context::Picture Context::Decode(const std::string& bytes, const std::string& name) {
  auto texture = std::make_shared<engine::Texture2D>(1, 1);
  // A picture of more pixels than the settings allow is refused before it is decoded.
  uint64_t most = PlatformServices::Get().settings().resourceCache.maxPicturePixels;
  if (bytes.empty() || !texture->LoadImage(std::vector<uint8_t>(bytes.begin(), bytes.end()), most)) return nullptr;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->set_name(name);
  sprite->set_texture(texture);
  // The size is known only after LoadImage, so the rectangle is taken from the texture last.
  sprite->rect = engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return sprite;
}

// Several branches emit before the caller can subscribe, and rely on the subject to keep the
// outcome for a later subscriber.
Observable<Context::Picture> Context::DownloadOrCache(const std::string& url, bool isLoadAvatar) {
  OneShotSubject<Picture> out;
  if (url.empty()) {
    out.OnNext(ResourcePicture(DEFAULT_AVATAR));
    return out.AsObservable();
  }
  std::string marker = SettingText("pictures", "avatarMarker");
  // The empty marker is tested on its own, because otherwise any address containing "/avatar"
  // would count as built-in.
  if (isLoadAvatar && !marker.empty() && url.find(marker + "/avatar") != std::string::npos) {
    std::string last = url.substr(url.find_last_of('/') + 1);
    std::string name = last.substr(0, last.find('.'));
    // Only a plain name picks a resource: nothing in the address reaches another folder.
    if (IsResourceName(name))
      out.OnNext(ResourcePicture(AVATAR_FOLDER + name));
    else
      out.OnCompleted();
    return out.AsObservable();
  }
  std::string cacheFile;
  std::string address = getCachedWWW(url, cacheFile, false);
  // The ending is compared with case and against the whole address, so "x.gif?s=1" is treated as
  // an ordinary picture.
  bool gif = EndsWith(url, ".gif");
  Fetch(address, gif ? std::string() : cacheFile, gif, out);
  return out.AsObservable();
}

Observable<Context::Picture> Context::Download(const std::string& url) {
  OneShotSubject<Picture> out;
  Fetch(url, std::string(), false, out);
  return out.AsObservable();
}

void Context::Fetch(const std::string& address, const std::string& cacheFile, bool gifAvatar,
                    OneShotSubject<Picture> out) {
  const std::string filePrefix = "file://";
  if (address.rfind(filePrefix, 0) == 0) {
    std::string bytes;
    std::string path = address.substr(filePrefix.size());
    Picture picture = engine::ReadFile(path, bytes) ? Decode(bytes, path) : nullptr;
    // Written back: reading a cached picture renews its age.
    if (picture && !cacheFile.empty()) engine::WriteFileReplacing(cacheFile, bytes);
    if (picture)
      out.OnNext(picture);
    else
      out.OnCompleted();
    return;
  }
  RunOnGameThread::Run(FetchRoutine(address, cacheFile, gifAvatar, out));
}

engine::Routine Context::FetchRoutine(std::string address, std::string cacheFile, bool gif,
                                      OneShotSubject<Picture> out) {
  auto request = std::make_unique<engine::HttpRequest>(address);
  while (request->Poll()) co_await engine::NextFrame();
  Picture picture = request->succeeded() ? Decode(request->body(), address) : nullptr;
  // Only a picture that decodes is kept, and through a whole-file replace.
  if (picture && !gif && !cacheFile.empty()) {
    // A failed cache write costs only a warning; the picture is still delivered below.
    std::string error;
    if (!engine::WriteFileReplacing(cacheFile, request->body(), &error))
      engine::Debug::LogWarning("Picture cache: " + cacheFile + " cannot be written: " + error);
  }
  // A gif that arrived is replaced by the default avatar whatever its bytes decoded to; a failed
  // transfer still ends without a value.
  if (request->succeeded() && gif) picture = ResourcePicture(DEFAULT_AVATAR);
  if (picture)
    out.OnNext(picture);
  else
    out.OnCompleted();
}

// The stored preference stays, so the next CountryCode call reads the country from it again.
void Context::Reset() {
  profile.reset();
  countryCode = ::CountryCode::NONE;
}
