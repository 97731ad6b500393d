// The one sound manager: the authored sound items and their categories, looked
// up by id and played on pooled sound objects (AudioObject), and the global
// volume factor that the pause handling drives.
#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

class AudioObject;

class AudioController : public SingletonComponent<AudioController> {
 public:
  struct Category {
    std::string ID;
    float volume = 1;

    template <class F>
    static void Declare(F& f) {
      f.field("ID", &Category::ID).field("volume", &Category::volume);
    }
  };

  struct Item {
    enum class PickClipMode { Sequence = 0, Random = 1 };

    std::string categoryID;
    // Linked by OnInstance into the owner's `categorys`, which is authored
    // and never resized at run time; none when no category has the id.
    Category* category = nullptr;
    std::string ID;
    float volume = 1;
    float minVolume = 0;
    float maxVolume = 1;
    float diffVolume = 1;
    float pitch = 0;
    float minPitch = 1;
    float maxPitch = 2;
    float diffPitch = 1;
    bool fadeIn = false;
    float fadeInTime = 0.1f;
    PickClipMode pickClipMode = PickClipMode::Sequence;
    bool loop = false;
    std::vector<engine::Ref<engine::AudioClip>> clips = std::vector<engine::Ref<engine::AudioClip>>(1);
    bool show = true;

    template <class F>
    static void Declare(F& f) {
      f.field("categoryID", &Item::categoryID).field("ID", &Item::ID).field("volume", &Item::volume);
      f.field("minVolume", &Item::minVolume).field("maxVolume", &Item::maxVolume);
      f.field("diffVolume", &Item::diffVolume).field("pitch", &Item::pitch).field("minPitch", &Item::minPitch);
      f.field("maxPitch", &Item::maxPitch).field("diffPitch", &Item::diffPitch).field("fadeIn", &Item::fadeIn);
      f.field("fadeInTime", &Item::fadeInTime).field("pickClipMode", &Item::pickClipMode);
      f.field("loop", &Item::loop).field("clips", &Item::clips).field("show", &Item::show);
    }
  };

  static inline const std::string ASSET_PATH = "Prefab/Manager/AudioController";
  static constexpr int DEFAULT_POOL_SIZE = 30;
  static constexpr int DEFAULT_POOL_BLOCK_SIZE = 5;

  engine::Ref<AudioObject> baseAudioObject;
  // The pause factor of every sound (0 while the game is paused, else 1).
  // The stored music and effects volumes are separate factors (below).
  float allVolume = 1;
  bool applicationPause = false;
  std::vector<Category> categorys;
  std::vector<Item> items;
  // Follows `items` once the manager is set up (OnInstance).
  int itemCount = 0;
  std::vector<engine::Ref<AudioObject>> _pools = std::vector<engine::Ref<AudioObject>>(DEFAULT_POOL_SIZE);
  int _poolCount = DEFAULT_POOL_SIZE;

  template <class F>
  static void Declare(F& f) {
    f.field("baseAudioObject", &AudioController::baseAudioObject);
    f.field("categorys", &AudioController::categorys).field("items", &AudioController::items);
    f.field("itemCount", &AudioController::itemCount);
  }

  // The instance; made from ASSET_PATH (and kept across scene loads) on first use.
  static AudioController* instance();
  // The instance when there is one; never makes it.
  static AudioController* existingInstance() { return instance_.get(); }
  // Makes the given manager the instance (the boot component's authored one).
  static void AllocInstance(AudioController* controller);

  void OnInstance() override;
  Item* IDToBaseItem(const std::string& id);

  // Each returns none, and plays nothing, when the id names no item or the
  // sound object cannot start (its template has no audio source).
  AudioObject* Play(const std::string& id, engine::Transform* parent);
  AudioObject* Play(const std::string& id, engine::Transform* parent, float volume, float pitch);
  AudioObject* Play(const Item& item, engine::Transform* parent);
  AudioObject* Play(const Item& item, engine::Transform* parent, float volume, float pitch);
  AudioObject* PlayFadeIn(const std::string& id, engine::Transform* parent, float fadeInTime);

  void InsertPool(AudioObject* audioObject);
  AudioObject* AllocationAudioObject();
  void AddPoolBlock();
  // Makes sound objects until the free list holds `count`, each with room for
  // any item, so a race's sounds need no new memory once it runs.
  void FillPool(int count);

  // The stored volume (music for the music category at index 0, effects for
  // every other) that scales sounds of the given category index.
  float StoredVolumeOf(int categoryIndex) const { return categoryIndex == 0 ? _musicVolume : _effectVolume; }
  // Reads the stored music and effects volumes again (also done every frame).
  void RefreshStoredVolumes();
  // Index of the category in `categorys`, or -1.
  int CategoryIndex(const Category* category) const;

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  AudioObject* MakeAudioObject();
  AudioObject* StartItem(const Item* item, engine::Transform* parent, float volume, float pitch, bool fadeIn,
                     float fadeInTime, const std::string& id);
  static inline engine::Ref<AudioController> instance_;
  float _musicVolume = 1;
  float _effectVolume = 1;
  std::unordered_set<std::string> _reportedIds;
  bool _countReported = false;
};
