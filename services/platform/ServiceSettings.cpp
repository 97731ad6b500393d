/*
 * Fills a ServiceSettings from the data folder's JSON file. The object starts with its defaults,
 * and each member that reads well replaces one, so a bad member costs only itself. Load opens the
 * document and reports unknown names, then reads section by section with one JsonReader, entering
 * each name first so that errors carry the path. The document itself is moved into the result
 * last, after the section pointers into it are done with.
 */
#include "services/platform/ServiceSettings.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/io/File.h"
#include "engine/io/JsonReader.h"
#include "services/platform/DataFileReader.h"

namespace {

using engine::Json;
using engine::JsonReader;

// Reports the members of `object` that are not among `known`.
void CheckMembers(JsonReader& r, const Json& object, std::initializer_list<const char*> known) {
  // An unknown member is only reported; reading goes on. A top-level "adverts" gives "adverts: not
  // a setting of this build" and the sections beside it still load.
  for (auto it = object.begin(); it != object.end(); ++it)
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; })) {
      auto at = r.Enter(it.key());
      r.Error("not a setting of this build");
    }
}

// The section `name` when it is an object; null (logged when it is something else).
const Json* Section(JsonReader& r, const Json& document, const char* name, std::initializer_list<const char*> known) {
  // The result points into `document`, so it is good only while that lives. The name entered here
  // goes out of scope on return, which is why callers enter it again before they read members.
  const Json* j = r.Find(document, name);
  if (!j) return nullptr;
  auto at = r.Enter(name);
  if (!r.ExpectObject(*j)) return nullptr;
  CheckMembers(r, *j, known);
  return j;
}

// A text member that must be one of `choices`; the value keeps its default otherwise.
template <class T>
void ReadChoice(JsonReader& r, const Json& object, const char* name, T& value,
                std::initializer_list<std::pair<const char*, T>> choices) {
  // An absent member, or one that is not text, ends here with `value` untouched. The comparison
  // below is exact, so "On" does not match "on".
  std::string text;
  if (!r.Read(object, name, text)) return;
  for (auto& [word, choice] : choices)
    if (text == word) {
      value = choice;
      return;
    }
  // Builds the list for the message from the same choices, so the two cannot drift apart:
  // "sometimes" for "online" reports expected one of "on", "off", "auto".
  std::string list;
  for (auto& [word, choice] : choices) list += std::string(list.empty() ? "" : ", ") + "\"" + word + "\"";
  auto at = r.Enter(name);
  r.Error("expected one of " + list + ", found \"" + text + "\"");
}

void ReadRemoteConfig(JsonReader& r, const Json& document, RemoteConfigSettings& s) {
  const Json* j = Section(r, document, "remoteConfig", {"fetchDelay", "fetch", "throttledUntil", "activation"});
  if (!j) return;
  auto at = r.Enter("remoteConfig");
  using Outcome = RemoteConfigSettings::Outcome;
  // The last two arguments are the accepted range; a number outside it is reported and the field
  // keeps its default.
  r.Read(*j, "fetchDelay", s.fetchDelay, 0.0, 86400.0);
  ReadChoice<Outcome>(r, *j, "fetch", s.fetch,
                      {{"success", Outcome::Success},
                       {"throttled", Outcome::Throttled},
                       {"error", Outcome::Error},
                       {"pending", Outcome::Pending},
                       {"canceled", Outcome::Canceled},
                       {"faulted", Outcome::Faulted}});
  std::string until;
  // The time is parsed only when the text was read. "tomorrow" fails to parse, which leaves
  // `throttledUntil` at its default and logs the path with the text found.
  if (r.Read(*j, "throttledUntil", until) && !ServiceLog::ParseIsoTime(until, s.throttledUntil)) {
    auto in = r.Enter("throttledUntil");
    r.Error("expected a universal time such as \"2030-01-01 00:00:00\", found \"" + until + "\"");
  }
  // Two words stand for a bool here: "faulted" sets `activationFaults`, "success" clears it.
  ReadChoice<bool>(r, *j, "activation", s.activationFaults, {{"success", false}, {"faulted", true}});
}

// The unit names under "adUnits" are not checked against the ad formats; whatever name the file
// gives becomes a key. Empty ids are stored too, and PresentAdUnits and BuildSummary leave them
// out.
void ReadBuild(JsonReader& r, const Json& document, BuildSettings& s) {
  const Json* j = Section(r, document, "build", {"mediationSdkKey", "attributionDevKey", "attributionAppId", "adUnits"});
  if (!j) return;
  auto at = r.Enter("build");
  r.Read(*j, "mediationSdkKey", s.mediationSdkKey);
  r.Read(*j, "attributionDevKey", s.attributionDevKey);
  r.Read(*j, "attributionAppId", s.attributionAppId);
  if (const Json* units = r.Find(*j, "adUnits")) {
    auto in = r.Enter("adUnits");
    if (r.ExpectObject(*units))
      for (auto it = units->begin(); it != units->end(); ++it) {
        auto unit = r.Enter(it.key());
        std::string id;
        // The id is read into a local first, because indexing the map would already create an
        // entry for a value that then fails to read.
        if (r.ReadValue(it.value(), id)) s.adUnits[it.key()] = id;
      }
  }
}

// Does not go through Section: the members here are "initDelay" and the ad formats, and the loop
// checks each name itself against AdFormatKey.
void ReadAds(JsonReader& r, const Json& document, AdsSettings& s) {
  const Json* j = r.Find(document, "ads");
  if (!j) return;
  auto at = r.Enter("ads");
  if (!r.ExpectObject(*j)) return;
  r.Read(*j, "initDelay", s.initDelay, 0.0, 86400.0);
  for (auto it = j->begin(); it != j->end(); ++it) {
    // Already read above; as a plain number it would otherwise be reported as an unknown format.
    if (it.key() == "initDelay") continue;
    int found = -1;
    // Relies on the AdFormat values running from 0 to AD_FORMAT_COUNT - 1 without gaps. `found`
    // stays -1 when no key matches.
    for (int f = 0; f < AD_FORMAT_COUNT; ++f)
      if (it.key() == AdFormatKey(static_cast<AdFormat>(f))) found = f;
    auto in = r.Enter(it.key());
    if (found < 0) {
      r.Error("not an ad format of this build");
      continue;
    }
    // A format that is not an object is skipped alone; the loop goes on with the next one.
    if (!r.ExpectObject(it.value())) continue;
    CheckMembers(r, it.value(), {"fillRate", "loadDelay", "displayFailureRate", "displayTime", "revenue"});
    AdFormatSettings& format = s.of(static_cast<AdFormat>(found));
    r.Read(it.value(), "fillRate", format.fillRate, 0.0, 1.0);
    r.Read(it.value(), "loadDelay", format.loadDelay, 0.0, 86400.0);
    r.Read(it.value(), "displayFailureRate", format.displayFailureRate, 0.0, 1.0);
    double displayTime = 0;
    // Assigned only after a number in range was read, so the 0 in the local never reaches the
    // settings.
    if (r.Read(it.value(), "displayTime", displayTime, 0.0, 3600.0)) format.displayTime = displayTime;
    r.Read(it.value(), "revenue", format.revenue, 0.0, 1000.0);
  }
}

}  // namespace

// Always returns usable settings. A file that cannot be read gives the defaults with a warning;
// the other state that is not Read, such as a missing file, gives them without one here.
ServiceSettings ServiceSettings::Load(const std::string& dataDir) {
  ServiceSettings s;
  std::string path = dataDir + "/" + FILE_NAME;
  DataFileReader r(path);
  Json document;
  DataFileReader::State state = r.Open(document);
  if (state == DataFileReader::State::Unreadable)
    engine::Debug::LogWarning("Services: " + path + " cannot be read; the built-in settings stand");
  // All or nothing at this level: a syntax error late in the file also discards the members before
  // it.
  if (state != DataFileReader::State::Read) return s;
  // A new top-level section must be named here or it is reported as unknown. "country", "pictures"
  // and "store" are accepted but not read below; their values remain reachable through `document`.
  CheckMembers(r, document,
               {"seed", "online", "loopback", "build", "remoteConfig", "analytics", "attribution", "push", "ads",
                "resourceCache", "notifications", "consent", "gameService", "country", "pictures", "store"});
  uint64_t seed = 0;
  // Goes through a local because `seed` is optional: without the member it stays empty, which
  // differs from a seed of 0.
  if (r.Read(document, "seed", seed)) s.seed = seed;
  ReadChoice<OnlineMode>(r, document, "online", s.online,
                         {{"on", OnlineMode::On}, {"off", OnlineMode::Off}, {"auto", OnlineMode::Auto}});
  if (const Json* j = Section(r, document, "loopback", {"host", "port"})) {
    auto at = r.Enter("loopback");
    r.Read(*j, "host", s.loopback.host);
    // 70000 is above 65535, so it is reported as "loopback.port" and the port keeps its default of
    // 0.
    r.Read(*j, "port", s.loopback.port, 0, 65535);
  }
  ReadBuild(r, document, s.build);
  ReadRemoteConfig(r, document, s.remoteConfig);
  if (const Json* j = Section(r, document, "analytics", {"dependencies", "checkDelay"})) {
    auto at = r.Enter("analytics");
    using Status = AnalyticsService::DependencyStatus;
    ReadChoice<Status>(r, *j, "dependencies", s.analytics.dependencies,
                       {{"available", Status::Available}, {"unavailable", Status::UnavailableOther}});
    r.Read(*j, "checkDelay", s.analytics.checkDelay, 0.0, 86400.0);
  }
  if (const Json* j = Section(r, document, "attribution", {"conversionData", "conversionDelay"})) {
    auto at = r.Enter("attribution");
    if (const Json* data = r.Find(*j, "conversionData")) {
      auto in = r.Enter("conversionData");
      // Replaces the default object whole, without merging: a file that gives only "campaign"
      // leaves no "status".
      if (r.ExpectObject(*data)) s.attribution.conversionData = *data;
    }
    r.Read(*j, "conversionDelay", s.attribution.conversionDelay, 0.0, 86400.0);
  }
  if (const Json* j = Section(r, document, "push", {"tokenDelay"})) {
    auto at = r.Enter("push");
    r.Read(*j, "tokenDelay", s.push.tokenDelay, 0.0, 86400.0);
  }
  ReadAds(r, document, s.ads);
  if (const Json* j = Section(r, document, "resourceCache",
                              {"serverRoot", "stallCheck", "connectTimeout", "totalTimeout", "maxSize", "lowSpeedLimit",
                               "lowSpeedTime", "maxPicturePixels"})) {
    auto at = r.Enter("resourceCache");
    ResourceCacheSettings& c = s.resourceCache;
    r.Read(*j, "serverRoot", c.serverRoot);
    // The periods and time-outs here start at 0.01, so a zero is refused and not taken as "at
    // once" or "no limit".
    r.Read(*j, "stallCheck", c.stallCheck, 0.01, 3600.0);
    r.Read(*j, "connectTimeout", c.connectTimeout, 0.01, 3600.0);
    r.Read(*j, "totalTimeout", c.totalTimeout, 0.01, 86400.0);
    // The bounds carry the field's type: 1 << 40 as a plain int would overflow, whereas 1L << 30
    // below fits even a 32-bit long.
    r.Read(*j, "maxSize", c.maxSize, uint64_t{1}, uint64_t{1} << 40);
    r.Read(*j, "lowSpeedLimit", c.lowSpeedLimit, 1L, 1L << 30);
    r.Read(*j, "lowSpeedTime", c.lowSpeedTime, 1L, 3600L);
    r.Read(*j, "maxPicturePixels", c.maxPicturePixels, uint64_t{1}, uint64_t{1} << 32);
  }
  if (const Json* j = Section(r, document, "notifications", {"desktop"})) {
    auto at = r.Enter("notifications");
    r.Read(*j, "desktop", s.notifications.desktop);
  }
  if (const Json* j = Section(r, document, "consent", {"region", "answerDelay", "fetchWait", "formWait"})) {
    auto at = r.Enter("consent");
    ReadChoice<ConsentRegion>(r, *j, "region", s.consent.region,
                              {{"not_required", ConsentRegion::NotRequired},
                               {"required", ConsentRegion::Required},
                               {"error", ConsentRegion::Error}});
    r.Read(*j, "answerDelay", s.consent.answerDelay, 0.0, 3600.0);
    r.Read(*j, "fetchWait", s.consent.fetchWait, 0.0, 3600.0);
    // Unlike the two waits above, this one cannot be 0.
    r.Read(*j, "formWait", s.consent.formWait, 0.01, 86400.0);
  }
  if (const Json* j = Section(r, document, "gameService", {"localProfile", "type", "playerId", "playerName"})) {
    auto at = r.Enter("gameService");
    r.Read(*j, "localProfile", s.gameService.localProfile);
    r.Read(*j, "type", s.gameService.type, 0, 255);
    r.Read(*j, "playerId", s.gameService.playerId);
    r.Read(*j, "playerName", s.gameService.playerName);
    // An id given as empty text falls back to the default one; an empty name is kept as given.
    if (s.gameService.playerId.empty()) s.gameService.playerId = GameServiceSettings().playerId;
  }
  // Must stay after the last read, since each `j` above points into `document`.
  s.document = std::move(document);
  return s;
}

// The names come out in alphabetical order, as the map keeps its keys sorted.
std::vector<std::string> ServiceSettings::PresentAdUnits() const {
  std::vector<std::string> present;
  for (auto& [format, id] : build.adUnits)
    if (!id.empty()) present.push_back(format);
  return present;
}

// Puts only the words "absent" and "present" and a count into the text, so the result can be
// logged without exposing a key. One set unit reads "1 ad unit id present", none reads "0 ad unit
// ids present".
std::string ServiceSettings::BuildSummary() const {
  auto presence = [](const std::string& v) { return v.empty() ? "absent" : "present"; };
  size_t units = std::count_if(build.adUnits.begin(), build.adUnits.end(), [](auto& u) { return !u.second.empty(); });
  return std::string("mediation SDK key ") + presence(build.mediationSdkKey) + ", attribution developer key " +
         presence(build.attributionDevKey) + ", attribution app id " + presence(build.attributionAppId) + ", " +
         std::to_string(units) + " ad unit id" + (units == 1 ? "" : "s") + " present";
}
