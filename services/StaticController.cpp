/*
 * Keeps downloaded resources as files in one folder and turns them into sprites and prefab objects
 * held in memory. A loader passes its step to FetchThen, which runs it at once when the file is
 * there and otherwise after a coroutine has downloaded the bytes and a worker has written them.
 * Requests for an id already in flight join its entry, and completion callbacks run before success
 * or error callbacks. Workers report back through Update on the main thread, while the lock set
 * marks ids being downloaded, opened or deleted. Init comes first, since it makes the folder and
 * copies the settings that downloads run under.
 */
#include "services/StaticController.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include <openssl/evp.h>

#include "core/EventDispatcher.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/File.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Resources.h"
#include "services/platform/PlatformServices.h"

REGISTER_COMPONENT(StaticController);

namespace fs = std::filesystem;
using engine::Debug;

namespace {

// DateTime ticks at the start of 1970. A tick is 100 ns, hence the factor of 10 between ticks and
// microseconds below.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

// Goes through the system clock because the file clock may count from another epoch. A file
// written one second after the start of 1970 gives 1,000,000 microseconds, so 10,000,000 ticks are
// added to the epoch.
engine::DateTime FromFileTime(fs::file_time_type t) {
  auto sys = std::chrono::file_clock::to_sys(t);
  int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(sys.time_since_epoch()).count();
  return engine::DateTime(kUnixEpochTicks + us * 10, engine::DateTimeKind::Utc);
}

// The reverse of FromFileTime. The division drops up to 9 ticks, so a time that goes both ways can
// come back slightly less than a microsecond off.
fs::file_time_type ToFileTime(const engine::DateTime& utc) {
  std::chrono::sys_time<std::chrono::microseconds> sys{std::chrono::microseconds((utc.ticks - kUnixEpochTicks) / 10)};
  return std::chrono::file_clock::from_sys(sys);
}

// Gives 64 lower-case hex digits, or an empty string when the digest cannot be computed. Each byte
// becomes two digits, high half first: 0xAF gives 10 and 15, written "af". Digests compared with
// it must be in lower case too.
std::string Sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr)) return {};
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

void PostDownloadEvent(const std::string& localPath, bool state) {
  EventDispatcher::EventDispatcher::Instance()->PostEvent(EventID::DOWNLOAD_COMPLETE, DownloadStatus(localPath, state));
}

}  // namespace

// ------------------------------------------------------------------ paths

std::string StaticController::StaticHomePath() { return engine::Application::persistentDataPath() + "/Static"; }

// A server root from the settings wins; without a controller or a configured root, the loopback
// address is used. The "{0}" at the end is the place GetNetPath fills with the id.
std::string StaticController::StaticServerPath() {
  std::string root;
  if (StaticController* c = Instance(); c && !c->serverRoot_.empty()) root = c->serverRoot_;
  if (root.empty()) {
    const LoopbackAddress& loop = PlatformServices::Get().settings().loopback;
    root = "http://" + loop.host + ":" + std::to_string(loop.port) + "/static";
  }
  return root + "/{0}";
}

// An id becomes a file name and the last part of a URL, so it may hold only letters, digits, '_',
// '-' and single inner dots. "pack.v2" passes; "a/b", ".a", "a." and "a..b" do not.
bool StaticController::IsValidResourceId(const std::string& id) {
  if (id.empty() || id.size() > MaxIdLength || id.front() == '.' || id.back() == '.') return false;
  char previous = 0;
  for (char c : id) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain && !(c == '.' && previous != '.')) return false;
    previous = c;
  }
  // The name of an unfinished download is never an id of its own.
  return !id.ends_with(PART_SUFFIX);
}

// Two special results to tell apart: the empty id gives the cache folder itself, and a refused id
// gives an empty string. Callers that want a file have to rule out both.
std::string StaticController::GetLocalPath(const std::string& fileId) {
  if (fileId.empty()) return StaticHomePath();
  return IsValidResourceId(fileId) ? StaticHomePath() + "/" + fileId : std::string();
}

std::string StaticController::GetNetPath(const std::string& fileId) {
  if (!IsValidResourceId(fileId)) return {};
  std::string pattern = StaticServerPath();
  return pattern.replace(pattern.find("{0}"), 3, engine::HttpRequest::Escape(fileId));
}

// ------------------------------------------------------------------ life

void StaticController::Init() {
  // With an error code a folder that cannot be made is logged instead of thrown, and the rest of
  // the set-up still runs.
  std::error_code ec;
  fs::create_directories(StaticHomePath(), ec);
  if (ec) Debug::LogError("StaticController: cannot make " + StaticHomePath() + ": " + ec.message());
  const ResourceCacheSettings& s = PlatformServices::Get().settings().resourceCache;
  serverRoot_ = s.serverRoot;
  stallCheck_ = s.stallCheck;
  download_.connectTimeout = s.connectTimeout;
  download_.totalTimeout = s.totalTimeout;
  download_.maxSize = s.maxSize;
  download_.lowSpeedLimit = s.lowSpeedLimit;
  download_.lowSpeedTime = s.lowSpeedTime;
  maxPicturePixels_ = s.maxPicturePixels;
  // Made only when there is none, so a repeated Init does not destroy a sprite that others may
  // already point to.
  if (!DefaultSprite) {
    DefaultSprite = std::make_unique<engine::Sprite>();
    DefaultSprite->set_texture(std::make_shared<engine::Texture2D>(1, 1));
    DefaultSprite->rect = engine::Rect(0, 0, 1, 1);
  }
  DefaultResourceList();  // read on the main thread, before the clean-up asks
  _basicGarbageCollector->StartGarbage();
}

StaticController::~StaticController() {
  // Also when the controller goes without its OnDestroy: no worker outlives it.
  _basicGarbageCollector->StopGarbage();
  // A delete task calls Unlock through this object, so the members have to live until the last
  // task has finished.
  WaitForTasks();
}

void StaticController::OnDisable() {
  // Going with its object (a scene or the run ends): the callers go too, and nothing is called back.
  if (enabled() && gameObject()->activeInHierarchy()) return;
  // Switched off: the routines stop with the component, so their downloads and
  // bundle loads end here as errors; every caller hears once and every id is free again.
  std::vector<std::string> downloads, bundles;
  // The ids are copied out first because ending a download or load erases its map entry, and the
  // callbacks may add new ones; walking the maps directly would break the iteration.
  for (auto& [id, d] : _currentDownloadFileList) downloads.push_back(id);
  for (auto& [id, load] : _currentAssetBundleLoadList) bundles.push_back(id);
  for (const std::string& id : downloads) {
    Debug::LogWarning("StaticController: the download of " + id + " ends with the cache");
    EndDownload(id, false);
  }
  for (const std::string& id : bundles) EndBundleLoad(id, nullptr);
}

void StaticController::OnDestroy() {
  _basicGarbageCollector->StopGarbage();
  WaitForTasks();
  // Only the registered instance clears the shared state, so a second controller that goes away
  // leaves the live one's default sprite alone.
  if (instance_.get() == this) {
    instance_ = nullptr;
    DefaultSprite.reset();
  }
}

// May be called from any thread; the task runs in a later step of Update, in the order posted.
void StaticController::PostToMainThread(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  _mainThreadQueue.push_back(std::move(task));
}

void StaticController::Update() {
  std::vector<std::function<void()>> queued;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Taken out under the lock but run after it is released, so a task can post another without
    // deadlock. What it posts waits for the next Update.
    queued.swap(_mainThreadQueue);
  }
  for (auto& task : queued) task();
  // Finished file tasks report back here, on the main thread.
  std::vector<Task> finished;
  {
    std::lock_guard<std::mutex> lock(taskMutex_);
    for (auto it = tasks_.begin(); it != tasks_.end();) {
      // A zero wait only asks whether the task is done, so a slow disk never holds up the frame.
      if (it->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        finished.push_back(std::move(*it));
        it = tasks_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Runs outside taskMutex_, because a done callback may start a new task and RunTask takes the
  // same mutex.
  for (Task& t : finished) {
    bool ok = t.result.get();
    if (t.done) t.done(ok);
  }
}

// work runs on its own thread and must not touch main-thread state; done gets its result on the
// main thread in a later Update and may be empty.
void StaticController::RunTask(std::function<bool()> work, std::function<void(bool)> done) {
  std::lock_guard<std::mutex> lock(taskMutex_);
  tasks_.push_back({std::async(std::launch::async, std::move(work)), std::move(done)});
}

// Waits with taskMutex_ held, so work must never call RunTask itself: both sides would wait for
// each other. The done callbacks are not run here.
void StaticController::WaitForTasks() {
  std::lock_guard<std::mutex> lock(taskMutex_);
  for (Task& t : tasks_) t.result.wait();
}

// ------------------------------------------------------------------ queries and locks

bool StaticController::IsResourceExist(const std::string& fileId) const {
  // The empty id would name the folder and a refused id gives no path, so both count as absent. So
  // does a path whose state cannot be read.
  std::string path = GetLocalPath(fileId);
  std::error_code ec;
  return !fileId.empty() && !path.empty() && fs::is_regular_file(path, ec);
}

bool StaticController::IsResourceOnDownload(const std::string& resourceId) const {
  return _currentDownloadFileList.count(resourceId) != 0;
}

bool StaticController::IsResourceLock(const std::string& fileId) const {
  // The lock set needs its mutex because a delete task unlocks its id from a worker thread.
  std::lock_guard<std::mutex> lock(lockMutex_);
  return _lockResourceList.count(fileId) != 0;
}

void StaticController::LockResource(const std::string& resourceId) {
  std::lock_guard<std::mutex> lock(lockMutex_);
  _lockResourceList.insert(resourceId);
}

void StaticController::Unlock(const std::string& id) {
  std::lock_guard<std::mutex> lock(lockMutex_);
  _lockResourceList.erase(id);
}

// The file's modification time serves as its time of last use, which LastUse reads back. A failure
// is ignored, since the file itself is still usable.
void StaticController::Touch(const std::string& id) {
  std::error_code ec;
  fs::last_write_time(GetLocalPath(id), ToFileTime(engine::Clock::UtcNow()), ec);
}

// Returns false and leaves utc unchanged when the id is empty or refused, or when the file has no
// readable time.
bool StaticController::LastUse(const std::string& fileId, engine::DateTime& utc) const {
  std::string path = GetLocalPath(fileId);
  if (fileId.empty() || path.empty()) return false;
  return LastWrite(path, utc);
}

bool StaticController::LastWrite(const std::string& path, engine::DateTime& utc) {
  std::error_code ec;
  fs::file_time_type t = fs::last_write_time(path, ec);
  if (ec) return false;
  utc = FromFileTime(t);
  return true;
}

// ------------------------------------------------------------------ download

void StaticController::RunList(const std::vector<std::function<void()>>& list) {
  // Callers' optional callbacks are stored unchecked, so empty entries are normal here and are
  // skipped.
  for (auto& f : list)
    if (f) f();
}

void StaticController::DownloadResource(const std::string& resourceId, Action onSuccess, Action onError,
                                        Action onCompleted, Progress onProgress) {
  if (resourceId.empty() || !IsValidResourceId(resourceId)) {
    if (!resourceId.empty()) Debug::LogWarning("StaticController: refused the resource id \"" + resourceId + "\"");
    if (onCompleted) onCompleted();
    if (onError) onError();
    return;
  }
  // Must come before the lock check: a running download holds its own lock, so a second caller
  // would otherwise get an error instead of joining it.
  if (auto it = _currentDownloadFileList.find(resourceId); it != _currentDownloadFileList.end()) {
    CurrentDownloadFile& d = it->second;
    d.OnSuccess.push_back(std::move(onSuccess));
    d.OnError.push_back(std::move(onError));
    d.OnProgress.push_back(std::move(onProgress));
    d.OnCompleted.push_back(std::move(onCompleted));
    return;
  }
  if (IsResourceExist(resourceId)) {
    if (onCompleted) onCompleted();
    if (onSuccess) onSuccess();
    return;
  }
  // A lock without a download entry means other work holds the id, such as a delete. The caller
  // gets an error at once rather than waiting for it.
  if (IsResourceLock(resourceId)) {
    if (onCompleted) onCompleted();
    if (onError) onError();
    return;
  }
  CurrentDownloadFile d;
  // Has to be the first completion step. With the entry and the lock gone before any caller hears,
  // a callback can request the id again, and a bundle step, which refuses locked ids, can go on to
  // open the new file.
  d.OnCompleted.push_back([this, resourceId] {
    _currentDownloadFileList.erase(resourceId);
    Unlock(resourceId);
  });
  d.OnCompleted.push_back(std::move(onCompleted));
  d.OnSuccess.push_back(std::move(onSuccess));
  d.OnError.push_back(std::move(onError));
  d.OnProgress.push_back(std::move(onProgress));
  // Entered and locked before the routine starts in a later Update, so a second request in the
  // same frame joins this one instead of starting its own transfer.
  _currentDownloadFileList.emplace(resourceId, std::move(d));
  LockResource(resourceId);
  PostToMainThread([this, resourceId] { StartCoroutine(DownloadRoutine(resourceId)); });
}

// Takes the id by value: the routine runs over many frames and outlives the caller's string.
engine::Routine StaticController::DownloadRoutine(std::string id) {
  std::string localPath = GetLocalPath(id);
  auto request = std::make_shared<engine::HttpRequest>(GetNetPath(id), download_);
  ++transfersStarted_;
  // The stall watch counts wall time: the network does not stop for a paused game.
  using Clock = std::chrono::steady_clock;
  auto period = std::chrono::duration<double>(stallCheck_);
  auto nextCheck = Clock::now() + period;
  uint64_t seen = 0;
  while (request->Poll()) {
    // The transfer must have grown since the last check. With a period of 10 s, 4000 bytes
    // received at 10 s are remembered; if it is still 4000 at 20 s, the request is aborted.
    // Receiving nothing in the first period aborts it too, since seen starts at 0.
    if (Clock::now() >= nextCheck) {
      if (request->received() == seen) {
        request->Abort();
        break;
      }
      seen = request->received();
      nextCheck = Clock::now() + period;
    }
    // Looked up again each frame, so callers that joined since the last frame get progress as
    // well.
    if (auto it = _currentDownloadFileList.find(id); it != _currentDownloadFileList.end())
      for (auto& p : it->second.OnProgress) Report(p, request->progress());
    co_await engine::NextFrame();
  }
  if (!request->succeeded()) {
    Debug::LogWarning("StaticController: download of " + id + " failed: " + request->error());
    EndDownload(id, false);
    co_return;
  }
  // Written beside the file first, so no reader ever sees half a download.
  auto written = std::make_shared<std::atomic<int>>(0);
  auto message = std::make_shared<std::string>();
  // Capturing request keeps the downloaded body alive while the worker writes it.
  RunTask(
      [request, localPath, message] {
        return engine::WriteFileReplacing(localPath, request->body(), message.get());
      },
      [written](bool ok) { *written = ok ? 1 : -1; });
  // A frame loop rather than Until: a capturing lambda inside co_await is destroyed twice by GCC 12.
  while (written->load() == 0) co_await engine::NextFrame();
  if (*written < 0) {
    Debug::LogError(*message + " " + id + " " + localPath);
    EndDownload(id, false);
    co_return;
  }
  // Stamps the new file with the engine's clock, as later uses are stamped, so the times can be
  // compared.
  Touch(id);
  EndDownload(id, true);
}

void StaticController::EndDownload(const std::string& id, bool success) {
  // Goes out before the entry and the lock are removed and before any caller's callback runs, even
  // when no entry is left for the id.
  PostDownloadEvent(GetLocalPath(id), success);
  auto it = _currentDownloadFileList.find(id);
  if (it == _currentDownloadFileList.end()) return;
  CurrentDownloadFile d = it->second;  // the first completion step removes the entry
  // Every joined caller's completion runs before the first result callback: for callers A and B
  // the order is A completed, B completed, A result, B result. Working on the copy lets a callback
  // start the same id anew.
  RunList(d.OnCompleted);
  RunList(success ? d.OnSuccess : d.OnError);
}

// ------------------------------------------------------------------ delete

void StaticController::DeleteResource(const std::string& resourceId, bool isForceLock) {
  if (!IsValidResourceId(resourceId)) return;
  // An ordinary delete gives way to whoever holds the id. The loaders force it for a file that
  // failed to download or proved unusable.
  if (!isForceLock && IsResourceLock(resourceId)) return;
  // Locked before the worker starts, so a bundle load that arrives in the meantime is refused
  // instead of opening a file about to go.
  LockResource(resourceId);
  std::string path = GetLocalPath(resourceId);
  RunTask([this, resourceId, path] {
    std::error_code ec;
    // A file that is already missing sets no error, so deleting it again counts as success.
    fs::remove(path, ec);
    // The id is free again whatever happened, so the next request can retry.
    Unlock(resourceId);
    if (ec) Debug::LogError("StaticController: cannot delete " + path + ": " + ec.message());
    return !ec;
  });
}

// ------------------------------------------------------------------ default resources

std::set<std::string> StaticController::DefaultResourceList() {
  // Reads the stored JSON array once. The flag is set before parsing, so text that does not parse
  // gives an empty list and is not tried again; entries that are not strings are skipped. The
  // caller gets a copy and can walk it without the mutex.
  std::lock_guard<std::mutex> lock(defaultMutex_);
  if (!defaultsRead_) {
    defaultsRead_ = true;
    std::string text = engine::PlayerPrefs::GetString(DEFAULT_RESOURCE_LIST, "");
    engine::Json j = engine::Json::parse(text, nullptr, false);
    if (j.is_array())
      for (auto& id : j)
        if (id.is_string()) _defaultResourceList.insert(id.get<std::string>());
  }
  return _defaultResourceList;
}

// Takes no lock itself: the caller must hold defaultMutex_ so the set cannot change while it is
// written out.
void StaticController::SaveDefaults() {
  engine::Json j = engine::Json::array();
  for (auto& id : _defaultResourceList) j.push_back(id);
  engine::PlayerPrefs::SetString(DEFAULT_RESOURCE_LIST, j.dump());
}

void StaticController::AddDefaultResources(const std::string& resourceId) {
  // Loads the stored list first, as saving would otherwise replace it with just the new id. The
  // call takes defaultMutex_ itself, so it has to come before the lock below.
  DefaultResourceList();
  std::lock_guard<std::mutex> lock(defaultMutex_);
  _defaultResourceList.insert(resourceId);
  SaveDefaults();
}

void StaticController::RemoveDefaultResources(const std::string& resourceId) {
  // Needed before the erase for the same reason: saving a list that was never read would wipe the
  // stored one.
  DefaultResourceList();
  std::lock_guard<std::mutex> lock(defaultMutex_);
  _defaultResourceList.erase(resourceId);
  SaveDefaults();
}

// Does not read the preference itself; it relies on Init having loaded the list and would
// otherwise answer from an empty one.
bool StaticController::IsDefaultResource(const std::string& resourceId) {
  std::lock_guard<std::mutex> lock(defaultMutex_);
  return _defaultResourceList.count(resourceId) != 0;
}

// ------------------------------------------------------------------ loaders

bool StaticController::ReadCached(const std::string& id, std::string& bytes) const {
  std::string path = GetLocalPath(id);
  if (path.empty() || !engine::ReadFile(path, bytes)) return false;
  // A successful read counts as a use, so it renews the file's time.
  const_cast<StaticController*>(this)->Touch(id);
  return true;
}

void StaticController::FetchThen(const std::string& id, const char* kind, std::function<void()> step,
                                 Action onError, Action onCompleted, Progress onProgress) {
  // With the file present, step runs inside this call, so the caller's callbacks can fire before
  // the loader returns.
  if (IsResourceExist(id)) return step();
  std::string what = kind;
  // The caller's onCompleted is not passed as the download's completion, because step calls it
  // when the loading itself is over. The download fills the first half of the progress: 0.6 of the
  // transfer is reported as 0.3.
  DownloadResource(
      id, step,
      [this, id, what, onError, onCompleted] {
        if (what == "LoadAssetBundle") Debug::LogDeveloper("LoadAssetBundle" + id);
        DeleteResource(id, true);
        if (onCompleted) onCompleted();
        if (onError) onError();
      },
      [onProgress] { Report(onProgress, 0.5f); }, [onProgress](float v) { Report(onProgress, v * 0.5f); });
}

void StaticController::LoadSprite(const std::string& resourceId, std::function<void(engine::Sprite*)> onSuccess,
                                  Action onError, Action onCompleted, Progress onProgress) {
  if (auto it = _spriteCacheList.find(resourceId); it != _spriteCacheList.end()) {
    if (onCompleted) onCompleted();
    if (onSuccess) onSuccess(it->second.get());
    return;
  }
  auto step = [this, resourceId, onSuccess, onError, onCompleted, onProgress] {
    Report(onProgress, 0.5f);
    std::string bytes;
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    bool ok = ReadCached(resourceId, bytes) && !_spriteCacheList.count(resourceId) &&
              texture->LoadImage(std::vector<uint8_t>(bytes.begin(), bytes.end()), maxPicturePixels_);
    if (!ok) {
      // A file that is no picture is no use to anyone: the next request fetches it again.
      if (!bytes.empty()) DeleteResource(resourceId, true);
      if (onCompleted) onCompleted();
      if (onError) onError();
      return;
    }
    auto sprite = std::make_unique<engine::Sprite>();
    sprite->set_name(resourceId);
    sprite->set_texture(texture);
    sprite->rect = engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    // Taken before the move: the cache owns the sprite from the next line on, and callers get only
    // this plain pointer.
    engine::Sprite* picture = sprite.get();
    _spriteCacheList[resourceId] = std::move(sprite);
    if (onCompleted) onCompleted();
    if (onSuccess) onSuccess(picture);
  };
  FetchThen(resourceId, "LoadSprite", step, onError, onCompleted, onProgress);
}

// The digest table is read once, and the flag is set first, so a table that cannot be read leaves
// the map empty and no bundle matches. An id without a listed digest never matches either.
bool StaticController::BundleDigestMatches(const std::string& id, const std::string& bytes) {
  if (!digestsRead_) {
    digestsRead_ = true;
    engine::Json j;
    if (engine::Resources::ReadJsonFile(engine::Resources::ContentPath(BUNDLE_DIGESTS), j) && j.is_object())
      for (auto it = j.begin(); it != j.end(); ++it)
        if (it.value().is_string()) bundleDigests_[it.key()] = it.value().get<std::string>();
  }
  auto it = bundleDigests_.find(id);
  return it != bundleDigests_.end() && Sha256Hex(bytes) == it->second;
}

void StaticController::LoadBundleObject(const std::string& id,
                                        std::function<engine::Object*(engine::GameObject*)> pick, Loaded onSuccess,
                                        Action onError, Action onCompleted, Progress onProgress) {
  Debug::LogDeveloper("LoadAssetBundle");
  auto step = [this, id, pick, onSuccess, onError, onCompleted, onProgress] {
    Report(onProgress, 0.5f);
    Debug::LogDeveloper("LoadAssetBundle" + id);
    if (auto it = _assetBundleCacheList.find(id); it != _assetBundleCacheList.end()) {
      Debug::LogDeveloper("LoadAssetBundle " + id);
      // The caller's type is looked up on the bundle's object afresh.
      engine::Object* cached = it->second.CacheObject;
      if (engine::Resources::IsLoaded(it->second.AssetBundle))
        if (auto* prefab = engine::Resources::Load<engine::Prefab>(it->second.AssetBundle))
          cached = pick(engine::Resources::TemplateRoot(prefab));
      if (onCompleted) onCompleted();
      // Null when pick finds nothing for this caller in the cached bundle. That is an error for
      // this request only; the cache entry stays.
      if (cached) {
        if (onSuccess) onSuccess(cached);
      } else if (onError) {
        onError();
      }
      return;
    }
    // Opening the bundle fills the second half of the progress: 0.4 from the routine is reported
    // as 0.7.
    Progress mapped = [onProgress](float v) { Report(onProgress, v * 0.5f + 0.5f); };
    // Asked before the lock check, since a bundle being opened holds its own lock and later
    // callers should join it rather than fail.
    if (auto it = _currentAssetBundleLoadList.find(id); it != _currentAssetBundleLoadList.end()) {
      it->second.OnSuccess.push_back(onSuccess);
      it->second.OnError.push_back(onError);
      it->second.OnProgress.push_back(mapped);
      it->second.OnCompleted.push_back(onCompleted);
      return;
    }
    if (!IsResourceExist(id) || IsResourceLock(id)) {
      if (onCompleted) onCompleted();
      if (onError) onError();
      return;
    }
    CurrentAssetBundleLoad load;
    // First in the list, as with downloads: the id is free before the callers hear, so they may
    // ask for it again.
    load.OnCompleted.push_back([this, id] {
      _currentAssetBundleLoadList.erase(id);
      Unlock(id);
    });
    load.OnCompleted.push_back(onCompleted);
    load.OnSuccess.push_back(onSuccess);
    load.OnError.push_back(onError);
    load.OnProgress.push_back(mapped);
    _currentAssetBundleLoadList.emplace(id, std::move(load));
    LockResource(id);
    PostToMainThread([this, id, pick] { StartCoroutine(BundleRoutine(id, pick)); });
  };
  if (IsResourceExist(id)) Debug::LogDeveloper("IsResourceExist LoadAssetBundle" + id);
  FetchThen(id, "LoadAssetBundle", step, onError, onCompleted, onProgress);
}

void CacheAssetBundle::UnloadAsset() {
  // A component is swapped for its game object, so that destroying it below removes the whole
  // object and not just the component.
  if (auto* component = dynamic_cast<engine::Component*>(CacheObject))
    CacheObject = component->gameObject();
  // The object handed out is the bundle asset's own template root: unloading the asset destroys it.
  if (!engine::Resources::Unload(AssetBundle) && CacheObject) engine::DestroyImmediate(CacheObject);
  // Cleared so that a second call finds nothing left to destroy.
  CacheObject = nullptr;
}

void StaticController::EndBundleLoad(const std::string& id, engine::Object* result) {
  auto it = _currentAssetBundleLoadList.find(id);
  if (it == _currentAssetBundleLoadList.end()) return;
  CurrentAssetBundleLoad load = it->second;  // the first completion step removes the entry
  RunList(load.OnCompleted);
  // A null result stands for failure and runs the error callbacks; the success callbacks take the
  // object, so RunList cannot serve them.
  if (result) {
    for (auto& f : load.OnSuccess)
      if (f) f(result);
  } else {
    RunList(load.OnError);
  }
}

// Only the first entry of "assets" is used, and it needs a valid name and a template object. For
// id "b1" and name "Box" path becomes "Static/b1/Box"; it stays untouched when a check before that
// fails.
engine::GameObject* StaticController::OpenBundleIndex(const std::string& id, const std::string& bytes,
                                                      std::string& path) {
  engine::LoadContext ctx(GetLocalPath(id));
  engine::Json index;
  if (!ctx.Parse(bytes, index) || !ctx.ExpectObject(index)) return nullptr;
  const engine::Json* assets = ctx.Find(index, "assets", engine::JsonReader::Required);
  if (!assets || !assets->is_array() || assets->empty() || !(*assets)[0].is_object()) return nullptr;
  const engine::Json& first = (*assets)[0];
  const engine::Json* name = first.contains("name") ? &first["name"] : nullptr;
  const engine::Json* tmpl = first.contains("template") ? &first["template"] : nullptr;
  // The name joins the path the asset is kept under: it follows the rule of ids, so it cannot step out of it.
  if (!name || !name->is_string() || !IsValidResourceId(name->get<std::string>()) || !tmpl || !tmpl->is_object())
    return nullptr;
  path = "Static/" + id + "/" + name->get<std::string>();
  // Only the template is wrapped and passed on, so other fields of the entry never reach the
  // loader.
  engine::Object* asset = engine::Resources::LoadFromJsonText(path, engine::Json{{"template", *tmpl}}.dump());
  auto* prefab = dynamic_cast<engine::Prefab*>(asset);
  return prefab ? engine::Resources::TemplateRoot(prefab) : nullptr;
}

engine::Routine StaticController::BundleRoutine(std::string id,
                                                std::function<engine::Object*(engine::GameObject*)> pick) {
  // Capturing id by reference works because it is the routine's own copy, which lives as long as
  // the routine does.
  auto progress = [this, &id](float v) {
    if (auto it = _currentAssetBundleLoadList.find(id); it != _currentAssetBundleLoadList.end())
      for (auto& p : it->second.OnProgress) Report(p, v);
  };
  auto end = [this, &id](engine::Object* result) { EndBundleLoad(id, result); };
  // The index is read whole and checked against the digest shipped with the game before anything is opened.
  std::string bytes;
  // The same bytes are hashed and later opened, so a change of the file between the frames cannot
  // slip past the check.
  bool read = ReadCached(id, bytes);
  progress(0.4f);
  co_await engine::NextFrame();
  if (!read || !BundleDigestMatches(id, bytes)) {
    if (read) Debug::LogError("StaticController: the bundle " + id + " does not match its digest");
    // The mismatched file is removed so that a later request downloads it anew.
    if (read) DeleteResource(id, true);
    end(nullptr);
    co_return;
  }
  progress(0.8f);
  co_await engine::NextFrame();
  std::string path;
  engine::GameObject* root = OpenBundleIndex(id, bytes, path);
  engine::Object* result = root ? pick(root) : nullptr;
  // Cached before the callers hear, so a success callback asking for the same bundle is served
  // from memory. A bundle in which pick finds nothing is not cached.
  if (result) _assetBundleCacheList.emplace(id, CacheAssetBundle(path, result));
  if (!result) Debug::LogWarning("StaticController: the bundle " + id + " holds no usable first asset");
  // Has to precede end, which removes the entry that holds the progress callbacks.
  progress(1.0f);
  end(result);
}
