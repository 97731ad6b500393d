// The resource cache: files of the content network kept in the data folder's
// "Static" folder, one file per resource id. A missing file is downloaded once
// however many callers ask for it, an id is locked while its file is written,
// loaded or deleted, every finished download is announced on the event bus,
// and a stored list of default resources is spared by the clean-up. The
// loaders turn cached files into pictures, JSON records and bundle templates.
// The download table and every callback belong to the main thread; other
// threads hand their requests over with PostToMainThread.
#pragma once
#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/canvas/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/io/File.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "services/BasicGarbageCollector.h"
#include "services/platform/DataFileReader.h"

// What the DOWNLOAD_COMPLETE event carries.
struct DownloadStatus {
  std::string LocalPath;
  bool State = false;
  DownloadStatus(std::string localPath, bool state) : LocalPath(std::move(localPath)), State(state) {}
};

// The callers of one running download.
struct CurrentDownloadFile {
  std::vector<std::function<void()>> OnSuccess;
  std::vector<std::function<void()>> OnError;
  std::vector<std::function<void(float)>> OnProgress;
  std::vector<std::function<void()>> OnCompleted;
};

// An opened bundle: its index path and the object handed to callers.
struct CacheAssetBundle {
  std::string AssetBundle;
  engine::Object* CacheObject = nullptr;
  CacheAssetBundle(std::string assetBundle, engine::Object* cacheObject)
      : AssetBundle(std::move(assetBundle)), CacheObject(cacheObject) {}
  // Destroys the object handed out and unloads the bundle's asset with every
  // object built from it; nothing calls it, so opened bundles stay for the run.
  void UnloadAsset();
};

// A file id the content network answers an upload with; nothing uses it.
struct UploadFileResponse {
  std::string FileId;
  template <class F>
  static void Declare(F& f) {
    f.field("FileId", &UploadFileResponse::FileId);
  }
};

// The callers of one running bundle load.
struct CurrentAssetBundleLoad {
  std::vector<std::function<void(engine::Object*)>> OnSuccess;
  std::vector<std::function<void()>> OnError;
  std::vector<std::function<void(float)>> OnProgress;
  std::vector<std::function<void()>> OnCompleted;
};

class StaticController : public engine::Component {
 public:
  using Action = std::function<void()>;
  using Progress = std::function<void(float)>;

  static constexpr double DownloadIntervalTime = 3.0;
  static constexpr size_t MaxIdLength = 128;
  static constexpr const char* DEFAULT_RESOURCE_LIST = "DefaultResourceList";
  static constexpr const char* PART_SUFFIX = ".part";
  // The SHA-256 digests of the bundles the game may open, shipped under content/.
  static constexpr const char* BUNDLE_DIGESTS = "Static/bundle-digests.json";

  // A 1 by 1 picture made by Init; nothing reads it.
  static inline std::unique_ptr<engine::Sprite> DefaultSprite;

  static StaticController* Instance() { return instance_.get(); }
  static void set_Instance(StaticController* controller) { instance_ = controller; }

  // The data folder's "Static" folder.
  static std::string StaticHomePath();
  // The network root followed by "/{0}".
  static std::string StaticServerPath();
  // 1 to 128 characters of letters, digits, '_' and '-', with single dots
  // inside only: nothing that could name another folder or file.
  static bool IsValidResourceId(const std::string& id);
  // The cached file of the id; the folder itself for the empty id; empty for an id that is not valid.
  static std::string GetLocalPath(const std::string& fileId);
  // The address of the id, percent-encoded; empty for an id that is not valid.
  static std::string GetNetPath(const std::string& fileId);

  // Makes the folder, reads the network settings and starts the clean-up.
  void Init();
  static void InitInstant() {}

  bool IsResourceExist(const std::string& fileId) const;
  bool IsResourceOnDownload(const std::string& resourceId) const;
  bool IsResourceLock(const std::string& fileId) const;
  void LockResource(const std::string& resourceId);

  // Every request ends in its callbacks: completion first, then success or error.
  void DownloadResource(const std::string& resourceId, Action onSuccess = nullptr, Action onError = nullptr,
                        Action onCompleted = nullptr, Progress onProgress = nullptr);
  void DeleteResource(const std::string& resourceId, bool isForceLock);

  std::set<std::string> DefaultResourceList();
  void AddDefaultResources(const std::string& resourceId);
  void RemoveDefaultResources(const std::string& resourceId);
  bool IsDefaultResource(const std::string& resourceId);

  // Runs `task` on the main thread in the next frame; safe from any thread.
  void PostToMainThread(std::function<void()> task);

  // The loaders.
  void LoadSprite(const std::string& resourceId, std::function<void(engine::Sprite*)> onSuccess,
                  Action onError = nullptr, Action onCompleted = nullptr, Progress onProgress = nullptr);
  template <class T>
  void LoadJson(const std::string& resourceId, std::function<void(const T&)> onSuccess, Action onError = nullptr,
                Action onCompleted = nullptr, Progress onProgress = nullptr);
  // T is GameObject (the template's root) or a component type that root carries.
  template <class T>
  void LoadAssetBundle(const std::string& resourceId, std::function<void(T*)> onSuccess, Action onError = nullptr,
                       Action onCompleted = nullptr, Progress onProgress = nullptr);

  // Reads the text of a downloaded JSON file into the value, as every JSON
  // file of the data folder is read: false when it does not parse as an
  // object; a member of the wrong type is logged and keeps its default.
  // `source` names the file in messages.
  template <class T>
  static bool ReadJson(const std::string& source, const std::string& text, T& value);
  // Builds the first asset of a bundle's index (a JSON object whose "assets"
  // list holds named templates) and gives its root, or null when there is
  // none to build; `path` is where the asset is kept among the loaded ones.
  static engine::GameObject* OpenBundleIndex(const std::string& id, const std::string& bytes, std::string& path);

  // When the cache last served the file of the id (universal time); the
  // clean-up reads this record, since access times are not kept on Linux.
  bool LastUse(const std::string& fileId, engine::DateTime& utc) const;
  // The same for any file of the folder (an unfinished ".part" download too).
  static bool LastWrite(const std::string& path, engine::DateTime& utc);
  BasicGarbageCollector& garbageCollector() { return *_basicGarbageCollector; }
  // HTTP transfers started since the controller was made.
  int transfersStarted() const { return transfersStarted_; }
  // Waits for every file task; for tests and shutdown.
  void WaitForTasks();

  ~StaticController() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  using Loaded = std::function<void(engine::Object*)>;
  void RunList(const std::vector<std::function<void()>>& list);
  engine::Routine DownloadRoutine(std::string id);
  void EndDownload(const std::string& id, bool success);
  // Runs `work` on a worker task; `done` later on the main thread.
  void RunTask(std::function<bool()> work, std::function<void(bool)> done = nullptr);
  void Unlock(const std::string& id);
  void Touch(const std::string& id);
  void SaveDefaults();
  // Download when missing, then `step`; the progress of both mapped to 0..1.
  void FetchThen(const std::string& id, const char* kind, std::function<void()> step, Action onError,
                 Action onCompleted, Progress onProgress);
  bool ReadCached(const std::string& id, std::string& bytes) const;
  void LoadBundleObject(const std::string& id, std::function<engine::Object*(engine::GameObject*)> pick,
                        Loaded onSuccess, Action onError, Action onCompleted, Progress onProgress);
  engine::Routine BundleRoutine(std::string id, std::function<engine::Object*(engine::GameObject*)> pick);
  void EndBundleLoad(const std::string& id, engine::Object* result);
  bool BundleDigestMatches(const std::string& id, const std::string& bytes);
  static void Report(const Progress& p, float v) {
    if (p) p(v);
  }

  static inline engine::Ref<StaticController> instance_;

  std::string serverRoot_;
  double stallCheck_ = DownloadIntervalTime;
  engine::HttpRequest::Options download_;
  uint64_t maxPicturePixels_ = 4096ull * 4096;

  mutable std::mutex queueMutex_;
  std::vector<std::function<void()>> _mainThreadQueue;
  mutable std::mutex lockMutex_;
  std::set<std::string> _lockResourceList;
  std::map<std::string, CurrentDownloadFile> _currentDownloadFileList;
  std::map<std::string, CurrentAssetBundleLoad> _currentAssetBundleLoadList;
  std::map<std::string, CacheAssetBundle> _assetBundleCacheList;
  std::map<std::string, std::unique_ptr<engine::Sprite>> _spriteCacheList;
  mutable std::mutex defaultMutex_;
  std::set<std::string> _defaultResourceList;
  bool defaultsRead_ = false;
  std::unique_ptr<BasicGarbageCollector> _basicGarbageCollector = std::make_unique<BasicGarbageCollector>(*this);

  struct Task {
    std::future<bool> result;
    std::function<void(bool)> done;
  };
  std::mutex taskMutex_;
  std::vector<Task> tasks_;
  std::atomic<int> transfersStarted_{0};
  bool digestsRead_ = false;
  std::map<std::string, std::string> bundleDigests_;
};

template <class T>
void StaticController::LoadJson(const std::string& resourceId, std::function<void(const T&)> onSuccess,
                                Action onError, Action onCompleted, Progress onProgress) {
  auto step = [this, resourceId, onSuccess, onError, onCompleted, onProgress] {
    Report(onProgress, 0.5f);
    std::string text;
    T value{};
    // A file that does not read is kept as it is; the caller hears of it.
    bool ok = ReadCached(resourceId, text) && ReadJson(GetLocalPath(resourceId), text, value);
    if (onCompleted) onCompleted();
    if (!ok) {
      if (onError) onError();
    } else if (onSuccess) {
      onSuccess(value);
    }
  };
  FetchThen(resourceId, "LoadJson", step, onError, onCompleted, onProgress);
}

template <class T>
bool StaticController::ReadJson(const std::string& source, const std::string& text, T& value) {
  engine::Json j;
  if (!DataFileReader(source).OpenText(text, j)) return false;
  engine::LoadContext ctx(source);
  engine::Codec<T>::Read(j, value, ctx);
  return true;
}

template <class T>
void StaticController::LoadAssetBundle(const std::string& resourceId, std::function<void(T*)> onSuccess,
                                       Action onError, Action onCompleted, Progress onProgress) {
  auto pick = [](engine::GameObject* root) -> engine::Object* {
    if constexpr (std::is_same_v<T, engine::GameObject>)
      return root;
    else
      return root ? root->GetComponent<T>() : nullptr;
  };
  Loaded loaded = [onSuccess](engine::Object* o) {
    if (onSuccess) onSuccess(dynamic_cast<T*>(o));
  };
  LoadBundleObject(resourceId, pick, loaded, onError, onCompleted, onProgress);
}
