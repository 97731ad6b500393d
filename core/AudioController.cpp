/*
 * Plays authored sound items on reusable sound objects. Each play call settles the item, volume,
 * pitch and fade, then goes through StartItem, which takes an idle object from the pool or makes
 * one from the template. The pool holds only idle objects: taking one empties its slot, and
 * InsertPool puts it back. OnInstance must link items to categories before their category volumes
 * can apply, and the stored music and effects volumes are read again every frame.
 */
#include "core/AudioController.h"

#include <algorithm>

#include "app/VariableSystem.h"
#include "core/AudioObject.h"
#include "core/SceneObjectTool.h"
#include "engine/scene/Content.h"
#include "engine/core/Debug.h"

REGISTER_COMPONENT(AudioController);

AudioController* AudioController::instance() { return InstanceOf(instance_, ASSET_PATH.c_str(), true); }

// The instance is set before OnInstance runs, and its object is then kept across scene loads.
void AudioController::AllocInstance(AudioController* controller) {
  if (!controller) return;
  instance_ = controller;
  controller->OnInstance();
  SceneObjectTool::DontDestroyOnLoad(controller->gameObject());
}

// The authored count is a leftover of a fixed-size list: every listed item
// is in use, and a count that says otherwise is a slip in the content.
void AudioController::OnInstance() {
  // The flag limits this warning to once per manager, even if OnInstance runs again.
  if (itemCount != static_cast<int>(items.size()) && !_countReported) {
    _countReported = true;
    engine::Debug::LogWarning("AudioController: the content counts " + std::to_string(itemCount) + " sound items but lists " +
                              std::to_string(items.size()) + "; every listed item is used");
  }
  itemCount = static_cast<int>(items.size());
  // Links by address into categorys, so resizing that vector would leave the items' pointers
  // dangling. If two categories share an ID, the later one wins.
  for (auto& category : categorys)
    for (auto& item : items)
      if (item.categoryID == category.ID) item.category = &category;
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i].category)
      engine::Debug::LogWarning("AudioController: sound \"" + items[i].ID + "\" names no category \"" +
                                items[i].categoryID + "\"; it plays at category volume 1");
  RefreshStoredVolumes();
}

// The first item with the ID wins. The pointer refers into items and is valid only while that
// vector is not resized.
AudioController::Item* AudioController::IDToBaseItem(const std::string& id) {
  for (auto& item : items)
    if (item.ID == id) return &item;
  return nullptr;
}

// Compares addresses, not IDs: a copy of a category, or null, gives -1.
int AudioController::CategoryIndex(const Category* category) const {
  for (size_t i = 0; i < categorys.size(); ++i)
    if (&categorys[i] == category) return static_cast<int>(i);
  return -1;
}

AudioObject* AudioController::Play(const std::string& id, engine::Transform* parent) {
  Item* item = IDToBaseItem(id);
  // An unknown id still goes to StartItem, which reports it; the zeros are never used.
  return item ? StartItem(item, parent, item->volume, item->pitch, item->fadeIn, item->fadeInTime, id)
              : StartItem(nullptr, parent, 0, 0, false, 0, id);
}

AudioObject* AudioController::Play(const std::string& id, engine::Transform* parent, float volume, float pitch) {
  Item* item = IDToBaseItem(id);
  // Only volume and pitch are overridden; the fade still comes from the item.
  return StartItem(item, parent, volume, pitch, item && item->fadeIn, item ? item->fadeInTime : 0, id);
}

AudioObject* AudioController::Play(const Item& item, engine::Transform* parent) {
  return StartItem(&item, parent, item.volume, item.pitch, item.fadeIn, item.fadeInTime, item.ID);
}

AudioObject* AudioController::Play(const Item& item, engine::Transform* parent, float volume, float pitch) {
  return StartItem(&item, parent, volume, pitch, item.fadeIn, item.fadeInTime, item.ID);
}

AudioObject* AudioController::PlayFadeIn(const std::string& id, engine::Transform* parent, float fadeInTime) {
  Item* item = IDToBaseItem(id);
  // Forces a fade of the given length, whatever the item's own fade setting says.
  return StartItem(item, parent, item ? item->volume : 0, item ? item->pitch : 0, true, fadeInTime, id);
}

// The item is looked up before a sound object is taken, so an unknown id
// takes nothing from the free list.
AudioObject* AudioController::StartItem(const Item* item, engine::Transform* parent, float volume, float pitch,
                                        bool fadeIn, float fadeInTime, const std::string& id) {
  if (!item) {
    // The insert succeeds only the first time an id is seen, so a sound requested every frame logs
    // one warning.
    if (_reportedIds.insert(id).second)
      engine::Debug::LogWarning("AudioController: no sound item \"" + id + "\"; nothing plays");
    return nullptr;
  }
  AudioObject* audioObject = AllocationAudioObject();
  if (!audioObject) return nullptr;
  audioObject->InitializePlay(*item, parent, volume, pitch, fadeIn, fadeInTime);
  // An object that could not start (no audio source) went back to the free
  // list; a caller holding it would share it with the next play.
  return audioObject->isPlaying() ? audioObject : nullptr;
}

AudioObject* AudioController::AllocationAudioObject() {
  for (auto& slot : _pools)
    if (AudioObject* idle = slot.get()) {
      // Emptying the slot marks the object as in use, so the next play cannot take it too.
      slot = nullptr;
      return idle;
    }
  // With no idle object a new one is made, so the pool size does not limit how many sounds play at
  // once.
  return MakeAudioObject();
}

AudioObject* AudioController::MakeAudioObject() {
  if (!baseAudioObject) {
    engine::Debug::LogError("AudioController: no sound-object template (baseAudioObject); nothing plays");
    return nullptr;
  }
  engine::GameObject* go = SceneObjectTool::Instantiate(baseAudioObject.get());
  if (!go) return nullptr;
  go->SetActive(true);  // the authored template waits inactive under the manager
  AudioObject* audioObject = go->GetComponent<AudioObject>();
  if (!audioObject) {
    engine::Debug::LogError("AudioController: the sound-object template has no AudioObject");
    // The copy is destroyed at once so that it does not linger in the scene; the null pointer is
    // then returned.
    engine::DestroyImmediate(go);
  }
  return audioObject;
}

void AudioController::FillPool(int count) {
  int idle = 0;
  for (auto& slot : _pools) idle += slot.get() != nullptr;
  // Counts from the objects already idle: with 4 idle and a count of 10, six are made. A failed
  // creation ends the fill early.
  for (; idle < count; ++idle) {
    AudioObject* audioObject = MakeAudioObject();
    if (!audioObject) return;
    // Room is reserved before the object enters the pool, while it is not yet playing.
    audioObject->ReserveFor(items);
    InsertPool(audioObject);
  }
}

void AudioController::InsertPool(AudioObject* audioObject) {
  if (!audioObject) return;
  // The first empty slot is reused before the pool grows.
  for (auto& slot : _pools)
    if (!slot) {
      slot = audioObject;
      return;
    }
  // The old count is the index of the first new slot: a full pool of 30 grows to 35 and the object
  // goes in slot 30.
  int first = _poolCount;
  AddPoolBlock();
  _pools[first] = audioObject;
}

void AudioController::AddPoolBlock() {
  // The count and the vector's size must grow together, since InsertPool uses the count as an
  // index.
  _poolCount += DEFAULT_POOL_BLOCK_SIZE;
  _pools.resize(_poolCount);
}

void AudioController::RefreshStoredVolumes() {
  _musicVolume = VariableSystem::volumeMusic();
  _effectVolume = VariableSystem::volumeSFX();
}

void AudioController::Awake() { RefreshStoredVolumes(); }
void AudioController::Update() { RefreshStoredVolumes(); }
void AudioController::OnApplicationPause(bool paused) { applicationPause = paused; }
