/*
 * Plays small generated sounds through the sound manager and checks the free list, volumes, clip
 * choice, fades, pause and widget sounds as time is stepped. The AudioControllerTest cases run on
 * content written by SetUp, so the clip lengths of 2 s, 0.1 s and 0.05 s decide how long a sound
 * lasts. Play takes effect at once, while ends, fades and changed volumes show only after Step has
 * let the sound objects update. The last fixture checks the game's own sound list instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/AudioController.h"
#include "core/AudioController_T.h"
#include "core/AudioObject.h"
#include "core/CTime.h"
#include "core/UIToolkitSound.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

namespace {

// Builds a mono 16-bit PCM file in memory. For 0.1 s that is 2205 frames, so 4410 data bytes
// follow the header.
std::string Wav(float seconds) {
  // Appends the low bytes of v, lowest first, as the WAV format requires: 22050 in four bytes
  // becomes 22 56 00 00 in hex.
  auto put = [](std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // The cast drops a part frame: 0.05 s gives 1102.5, so 1102 frames are written.
  uint32_t frames = static_cast<uint32_t>(seconds * 22050);
  std::string s = "RIFF";
  // This size counts what follows it: 36 bytes of remaining header plus two bytes per frame.
  put(s, 36 + frames * 2, 4);
  s += "WAVEfmt ";
  put(s, 16, 4);
  put(s, 1, 2);
  put(s, 1, 2);
  put(s, 22050, 4);
  // Bytes per second must agree with the fields around it: 22050 frames of 2 bytes each.
  put(s, 44100, 4);
  put(s, 2, 2);
  put(s, 16, 2);
  s += "data";
  put(s, frames * 2, 4);
  for (uint32_t i = 0; i < frames; ++i) put(s, (i % 2) ? 8000 : 0, 2);
  return s;
}

// Two entries are wrong on purpose: itemCount says 7 for eight items, and "orphan" names a
// category that is not listed. The AudioObject child is inactive, so it serves as the model for
// sounds and is not itself counted as one.
const char* kTemplate = R"({"template": {"name": "AudioController",
 "components": [{"type": "AudioController", "baseAudioObject": {"ref": "AudioObject"},
  "categorys": [{"ID": "Music", "volume": 0.8}, {"ID": "Effects", "volume": 1}],
  "items": [
   {"categoryID": "Music", "ID": "music", "loop": true, "clips": [{"asset": "Sounds/long"}]},
   {"categoryID": "Effects", "ID": "short", "clips": [{"asset": "Sounds/short"}]},
   {"categoryID": "Effects", "ID": "three", "loop": true,
    "clips": [{"asset": "Sounds/a"}, {"asset": "Sounds/b"}, {"asset": "Sounds/c"}]},
   {"categoryID": "Effects", "ID": "random", "loop": true, "pickClipMode": 1,
    "clips": [{"asset": "Sounds/a"}, {"asset": "Sounds/b"}, {"asset": "Sounds/c"}]},
   {"categoryID": "Effects", "ID": "fade", "fadeIn": true, "fadeInTime": 0.5, "clips": [{"asset": "Sounds/long"}]},
   {"categoryID": "Nowhere", "ID": "orphan", "minVolume": 0.2, "diffVolume": 0.5, "clips": [{"asset": "Sounds/long"}]},
   {"categoryID": "Effects", "ID": "a", "clips": [{"asset": "Sounds/a"}]},
   {"categoryID": "Effects", "ID": "hidden", "clips": [{"asset": "Sounds/short"}]}],
  "itemCount": 7}],
 "children": [{"name": "AudioObject", "active": false, "components": [{"type": "AudioSource"},
  {"type": "AudioObject", "audio": {"ref": "AudioObject"}, "gameObject": {"ref": "AudioObject"}, "transform": {"ref": "AudioObject"}}]}]}})";

class AudioControllerTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UseTestContent();
    WriteContent("Sounds/long.wav", Wav(2.0f));
    WriteContent("Sounds/short.wav", Wav(0.1f));
    for (const char* n : {"a", "b", "c"}) WriteContent(std::string("Sounds/") + n + ".wav", Wav(0.05f));
    WriteContent("Prefab/Manager/AudioController.json", kTemplate);
    // The fade tests advance up to 0.25 s per step, and a limit of 1 s leaves such steps whole.
    CTime::instance()->maximumAllowedTimestep = 1;
    manager = AudioController::instance();
    ASSERT_TRUE(manager);
  }
  // Counts by the object's own state, not its source's: a sound whose clip has run out still
  // counts until its Update stops it.
  int Playing() {
    int n = 0;
    for (AudioObject* o : engine::FindObjectsOfType<AudioObject>())
      if (o->isPlaying()) ++n;
    return n;
  }
  // Counts idle objects waiting for reuse. A slot is empty when its object is in use or has been
  // destroyed.
  int Filled() {
    int n = 0;
    for (auto& slot : manager->_pools)
      if (slot) ++n;
    return n;
  }
  AudioController* manager = nullptr;
};

TEST_F(AudioControllerTest, PoolGrowsByABlockAndReusesTheLowestSlot) {
  EXPECT_EQ(manager->_poolCount, AudioController::DEFAULT_POOL_SIZE);
  std::vector<AudioObject*> sounds;
  for (int i = 0; i < 31; ++i) sounds.push_back(manager->Play("short", nullptr));
  EXPECT_EQ(std::set<AudioObject*>(sounds.begin(), sounds.end()).size(), 31u);
  EXPECT_EQ(Playing(), 31);
  Step(10, 1.0 / 60.0);  // the 0.1 s clips end; every object returns
  EXPECT_EQ(Playing(), 0);
  // The 31 returning objects do not fit the starting size, so the list has grown to 35 slots, four
  // of them empty.
  EXPECT_EQ(manager->_poolCount, 35);
  ASSERT_EQ(manager->_pools.size(), 35u);
  EXPECT_TRUE(manager->_pools[30]);
  EXPECT_FALSE(manager->_pools[31]);
  EXPECT_EQ(Filled(), 31);

  AudioObject* lowest = manager->_pools[0].get();
  EXPECT_EQ(manager->Play("short", nullptr), lowest);
  EXPECT_FALSE(manager->_pools[0]);
  // Stopping twice returns the object once.
  lowest->Stop();
  lowest->Stop();
  // The play left 30 idle objects and the first Stop makes it 31. The second finds _play already
  // false and leaves before InsertPool, which would otherwise list the object twice.
  EXPECT_EQ(Filled(), 31);
}

TEST_F(AudioControllerTest, AnIdleObjectDestroyedWithItsParentCountsAsEmpty) {
  auto* parent = new engine::GameObject("Bike");
  AudioObject* first = manager->Play("short", parent->transform());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->transform()->parent(), parent->transform());
  Step(10);
  // Stopping does not detach the object: it waits in its slot while still a child of the bike, and
  // so is destroyed along with it.
  EXPECT_EQ(manager->_pools[0].get(), first);
  engine::Destroy(parent);
  Step(1);
  // The slot's reference reads as null once the object is gone, so the next play has to pass over
  // it and still deliver a working sound.
  EXPECT_FALSE(manager->_pools[0]);
  AudioObject* next = manager->Play("short", nullptr);
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->isPlaying());
}

TEST_F(AudioControllerTest, VolumeIsRatioTimesCategoryTimesStoredVolumeTimesGlobal) {
  engine::PlayerPrefs::SetFloat("volumeMusic", 0.5f);
  engine::PlayerPrefs::SetFloat("volumeSFX", 0.25f);
  AudioObject* music = manager->Play("music", nullptr);
  AudioObject* effect = manager->Play("short", nullptr);
  Step(1);
  EXPECT_NEAR(music->audio->volume, 0.4f, 1e-6);   // 1 x 0.8 x 0.5
  EXPECT_NEAR(effect->audio->volume, 0.25f, 1e-6);  // 1 x 1 x 0.25

  // The pause mute holds when a new sound starts.
  manager->allVolume = 0;
  AudioObject* during = manager->Play("music", nullptr);
  EXPECT_EQ(manager->allVolume, 0.0f);
  // No step is needed here: InitializePlay sets the volume before it starts the source, so a muted
  // sound is silent from its first moment.
  EXPECT_EQ(during->audio->volume, 0.0f);
  manager->allVolume = 1;

  // The music slider scales music only; the effects slider effects only.
  auto* wrapper = (new engine::GameObject("Wrapper"))->AddComponent<AudioController_T>();
  // This wrapper has no sources assigned, so the setters skip them and act only through the stored
  // values and the manager's refresh.
  wrapper->SetVolumeMusic(0.3f);
  wrapper->SetVolumeSfx(1.0f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("volumeMusic"), 0.3f);
  Step(1);
  EXPECT_NEAR(music->audio->volume, 0.8f * 0.3f, 1e-6);
  // The 0.1 s effect may have ended by now, and a stopped object no longer updates its source. In
  // that case the expectation compares 1 with 1 and passes.
  EXPECT_NEAR(effect->isPlaying() ? effect->audio->volume : 1.0f, 1.0f, 1e-6);

  // The holder's ratio and the category volume apply on the next step.
  music->set_volume(0.5f);
  // With the category at 1, what remains is the holder's 0.5 times the stored 0.3, or 0.15. Sounds
  // look the category up by index on each update, so one already playing follows the change.
  manager->categorys[0].volume = 1;
  Step(1);
  EXPECT_NEAR(music->audio->volume, 0.5f * 0.3f, 1e-6);
  music->set_pitch(0.5f);
  EXPECT_FLOAT_EQ(music->audio->pitch, 1.5f);  // minPitch 1 + diffPitch 1 x 0.5
}

TEST_F(AudioControllerTest, UnknownIdsAndMissingCategories) {
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "\"orphan\""));
  ASSERT_TRUE(manager->IDToBaseItem("hidden"));
  EXPECT_TRUE(manager->IDToBaseItem("hidden")->category) << "the last item, linked too";
  EXPECT_EQ(manager->Play("nope", nullptr), nullptr);
  EXPECT_EQ(manager->Play("nope", nullptr, 1, 1), nullptr);
  EXPECT_EQ(manager->PlayFadeIn("nope", nullptr, 1), nullptr);
  // Three failed plays through three forms of the call give a single report, so an id missing from
  // content does not flood the log.
  EXPECT_EQ(CountLogs("\"nope\""), 1);
  // A failed lookup must come before an object is taken or made: nothing is active and nothing was
  // put in the free list.
  EXPECT_EQ(engine::FindObjectsOfType<AudioObject>().size(), 0u);
  EXPECT_EQ(Filled(), 0);

  AudioObject* orphan = manager->Play("orphan", nullptr);
  ASSERT_TRUE(orphan);
  EXPECT_NEAR(orphan->audio->volume, 0.7f, 1e-6);  // 0.2 + 0.5 x 1, category volume 1
}

// The content's count says 7 of 8 items: the list wins, once reported.
TEST_F(AudioControllerTest, ACountBelowTheListIsReportedOnceAndEveryItemPlays) {
  EXPECT_EQ(CountLogs("counts 7 sound items but lists 8"), 1);
  EXPECT_EQ(manager->itemCount, 8);
  AudioObject* last = manager->Play("hidden", nullptr);
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->isPlaying());
  // Setting up again adds no second report, as itemCount was corrected to 8 and now agrees with
  // the list.
  manager->OnInstance();
  EXPECT_EQ(CountLogs("sound items but lists"), 1);
  EXPECT_EQ(CountLogs("no sound item"), 0);
}

TEST_F(AudioControllerTest, AnObjectWithoutASourceStaysInTheFreeList) {
  // New sounds are cloned from this object, so from here on they come without a source and
  // InitializePlay gives up on them.
  manager->baseAudioObject->audio = nullptr;
  EXPECT_EQ(manager->Play("short", nullptr), nullptr);
  // The failed object was handed back to the free list before Play returned null, so it is not
  // lost.
  EXPECT_EQ(Filled(), 1);
  EXPECT_EQ(manager->Play("short", nullptr), nullptr);
  EXPECT_EQ(Filled(), 1) << "the idle object is taken again, not cloned anew";
  EXPECT_TRUE(HasLog(engine::LogType::Error, "no audio source"));
}

TEST_F(AudioControllerTest, LaterCategoryWithTheSameIdWins) {
  manager->categorys.push_back({"Music", 0.1f});
  // Adding a category can move the entries in memory, so the items' category pointers hold only
  // after OnInstance has linked them again. The new entry has index 2, after "Music" at 0 and
  // "Effects" at 1.
  manager->OnInstance();
  EXPECT_EQ(manager->IDToBaseItem("music")->category, &manager->categorys[2]);
}

TEST_F(AudioControllerTest, SequenceAndRandomClipChoice) {
  AudioObject* seq = manager->Play("three", nullptr);
  std::vector<int> order = {seq->clipIndex()};
  for (int i = 0; i < 40; ++i) {
    Step(1);
    // Records only changes of clip, since one 0.05 s clip can last over several steps.
    if (seq->clipIndex() != order.back()) order.push_back(seq->clipIndex());
  }
  // Five entries are needed to see the wrap: 0, 1, 2, then 0 and 1 again.
  ASSERT_GE(order.size(), 5u);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i % 3));
  EXPECT_TRUE(seq->isPlaying());
  EXPECT_FALSE(seq->audio->loop);  // the object itself re-loops a multi-clip item

  AudioObject* one = manager->Play("music", nullptr);
  EXPECT_TRUE(one->audio->loop);  // a single clip loops in the source

  AudioObject* rnd = manager->Play("random", nullptr);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    Step(1);
    // The upper bound given to the random pick is exclusive, so with three clips the index stays
    // within 0 to 2.
    EXPECT_GE(rnd->clipIndex(), 0);
    EXPECT_LT(rnd->clipIndex(), 3);
    seen.insert(rnd->clipIndex());
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(AudioControllerTest, FadesRunOnTheGameClock) {
  AudioObject* in = manager->Play("fade", nullptr);
  EXPECT_EQ(in->fadeVolume(), 0.0f);
  // Each 0.1 s step is a fifth of the 0.5 s fade and adds 0.2.
  const float expect[] = {0.2f, 0.4f, 0.6f, 0.8f};
  for (float e : expect) {
    Step(1, 0.1);
    EXPECT_NEAR(in->fadeVolume(), e, 1e-5);
  }
  Step(1, 0.1);
  EXPECT_NEAR(in->fadeVolume(), 1.0f, 1e-5);
  // The fifth step lands at about 1, which may not count as past the end. This sixth one
  // overshoots to about 1.2, which ends the fade and sets exactly 1.
  Step(1, 0.1);
  EXPECT_EQ(in->fadeVolume(), 1.0f);

  AudioObject* out = manager->Play("music", nullptr);
  out->StopFadeOut(1);
  for (int i = 0; i < 4; ++i) {
    Step(1, 0.25);
    EXPECT_TRUE(out->isPlaying()) << i;
  }
  // Four steps of 0.25 bring the volume from 1 to exactly 0, but a fade-out ends only below 0. The
  // object therefore plays on silently until the fifth step.
  EXPECT_EQ(out->fadeVolume(), 0.0f);
  Step(1, 0.25);
  EXPECT_FALSE(out->isPlaying());

  AudioObject* held = manager->PlayFadeIn("music", nullptr, 1);
  CTime::instance()->timeScale = 0;
  Step(5, 0.1);
  EXPECT_EQ(held->fadeVolume(), 0.0f);
  // With the time scale at 0 each step subtracts nothing, so the volume stays at 0, never falls
  // below it, and the sound is not stopped.
  held->StopFadeOut(1);
  Step(5, 0.1);
  EXPECT_TRUE(held->isPlaying());
}

TEST_F(AudioControllerTest, PauseKeepsFinishedClipsAlive) {
  AudioObject* s = manager->Play("short", nullptr);
  manager->OnApplicationPause(true);
  Step(12);
  // During a pause Update returns before its end-of-clip check, so the object keeps its state
  // though its source is silent. The first step after the pause then stops it.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(s->audio->isPlaying());
  manager->OnApplicationPause(false);
  Step(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioControllerTest, SoundWrapperListIsOptionalAndFilledOnce) {
  AudioObject* s = manager->Play("short", nullptr);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->isPlaying());
  // Added after the first play, so the sound could not have joined the list then. It joins on a
  // later play.
  auto* wrapper = (new engine::GameObject("Wrapper"))->AddComponent<AudioController_T>();
  s->Stop();
  EXPECT_EQ(manager->Play("short", nullptr), s);
  s->Stop();
  EXPECT_EQ(manager->Play("short", nullptr), s);
  // Both later plays reuse the same object, and the search before adding keeps its source from
  // being listed twice.
  EXPECT_EQ(wrapper->lstAudioSource.size(), 1u);
}

TEST_F(AudioControllerTest, WidgetSoundsSkipARepeatWithinATenthOfASecond) {
  auto* listener = (new engine::GameObject("Camera"))->AddComponent<engine::AudioListener>();
  auto* shortClip = engine::Resources::Load<engine::AudioClip>("Sounds/short");
  auto* aClip = engine::Resources::Load<engine::AudioClip>("Sounds/a");
  UIToolkitSound::PlaySound(shortClip);
  UIToolkitSound::PlaySound(shortClip);
  EXPECT_EQ(Playing(), 1);
  // The guard compares clips: a different clip plays at once, even inside the tenth of a second.
  UIToolkitSound::PlaySound(aClip);
  EXPECT_EQ(Playing(), 2);
  for (AudioObject* o : engine::FindObjectsOfType<AudioObject>())
    EXPECT_EQ(o->transform()->parent(), listener->transform());
  Step(7, 1.0 / 60.0);  // more than 0.1 s of unscaled time
  // Seven steps last about 0.117 s, enough for earlier sounds to end, so the count is taken afresh
  // and only the difference is checked.
  int before = Playing();
  UIToolkitSound::PlaySound(aClip);
  EXPECT_EQ(Playing(), before + 1);
  // A quiet request is gated; a play by id has no guard.
  Step(7, 1.0 / 60.0);
  before = Playing();
  // The last play of this clip is more than 0.1 s old, so it is the low volume and not the repeat
  // guard that keeps it silent.
  UIToolkitSound::PlaySound(shortClip, 0.001f);
  EXPECT_EQ(Playing(), before);
  UIToolkitSound::PlaySound("a");
  UIToolkitSound::PlaySound("a");
  EXPECT_EQ(Playing(), before + 2);
}

TEST_F(AudioControllerTest, WithoutAListenerWidgetSoundsAddOneToTheMainCamera) {
  // The decoys are an object with no camera, an untagged camera and a tagged but disabled one. All
  // are made before the right one, so taking the first match would fail.
  new engine::GameObject("Plain");
  auto* other = (new engine::GameObject("Other"))->AddComponent<engine::Camera>();
  auto* off = new engine::GameObject("Off");
  off->set_tag("MainCamera");
  off->AddComponent<engine::Camera>()->set_enabled(false);
  auto* main = new engine::GameObject("Main");
  main->set_tag("MainCamera");
  main->AddComponent<engine::Camera>();
  UIToolkitSound::PlaySound("a");
  EXPECT_TRUE(main->GetComponent<engine::AudioListener>());
  EXPECT_FALSE(off->GetComponent<engine::AudioListener>());
  EXPECT_FALSE(other->gameObject()->GetComponent<engine::AudioListener>());
  EXPECT_EQ(UIToolkitSound::FindListener(), main->GetComponent<engine::AudioListener>());
  // Without a main camera, the first camera found takes it.
  engine::DestroyImmediate(main);
  // The listener went with the destroyed camera, so this play has to find a new place. The
  // disabled tagged camera is still passed over.
  UIToolkitSound::PlaySound("a");
  EXPECT_TRUE(other->gameObject()->GetComponent<engine::AudioListener>());
}

// Does not call UseTestContent, so the manager is built from the game's own content.
class ShippedSoundsTest : public engine::EngineTest {};

TEST_F(ShippedSoundsTest, EveryNamedSoundExistsWithClips) {
  AudioController* manager = AudioController::instance();
  ASSERT_TRUE(manager);
  // Every sound the game plays by id: from its code, then from its scenes and templates.
  for (const char* id : {"Wind", "Backfire", "Crash", "Road Normal Dirt", "Road Curb", "Road Dirt", "Road Grass",
                         "Engine Start", "Engine Fly", "Start Beep1", "Start Beep2", "Best Beep", "Loading",
                         "efx_ui_buy_get_10", "efx_ui_buy_get_05", "efx_ui_buy_get_11", "efx_ui_coin_01", "efx_ui_oil_01",
                         "efx_ui_helmet_change_01", "efx_ui_suit_change_01", "efx_ui_up_05", "efx_ui_upgrade_01",
                         "efx_ui_upgrade_02", "efx_ui_machine_setup_01", "efx_ui_ding_01",
                         "Race Loading", "BGM_Lobby", "BGM_InGame", "Engine Idle", "Engine Ground", "Gear Up", "Gear Down",
                         "Tire Brake Skid", "Tire Curve Skid", "efx_ui_button_click_01"}) {
    AudioController::Item* item = manager->IDToBaseItem(id);
    // Asserts rather than expects, because the following lines read through the pointer.
    ASSERT_TRUE(item) << id;
    EXPECT_TRUE(item->category) << id;
    ASSERT_FALSE(item->clips.empty()) << id;
    // A clip that resolves but holds no samples would play as silence, so the length is checked as
    // well as the reference.
    for (auto& clip : item->clips) EXPECT_TRUE(clip && clip->samples() > 0) << id;
  }
  // Sounds pass their category's index to StoredVolumeOf, so the order of the list matters. The
  // test template also puts its music first.
  EXPECT_EQ(manager->categorys[0].ID, "BGM");
  // The message is evaluated only when the expectation fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(logs.empty()) << logs.front().second;
}

}  // namespace
