/*
 * Drives the game data's calls for creating, adding, selecting and upgrading equipment, then
 * compares the live objects and the stored keys with what the catalogue IDs should give. Each test
 * begins with a freshly booted first scene and loaded data. Items are told apart by object name or
 * by pointer, since a worn suit or tire shows as a shared material taken from its template. Old
 * objects are held in engine::Ref and looked at a frame later, because the reference turns false
 * once its object is destroyed. Random draws are seeded or repeated many times so that each
 * permitted result has a chance to appear.
 */
#include <gtest/gtest.h>
#include "riding/RiderModel.h"
#include "riding/RiderController.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "app/GameDataFixture.h"
#include "engine/math/Random.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"

using engine::PlayerPrefs;

namespace {

class GameDataEquipmentTest : public GameDataTest {
 protected:
  // The base set-up must run first: it boots the scene and points GameData::instance at the live
  // data, which Data() dereferences.
  void SetUp() override {
    GameDataTest::SetUp();
    Data().Load();
  }
  // Returned as a raw pointer because callers compare identity, not looks. It is null for a tire
  // that was given no shared material.
  static const engine::MaterialAsset* TireMaterial(MotorbikeController* bike) {
    return bike->modelOriginal->rearTires[0]->sharedMaterial.get();
  }
  // The rider's own model: what it wears rides with it.
  static RiderModel* ModelOf(engine::GameObject* rider) {
    // Gives null for an object without a RiderController. SuitMaterial and HelmetMount use the
    // result unchecked, so they need a real rider.
    auto* controller = rider->GetComponent<RiderController>();
    return controller ? controller->modelOriginal.get() : nullptr;
  }
  static const engine::MaterialAsset* SuitMaterial(engine::GameObject* rider) {
    return ModelOf(rider)->suit->GetComponent<engine::MeshRenderer>()->sharedMaterial.get();
  }
  static engine::Transform* HelmetMount(engine::GameObject* rider) { return ModelOf(rider)->helmetPosition.get(); }
  static const engine::MaterialAsset* OwnMaterial(engine::GameObject* templateObject) {
    return templateObject->GetComponent<engine::MeshRenderer>()->sharedMaterial.get();
  }
};

}  // namespace

TEST_F(GameDataEquipmentTest, UpgradesAddToTheSelectedBikeWithinItsLevelsAndAreSaved) {
  GameData& d = Data();
  GameData::PurchaseMotorbike* bike = d.selectPurchaseMotorbike();
  ASSERT_NE(bike, nullptr);
  // The cases below expect levels to stop at 15. Asserting the table's size here makes a changed
  // catalogue fail at this line instead of as a puzzling level.
  ASSERT_EQ(bike->data->upgradeRequireds.size(), 15u);
  struct Case {
    // Pointers to members let one loop run four level counters, each with its own add method.
    int GameData::PurchaseMotorbike::*level;
    void (GameData::*add)(int);
    int from, n, expected;
  };
  using P = GameData::PurchaseMotorbike;
  // 13 + 5 is 18 and stops at 15; 13 - 20 is -7 and stops at 0. The last case adds the largest int
  // to 2, which must end at 15 rather than wrap to a negative number.
  for (Case c : {Case{&P::upgradeCurveLevel, &GameData::AddUpgradeCurveLevel, 13, 5, 15},
                 Case{&P::upgradeCurveLevel, &GameData::AddUpgradeCurveLevel, 13, -20, 0},
                 Case{&P::upgradeSpeedLevel, &GameData::AddUpgradeSpeedLevel, 0, 1, 1},
                 Case{&P::upgradeTorqueLevel, &GameData::AddUpgradeTorqueLevel, 14, 1, 15},
                 Case{&P::upgradeBrakeLevel, &GameData::AddUpgradeBrakeLevel, 2, 2147483647, 15}}) {
    bike->*c.level = c.from;
    (d.*c.add)(c.n);
    EXPECT_EQ(bike->*c.level, c.expected) << c.from << " + " << c.n;
  }
  // The cases share one bike and run in order, so the curve key holds the second case's 0. A
  // lowered level is therefore saved as well as a raised one.
  EXPECT_EQ(StoredInt("purchaseMotorbikes.0.upgradeCurveLevel"), 0);
  EXPECT_EQ(StoredInt("purchaseMotorbikes.0.upgradeBrakeLevel"), 15);
}

TEST_F(GameDataEquipmentTest, ReselectingRebuildsTheBikeButNotTheRiderSuitOrHelmet) {
  GameData& d = Data();
  // Held as references so that the old objects can still be asked about after the selection calls;
  // a raw pointer to the destroyed bike would dangle.
  engine::Ref<MotorbikeController> bike = d.selectMotorbike;
  engine::Ref<engine::GameObject> rider = d.selectRider, suit = d.selectSuit, helmet = d.selectHelmet;
  d.set_selectPurchaseMotorbikeIndex(0);
  d.set_selectPurchaseRiderIndex(0);
  d.set_selectPurchaseSuitIndex(0);
  d.set_selectPurchaseHelmetIndex(0);
  Step(1);
  EXPECT_FALSE(bike) << "the old bike is destroyed";
  ASSERT_TRUE(d.selectMotorbike);
  EXPECT_EQ(d.selectPurchaseMotorbikeIndex(), 0);
  EXPECT_EQ(d.selectRider.get(), rider.get());
  EXPECT_EQ(d.selectSuit.get(), suit.get());
  EXPECT_EQ(d.selectHelmet.get(), helmet.get());
}

TEST_F(GameDataEquipmentTest, TheSelectionDressesItsLiveObjectsWhichOutliveTheScene) {
  GameData& d = Data();
  // The first argument is the catalogue ID. Each new item lands at index 1, behind the one owned
  // from the start, so the selections below pass 1 while names and templates follow the ID.
  d.AddPurchaseMotorbike(4, 3, 4);
  d.AddPurchaseSuit(2);
  d.AddPurchaseHelmet(1);
  d.AddPurchaseRider(2);
  d.set_selectPurchaseMotorbikeIndex(1);
  d.set_selectPurchaseSuitIndex(1);
  d.set_selectPurchaseHelmetIndex(1);
  engine::Ref<engine::GameObject> oldRider = d.selectRider;
  // The rider is changed last on purpose of the checks below: suit and helmet were already chosen
  // for the old rider and have to carry over to the new one.
  d.set_selectPurchaseRiderIndex(1);
  Step(1);
  EXPECT_FALSE(oldRider) << "the old rider is destroyed";

  ASSERT_TRUE(d.selectMotorbike && d.selectRider && d.selectSuit && d.selectHelmet);
  EXPECT_EQ(d.selectMotorbike->gameObject()->name(), "Motorbike_06");
  EXPECT_EQ(TireMaterial(d.selectMotorbike.get()), OwnMaterial(d.CreateTire(4))) << "dressed with its tires";
  EXPECT_EQ(d.selectRider->name(), "Rider_03");
  // CreateSuit hands out the same object for the same ID, so pointer equality holds. A suit is
  // worn by its material alone and needs no copy.
  EXPECT_EQ(d.selectSuit.get(), d.CreateSuit(2)) << "the suit's template itself";
  EXPECT_EQ(SuitMaterial(d.selectRider.get()), OwnMaterial(d.selectSuit.get()));
  engine::Transform* mount = HelmetMount(d.selectRider.get());
  EXPECT_EQ(d.selectHelmet->transform()->parent(), mount) << "the helmet moved to the new rider";
  EXPECT_EQ(d.selectHelmet->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(d.selectHelmet->name(), "Helmet_02");
  EXPECT_EQ(ModelOf(d.selectRider.get())->helmet.get(), d.selectHelmet.get()) << "the model wears it";
  // Two children here would mean that the chosen helmet was put on over the one the rider's
  // template comes with.
  EXPECT_EQ(HelmetMount(d.selectRider.get())->childCount(), 1) << "the template's own helmet is off";

  // A suit chosen later reaches the rider too.
  d.set_selectPurchaseSuitIndex(0);
  // No frame is stepped in between: the new suit must show as soon as the index is set.
  EXPECT_EQ(SuitMaterial(d.selectRider.get()), OwnMaterial(d.CreateSuit(0)));

  // Another scene: the selection stays.
  ASSERT_TRUE(engine::SceneManager::LoadScene("TestRide"));
  Step(2);
  EXPECT_TRUE(d.selectMotorbike && d.selectRider && d.selectHelmet);

  // Without a rider the helmet stays selected, unmounted.
  d.set_selectPurchaseRiderIndex(-1);
  Step(1);
  EXPECT_FALSE(d.selectRider);
  // The helmet hung below the destroyed rider's mount. It can only still be alive because it was
  // taken off before the rider went.
  ASSERT_TRUE(d.selectHelmet);
  EXPECT_EQ(d.selectHelmet->transform()->parent(), nullptr);
}

TEST_F(GameDataEquipmentTest, IDsMissingFromTheCatalogueBuildNothingAndClearTheSelection) {
  GameData& d = Data();
  EXPECT_EQ(d.CreateMotorbike(99, 0), nullptr);
  EXPECT_EQ(d.CreateRider(99), nullptr);
  EXPECT_EQ(d.CreateSuit(99), nullptr);
  EXPECT_EQ(d.CreateHelmet(99), nullptr);
  EXPECT_EQ(d.CreateTire(99), nullptr);
  EXPECT_EQ(d.CreateEngineOil(99), nullptr);

  // A tire ID that is not in the table leaves the bike's tires as built.
  MotorbikeController* plain = d.CreateMotorbike(0, 99);
  // An unknown bike ID gives null, but an unknown tire ID must still give a usable bike. The null
  // shared material and the unchanged colour show that nothing was put on its tires.
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(TireMaterial(plain), nullptr);
  EXPECT_EQ(plain->modelOriginal->rearTires[0]->material.color, engine::Color(0.08f, 0.08f, 0.09f));

  // Pushed straight into the list to get an owned bike whose ID the catalogue lacks. Selecting it
  // must end at -1 with no live bike, not fall back to the bike at index 0 that was selected
  // before.
  d.purchaseMotorbikes.push_back(GameData::PurchaseMotorbike(d, 99, 0, 0));
  d.set_selectPurchaseMotorbikeIndex(1);
  EXPECT_EQ(d.selectPurchaseMotorbikeIndex(), -1);
  EXPECT_FALSE(d.selectMotorbike);
  d.purchaseSuits.push_back({});
  d.purchaseSuits.back().ID = 99;
  d.set_selectPurchaseSuitIndex(1);
  EXPECT_EQ(d.selectPurchaseSuitIndex(), -1);
  EXPECT_FALSE(d.selectSuit);
}

TEST_F(GameDataEquipmentTest, BoughtItemsKeepTheirListsSortedAndTheSameItemSelected) {
  GameData& d = Data();
  struct Case {
    std::vector<int> owned;
    int selected;
    int bought;
    std::vector<int> after;
    int selectedAfter, result;
  };
  // In the first case the suits 0 and 2 are owned and index 1, suit 2, is worn. Buying suit 1 puts
  // it at index 1, so the worn suit moves to index 2. In the last case a second suit 2 goes behind
  // its equal, at index 2, and the selection stays at 1.
  for (const Case& c : std::vector<Case>{{{0, 2}, 1, 1, {0, 1, 2}, 2, 1},
                                         {{0, 2}, 0, 3, {0, 2, 3}, 0, 2},
                                         {{2, 3}, 0, 0, {0, 2, 3}, 1, 0},
                                         {{0, 2}, 1, 2, {0, 2, 2}, 1, 2}}) {
    d.purchaseSuits.clear();
    for (int id : c.owned) {
      d.purchaseSuits.emplace_back();
      d.purchaseSuits.back().ID = id;
      // The list is filled without AddPurchaseSuit, so the catalogue position has to be looked up
      // by hand.
      d.purchaseSuits.back().dataIndex = d.GetSuitDataIndex(id);
    }
    // Clearing the selection first keeps the previous case's index from being carried over into
    // the list that has just been replaced.
    d.set_selectPurchaseSuitIndex(-1);
    d.set_selectPurchaseSuitIndex(c.selected);
    const engine::GameObject* worn = d.selectSuit.get();
    EXPECT_EQ(d.AddPurchaseSuit(c.bought), c.result);
    std::vector<int> ids;
    for (const auto& s : d.purchaseSuits) ids.push_back(s.ID);
    EXPECT_EQ(ids, c.after);
    EXPECT_EQ(d.selectPurchaseSuitIndex(), c.selectedAfter);
    EXPECT_EQ(d.selectSuit.get(), worn) << "the same suit stays on";
    // The test itself saves nothing, so these stored values can only come from the calls under
    // test.
    EXPECT_EQ(StoredInt("purchaseSuits.Count"), static_cast<int>(c.after.size())) << "saved with the purchase";
    EXPECT_EQ(StoredInt("selectPurchaseSuitIndex"), c.selectedAfter);
  }
  // The last case left suits 0, 2 and 2.
  EXPECT_TRUE(d.ContainsPurchaseSuit(2));
  EXPECT_FALSE(d.ContainsPurchaseSuit(1));
  EXPECT_FALSE(d.ContainsPurchaseHelmet(3));

  // Motorbikes keep the order they were bought in.
  d.AddPurchaseMotorbike(4, 3, 4);
  // With one bike owned at the start, the three purchases get indices 1, 2 and 3. A sorted list
  // would have put ID 2 before ID 4. Buying ID 4 again adds a second entry.
  EXPECT_EQ(d.AddPurchaseMotorbike(2, 1, 2), 2);
  EXPECT_EQ(d.AddPurchaseMotorbike(4, 3, 4), 3);
  EXPECT_EQ(d.purchaseMotorbikes[1].ID, 4);
  EXPECT_EQ(d.selectPurchaseMotorbikeIndex(), 0);
  EXPECT_EQ(StoredInt("purchaseMotorbikes.Count"), 4);
  EXPECT_TRUE(d.ContainsPurchaseMotorbike(2));
}

// The shop pays and adds the item inside one transaction; a kill right after
// it finds both the payment and the item in the file.
TEST_F(GameDataEquipmentTest, APurchaseReachesTheFileWithItsPayment) {
  // The child works on its own copy of memory, so the file is the only way its purchase can reach
  // the parent.
  pid_t pid = fork();
  if (pid == 0) {
    GameData& d = Data();
    PlayerPrefsTool::Save([&] {
      d.coin.set_value(d.coin.value() - 250);
      d.AddPurchaseHelmet(2);
      d.GetMotorbikeData(0)->set_isBuySucces(true);
      return true;
    });
    // SIGKILL cannot be caught and runs no exit handlers or destructors, so nothing gets a late
    // chance to write. It also keeps the child from running on into the parent's half of the test.
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  // The parent's memory still holds the state from before the fork; it must be dropped and read
  // again from the data folder.
  Restart();
  Data().Load();
  // 50 is what remains of the 300 starting coins after the payment of 250.
  EXPECT_EQ(Data().coin.value(), 50);
  EXPECT_TRUE(Data().ContainsPurchaseHelmet(2));
  EXPECT_TRUE(Data().GetMotorbikeData(0)->isBuySucces());
}

TEST_F(GameDataEquipmentTest, ComputerRidersDrawBikesOfTheirClassAndTiresTheBikeTakes) {
  GameData& d = Data();
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    MotorbikeController* bike = d.CreateRandomMotorbike("B");
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->gameObject()->name(), "Motorbike_04") << "the one class B bike, seed " << seed;
    // Destroyed at once, so that bikes do not pile up in the scene over the seeds.
    engine::DestroyImmediate(bike->gameObject());
  }
  std::set<std::string> classC, any;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    MotorbikeController* c = d.CreateRandomMotorbike("C");
    classC.insert(c->gameObject()->name());
    MotorbikeController* a = d.CreateRandomMotorbike();
    any.insert(a->gameObject()->name());
    engine::DestroyImmediate(c->gameObject());
    engine::DestroyImmediate(a->gameObject());
  }
  EXPECT_EQ(classC, (std::set<std::string>{"Motorbike_02", "Motorbike_03"}));
  // Forty draws without a class must bring up each bike of the catalogue at least once; a smaller
  // set means that one is out of reach.
  EXPECT_EQ(any.size(), d.motorbikeDatas.size());

  EXPECT_EQ(d.CreateRandomMotorbike("X"), nullptr);
  EXPECT_TRUE(HasLog(engine::LogType::Error, "no entry of class \"X\""));
  EXPECT_EQ(d.CreateRandomEngineOil("X"), nullptr);
  EXPECT_EQ(d.CreateRandomEngineOil("SS"), d.CreateEngineOil(4));

  const MotorbikeData& superbike = *d.GetMotorbikeData(5);
  std::set<const engine::GameObject*> tires;
  // Comparing whole sets checks both directions: no tire outside the two allowed is drawn, and
  // neither of the two is left out.
  for (int i = 0; i < 60; ++i) tires.insert(d.CreateRandomTire(superbike));
  EXPECT_EQ(tires, (std::set<const engine::GameObject*>{d.CreateTire(4), d.CreateTire(5)}));

  EXPECT_EQ(d.GetBestEngineOil("A"), d.GetEngineOilData(2));
  EXPECT_EQ(d.GetBestTire("B"), d.GetTireData(2)) << "the last of the class";
  EXPECT_EQ(d.GetBestTire("X"), d.GetTireData(0)) << "none of the class: the first";
}

TEST_F(GameDataEquipmentTest, ComputerRidersNeverWearTheDroidHelmet) {
  GameData& d = Data();
  std::set<std::string> worn;
  for (int i = 0; i < 60; ++i) {
    engine::GameObject* rider = d.CreateRandomRiderSuitHelmet();
    ASSERT_NE(rider, nullptr);
    engine::Transform* mount = HelmetMount(rider);
    // Guards GetChild(0) below and shows that the template's own helmet was replaced, not kept
    // beside the new one.
    ASSERT_EQ(mount->childCount(), 1);
    worn.insert(mount->GetChild(0)->gameObject()->name());
    engine::DestroyImmediate(rider);
  }
  EXPECT_EQ(worn.count("Helmet_04"), 0u);
  // Without this count the test would also pass if the draw were stuck on a single permitted
  // helmet.
  EXPECT_EQ(worn.size(), 3u);

  // With each helmet of the platform list turned into a droid one, redrawing until another turns
  // up could not end. The call has to give up with null and an error.
  for (auto& h : d.platformHelmetDatas) h->modelName = "Droid";
  EXPECT_EQ(d.CreateRandomHelmet(), nullptr) << "ends instead of drawing forever";
  EXPECT_TRUE(HasLog(engine::LogType::Error, "no helmet of this platform"));
}

TEST_F(GameDataEquipmentTest, AShowroomRiderWearsTheSuitAndHelmetAskedFor) {
  GameData& d = Data();
  engine::GameObject* rider = d.CreateRider(1, 3, 2);
  ASSERT_NE(rider, nullptr);
  // Object names count from 1 and IDs from 0: rider 1 is Rider_02, and helmet 2 below is
  // Helmet_03.
  EXPECT_EQ(rider->name(), "Rider_02");
  EXPECT_EQ(SuitMaterial(rider), OwnMaterial(d.CreateSuit(3)));
  engine::Transform* mount = HelmetMount(rider);
  ASSERT_EQ(mount->childCount(), 1);
  EXPECT_EQ(mount->GetChild(0)->gameObject()->name(), "Helmet_03");
  EXPECT_TRUE(rider->activeSelf()) << "a live copy, not the inactive template";
}
