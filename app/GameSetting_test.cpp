/*
 * Exercises the settings against a booted first scene and the real key-value store. Each test
 * starts from the fixture's Boot with a fixed system locale, then changes members or writes raw
 * keys, calls Load, Save or Apply, and checks the members, the store and the engine state they
 * drive. Restart drops everything in memory while keeping the data folder, which is how the tests
 * tell stored values from remembered ones. Boot does not load the settings, so a test that needs
 * stored values calls Load itself.
 */
#include "app/GameSetting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/GameRealtimeManager.h"
#include "app/MotorbikeData.h"
#include "app/PlayerPrefsTool.h"
#include "core/AudioController.h"
#include "core/CTime.h"
#include "core/Localization.h"
#include "core/ScreenTool.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "race/DistanceLOD.h"

using engine::PlayerPrefs;

namespace {

// Tests that go to the store directly must add this prefix themselves; GameSetting gets it from
// its category scope.
const std::string kCategory = GameSetting::PLAYER_PREFS_CATEGORY;

// The parts of a motorbike that the developer tuning reaches.
struct TuningBike {
  // AddAdminMotorbike is a template, so any type with these members will do and no real motorbike
  // has to be built.
  engine::Ref<MotorbikeData> data;
  struct {
    float topOffset1 = 0;
  } speed;
  float torqueOffset1 = 0;
  float curveResistanceOffset1 = 0;
  float brakeTorqueOffset1 = 0;
};

class GameSettingTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const char* all = std::getenv("LC_ALL");
    // Copied before the setenv below, which may invalidate the pointer getenv returned. The
    // optional keeps "not set" apart from "set to empty", so TearDown can restore either.
    savedLocale_ = all ? std::optional<std::string>(all) : std::nullopt;
    // Fixes the system language to English, so that the expected defaults do not depend on the
    // machine running the tests.
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    Boot();
  }
  void TearDown() override {
    if (savedLocale_) setenv("LC_ALL", savedLocale_->c_str(), 1);
    else unsetenv("LC_ALL");
    EngineTest::TearDown();
  }
  // The first scene with its application root, as the game starts.
  void Boot() {
    engine::RunBeforeSceneLoadHooks();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    Step(1);
    ASSERT_NE(GameController::Instance(), nullptr);
  }
  // A process restart: everything in memory goes, the data folder stays.
  void Restart() {
    // References taken before this point, such as one from Settings(), no longer refer to live
    // objects; fetch them again afterwards.
    engine::ResetEngine();
    Boot();
  }
  // Looked up through the root on each call, so it follows a Restart, unlike a reference held by
  // the test.
  GameSetting& Settings() { return *GameController::Instance()->dataContains->gameSetting; }
  GameData& Data() { return *GameController::Instance()->dataContains->gameData; }
  void OfferLanguages() {
    // The rows carry different units, so a check of the speed unit also shows which row was
    // selected.
    Data().localizeDatas = {{"English", "English", GameSetting::SpeedUnit::KPH, ""},
                            {"Vietnamese", "Tiếng Việt", GameSetting::SpeedUnit::MPH, ""}};
  }

 private:
  std::optional<std::string> savedLocale_;
};

TEST_F(GameSettingTest, FreshInstallLoadsTheDefaults) {
  GameSetting& s = Settings();
  // After Boot the settings are not loaded yet; with no stored keys this call leaves what
  // Initialize set.
  s.Load();
  EXPECT_TRUE(s.loaded());
  EXPECT_EQ(s.graphics, GameSetting::Graphics::High);
  EXPECT_EQ(s.controller, GameSetting::Controller::Button);
  EXPECT_EQ(s.camera, GameSetting::Camera::Meidum);
  EXPECT_EQ(s.speedUnit, GameSetting::SpeedUnit::KPH);
  EXPECT_EQ(s.language(), "English");
  EXPECT_FLOAT_EQ(s.BGM(), 1);
  EXPECT_FLOAT_EQ(s.effect(), 1);
  EXPECT_TRUE(s.installRun && s.showTotalInformation && s.drivingGuide && s.controllerGuide);
  EXPECT_TRUE(s.automaticDriving && s.downloadMillionBonus300Oil && s.downloadTenMillionBonus1000Oil);
  EXPECT_FALSE(s.controllerReverse || s.gameServiceMenu || s.starPointReviewMessage || s.purchaseMotorbikeAdvertise);
  EXPECT_EQ(s.tutorial, 0);
  EXPECT_FLOAT_EQ(s.buttonHandleSensitivity, 6);
  EXPECT_FLOAT_EQ(s.touchAcceleratorSensitivity, 6);
  EXPECT_FLOAT_EQ(s.accelerometerSensitivity, 2);
  EXPECT_EQ(s.setWorldRecordPublicProfileMessages[0] + s.setWorldRecordPublicProfileMessages[1], 0);
  EXPECT_TRUE(s.country.empty());
  EXPECT_TRUE(s.adminMotorbikes.empty());
  EXPECT_EQ(Localization::language(), "English");
  // Initialize creates the handler, and Find sees it under its class name.
  EXPECT_NE(engine::GameObject::Find("GameRealtimeManager"), nullptr) << "the pause and quit handler exists";
  EXPECT_TRUE(GameRealtimeManager::instance()->currentThreadIsMainThread());
}

TEST_F(GameSettingTest, FirstLanguageIsTheSystemOneWhenTheGameOffersIt) {
  struct Case {
    const char* locale;
    bool offered;  // the game data has language rows
    const char* language;
    GameSetting::SpeedUnit unit;
  };
  using U = GameSetting::SpeedUnit;
  // An offered system language is taken along with its row's unit. French has no row, so English
  // and its KPH row are used. With no rows at all the language is still English, but the unit is
  // the game data's default, MPH.
  for (Case c : {Case{"vi_VN.UTF-8", true, "Vietnamese", U::MPH}, Case{"fr_FR.UTF-8", true, "English", U::KPH},
                 Case{"vi_VN.UTF-8", false, "English", U::MPH}}) {
    setenv("LC_ALL", c.locale, 1);
    Data().localizeDatas.clear();
    Data().defaultSpeedUnit = U::MPH;  // a unit of its own, to tell it from the rows' units
    if (c.offered) OfferLanguages();
    // One booted game serves all the cases, which works because Load begins from the defaults and
    // nothing is saved in between.
    Settings().Load();
    EXPECT_EQ(Settings().language(), c.language) << c.locale << c.offered;
    EXPECT_EQ(Settings().speedUnit, c.unit) << c.locale << c.offered;
    EXPECT_EQ(Localization::language(), c.language) << c.locale << c.offered;
  }
}

TEST_F(GameSettingTest, StoredSpeedUnitWinsOverTheLanguagesOwn) {
  OfferLanguages();
  // Written straight to the store, with no speedUnit key beside it, as if only the language had
  // ever been stored.
  PlayerPrefs::SetString(kCategory + "language", "Vietnamese");
  Settings().Load();
  EXPECT_EQ(Settings().speedUnit, GameSetting::SpeedUnit::MPH) << "no stored unit: the language's";
  // 0 is KPH, the opposite of the Vietnamese row's MPH, so the next load shows which of the two
  // wins.
  PlayerPrefs::SetInt(kCategory + "speedUnit", 0);
  Settings().Load();
  EXPECT_EQ(Settings().language(), "Vietnamese");
  EXPECT_EQ(Settings().speedUnit, GameSetting::SpeedUnit::KPH);
}

TEST_F(GameSettingTest, SavedWithoutCheckEntriesAndReadBackAfterARestart) {
  GameSetting& s = Settings();
  s.graphics = GameSetting::Graphics::Low;
  // No Load has run since Boot, so this Save must return before writing anything.
  s.Save();
  EXPECT_FALSE(PlayerPrefs::HasKey(kCategory + "graphics")) << "nothing is saved before a load";

  s.Load();
  s.graphics = GameSetting::Graphics::Medium;
  s.camera = GameSetting::Camera::Wide;
  s.controller = GameSetting::Controller::Accelerometer2;
  s.accelerometerSensitivity = 4.5f;
  s.set_BGM(0.25f);
  s.set_effect(0.75f);
  s.country = "VN";
  s.setWorldRecordPublicProfileMessages = {3, 7};
  s.controllerReverse = true;
  s.downloadMillionBonus300Oil = false;
  // In member order: model name, motorbike reference, speed 5, torque 6, curve 0.5, brake 2. The
  // reference is null because it is never stored.
  s.adminMotorbikes.push_back({"Kestrel 2016 R6", nullptr, 5, 6, 0.5f, 2});
  // Stands for another owner's category being active when Save is called; the scope inside Save
  // must put it back.
  PlayerPrefsTool::category = "[Other] ";
  s.Save();
  EXPECT_EQ(PlayerPrefsTool::category, "[Other] ") << "the previous owner's category is back";
  // Medium is stored as its number, 2.
  EXPECT_EQ(PlayerPrefs::GetInt(kCategory + "graphics", -1), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(kCategory + "setWorldRecordPublicProfileMessages[1]", -1), 7);
  EXPECT_EQ(PlayerPrefs::GetString(kCategory + "adminMotorbikes.0.companyModelName"), "Kestrel 2016 R6");
  // These suffixed keys stay absent because Save holds ChecksOff for as long as it writes.
  EXPECT_FALSE(PlayerPrefs::HasKey(kCategory + "graphics_A"));
  EXPECT_FALSE(PlayerPrefs::HasKey(kCategory + "graphics_B"));

  Restart();
  GameSetting& back = Settings();
  // The flag is not stored, so a new process has to load before it can save.
  EXPECT_FALSE(back.loaded());
  back.Load();
  EXPECT_EQ(back.graphics, GameSetting::Graphics::Medium);
  EXPECT_EQ(back.camera, GameSetting::Camera::Wide);
  EXPECT_EQ(back.controller, GameSetting::Controller::Accelerometer2);
  EXPECT_FLOAT_EQ(back.accelerometerSensitivity, 4.5f);
  EXPECT_FLOAT_EQ(back.BGM(), 0.25f);
  EXPECT_FLOAT_EQ(back.effect(), 0.75f);
  EXPECT_EQ(back.country, "VN");
  EXPECT_EQ(back.setWorldRecordPublicProfileMessages[0], 3);
  EXPECT_EQ(back.setWorldRecordPublicProfileMessages[1], 7);
  EXPECT_TRUE(back.controllerReverse);
  EXPECT_FALSE(back.downloadMillionBonus300Oil);
  ASSERT_EQ(back.adminMotorbikes.size(), 1u);
  EXPECT_EQ(back.adminMotorbikes[0].companyModelName, "Kestrel 2016 R6");
  EXPECT_FLOAT_EQ(back.adminMotorbikes[0].curve, 0.5f);
  EXPECT_TRUE(PlayerPrefsTool::category.empty()) << "loading leaves no category behind";
}

TEST_F(GameSettingTest, VolumesAreTheSoundCategoriesVolumes) {
  // The two volumes differ, so swapped category indices would fail the checks below.
  PlayerPrefs::SetFloat(kCategory + "BGM", 0.4f);
  PlayerPrefs::SetFloat(kCategory + "effect", 0.6f);
  Settings().Load();
  AudioController* audio = AudioController::instance();
  ASSERT_NE(audio, nullptr);
  ASSERT_GE(audio->categorys.size(), 2u);
  EXPECT_FLOAT_EQ(audio->categorys[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(audio->categorys[1].volume, 0.6f);
  // The setter reaches the sound manager at once, without a Save or Apply, and must leave the
  // music category alone.
  Settings().set_effect(0.1f);
  EXPECT_FLOAT_EQ(audio->categorys[1].volume, 0.1f);
  EXPECT_FLOAT_EQ(audio->categorys[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(audio->allVolume, 1) << "the pause factor is not a volume setting";
}

TEST_F(GameSettingTest, ApplySetsQualityDetailAndFrameRateByGraphicsLevel) {
  struct Case {
    GameSetting::Graphics graphics;
    int quality, lod;
  };
  using G = GameSetting::Graphics;
  // Medium and High share one result, and 9, which names no level, gets the same through the
  // default branch.
  for (Case c : {Case{G::VeryLow, 6, 1}, Case{G::Low, 7, 1}, Case{G::Medium, 8, 0}, Case{G::High, 8, 0},
                 Case{static_cast<G>(9), 8, 0}}) {
    // The detail level 5, quality 0 and vertical sync 1 differ from every expected value, so a
    // pass shows that Apply itself wrote them.
    DistanceLOD::beginLevel = 5;
    engine::QualitySettings::SetQualityLevel(0);
    engine::QualitySettings::set_vSyncCount(1);
    Settings().graphics = c.graphics;
    Settings().Apply();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.quality) << static_cast<int>(c.graphics);
    EXPECT_EQ(DistanceLOD::beginLevel, c.lod) << static_cast<int>(c.graphics);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    // The lowest frame rate of 15 shows up as the clock's longest step, 1/15 s.
    EXPECT_NEAR(CTime::instance()->maximumAllowedTimestep, 1.0f / 15, 1e-6f);
  }
}

TEST_F(GameSettingTest, ARunStartedInAnySceneHasTheSettingsFrameRateCap) {
  // The start hooks run before the first scene, whichever it is: a ride
  // started straight from its scene is capped like one that came from the lobby.
  engine::Application::set_targetFrameRate(-1);
  engine::QualitySettings::set_vSyncCount(1);
  // The fixture's Boot has already run the hooks, so both values are spoiled above and the hooks
  // run a second time. Apply is not called in this test.
  engine::RunBeforeSceneLoadHooks();
  ASSERT_TRUE(engine::SceneManager::LoadScene("TestRide"));
  Step(2);
  EXPECT_EQ(engine::Application::targetFrameRate(), GameSetting::TARGET_FRAME_RATE);
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
}

TEST_F(GameSettingTest, EachTutorialStartsOnceAcrossARestart) {
  Settings().Load();
  EXPECT_TRUE(Settings().IsTutorial(GameSetting::Tutorial::Lobby));
  EXPECT_FALSE(Settings().IsTutorial(GameSetting::Tutorial::Lobby));
  // At this point only the Lobby bit is stored, so tutorial is 1 on disk.
  Settings().Save();
  Restart();
  Settings().Load();
  EXPECT_FALSE(Settings().IsTutorial(GameSetting::Tutorial::Lobby));
  // The Race bit is still clear after the restart; setting it makes 1 | 2 = 3, which the next line
  // checks.
  EXPECT_TRUE(Settings().IsTutorial(GameSetting::Tutorial::Race));
  EXPECT_EQ(Settings().tutorial, 3);
}

TEST_F(GameSettingTest, InGameSensitivities) {
  struct Case {
    float setting, accelerometer, touch;
  };
  // The accelerometer value is (setting - 1) * 0.167 + 1, so 7 gives 6 * 0.167 + 1 = 2.002 and 6
  // gives 1.835. Touch adds 2, so 7 gives 9 and 6 gives 8.
  for (Case c : {Case{1, 1, 3}, Case{7, 2.002f, 9}, Case{6, 1.835f, 8}}) {
    Settings().accelerometerSensitivity = c.setting;
    Settings().touchHandleSensitivity = c.setting;
    Settings().touchAcceleratorSensitivity = c.setting;
    EXPECT_NEAR(Settings().inGameAccelerometerSensitivity(), c.accelerometer, 1e-5f) << c.setting;
    EXPECT_FLOAT_EQ(Settings().inGameTouchHandleSensitivity(), c.touch) << c.setting;
    EXPECT_FLOAT_EQ(Settings().inGameTouchAcceleratorSensitivity(), c.touch) << c.setting;
  }
}

TEST_F(GameSettingTest, ChangeResolutionKeepsTheDevicesAspect) {
  // Has to come before the first ChangeResolution, which remembers this as the device size. It is
  // set windowed so that the full-screen check below proves something.
  engine::Screen::SetResolution(1920, 1080, false);
  struct Case {
    int width, height, wantWidth, wantHeight;
  };
  // The calls follow one another on the same settings, so the later cases also show that the
  // device size stays 1920x1080 after the screen has shrunk. The first request already has the
  // device's aspect and comes back unchanged; the last equals the device size and takes the
  // fallback.
  for (Case c : {Case{1280, 720, 1280, 720}, Case{1600, 1000, 1777, 1000}, Case{1800, 600, 1800, 1012},
                 Case{2000, 700, 1920, 1080}, Case{1920, 1080, 1920, 1080}}) {
    Settings().ChangeResolution(c.width, c.height);
    EXPECT_EQ(engine::Screen::width(), c.wantWidth) << c.width << "x" << c.height;
    EXPECT_EQ(engine::Screen::height(), c.wantHeight) << c.width << "x" << c.height;
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_EQ(ScreenTool::width, c.wantWidth);
    EXPECT_EQ(ScreenTool::height, c.wantHeight);
  }
}

TEST_F(GameSettingTest, EditedDeveloperSwitchesAreUsedAsStoredWithOrWithoutTheDeveloperOption) {
  // Switches are stored as integers, so a 1 written here reads back as true.
  for (const char* key : {"administratorMenu", "administratorUserAI", "adminRewardMessage"})
    PlayerPrefs::SetInt(kCategory + key, 1);
  // A stored list is a Count key plus one group of keys per index; Count has to cover index 0 for
  // the entry below to be read.
  PlayerPrefs::SetInt(kCategory + "adminMotorbikes.Count", 1);
  PlayerPrefs::SetString(kCategory + "adminMotorbikes.0.companyModelName", "Kestrel 2016 R6");
  PlayerPrefs::SetFloat(kCategory + "adminMotorbikes.0.speed", 40);
  PlayerPrefs::SetFloat(kCategory + "adminMotorbikes.0.torque", 30);
  PlayerPrefs::SetFloat(kCategory + "adminMotorbikes.0.curve", 0.5f);
  PlayerPrefs::SetFloat(kCategory + "adminMotorbikes.0.brake", 20);
  // The company, year and model must join to exactly "Kestrel 2016 R6" to match the stored entry.
  // The colour takes no part in that match.
  auto* record = (new engine::GameObject("Kestrel"))->AddComponent<MotorbikeData>();
  record->companyName = "Kestrel";
  record->year = 2016;
  record->modelName = "R6";
  record->colorName = "Red";

  // Both passes expect the same values. The second one reads what the first pass's Save wrote, so
  // it also covers a round trip.
  for (bool developer : {false, true}) {
    engine::Application::set_developerMode(developer);
    GameSetting& s = Settings();
    s.Load();
    EXPECT_TRUE(s.administratorMenu()) << developer;
    EXPECT_TRUE(s.administratorUserAI()) << developer;
    EXPECT_TRUE(s.adminRewardMessage()) << developer;
    // A new bike for each pass, because the tuning is added to the offsets: reusing one would give
    // a speed offset of 80 the second time.
    TuningBike bike;
    bike.data = record;
    s.AddAdminMotorbike(bike);
    EXPECT_FLOAT_EQ(bike.speed.topOffset1, 40) << developer;
    EXPECT_FLOAT_EQ(bike.torqueOffset1, 30) << developer;
    // The curve alone is scaled: the stored 0.5 times UI_Shop::SHOW_CURVE_DIV arrives as 5.
    EXPECT_FLOAT_EQ(bike.curveResistanceOffset1, 5) << developer;
    EXPECT_FLOAT_EQ(bike.brakeTorqueOffset1, 20) << developer;
    s.Save();
    EXPECT_EQ(PlayerPrefs::GetInt(kCategory + "administratorUserAI", 0), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(kCategory + "adminMotorbikes.0.speed", 0), 40);
  }
  // The second pass left the option on.
  engine::Application::set_developerMode(false);

  // A model without an entry gets nothing.
  record->modelName = "R1";
  TuningBike other;
  other.data = record;
  // The record now joins to "Kestrel 2016 R1", for which there is no entry, so the call returns
  // before touching any offset.
  Settings().AddAdminMotorbike(other);
  EXPECT_FLOAT_EQ(other.speed.topOffset1 + other.torqueOffset1 + other.curveResistanceOffset1, 0);
  EXPECT_EQ(Settings().FindAdminMotorbike("Kestrel 2016 R1"), nullptr);
  EXPECT_NE(Settings().FindAdminMotorbike("Kestrel 2016 R6"), nullptr);
}

}  // namespace
