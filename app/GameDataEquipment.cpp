// The game data's operations on equipment: selecting owned items (which builds
// the live motorbike, rider, suit and helmet), building and dressing them from
// their catalogue templates, the computer riders' random equipment, adding
// bought items and the upgrade levels of the selected motorbike.
#include <algorithm>
#include <climits>

#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"
#include "core/SceneObjectTool.h"
#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RiderController.h"
#include "riding/RiderModel.h"

namespace {

// Where a rider template carries its suit renderer and its helmet mount.
const char* const kRiderSuitPath = "Model/Suit";
const char* const kRiderHelmetPositionPath = "Model/HelmetPosition";

// The object a record's create operations copy: its authored template, else
// the object the record sits on.
engine::GameObject* TemplateOf(const SceneObjectData* record) {
  // A null record gives null, so a failed catalogue lookup can be passed straight in and the null
  // travels on to the caller of the create operation.
  if (!record) return nullptr;
  return record->itemTemplate ? record->itemTemplate.get() : record->gameObject();
}

// Template objects are inactive, so their renderers are looked for among
// inactive objects too.
engine::MeshRenderer* RendererOf(const engine::GameObject* go) {
  return go ? go->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
}

// A copy of a motorbike template, its record pointing at its driving model.
MotorbikeController* CopyMotorbike(const MotorbikeData* data) {
  engine::GameObject* go = SceneObjectTool::Instantiate(TemplateOf(data));
  if (!go) return nullptr;
  auto* bike = go->GetComponent<MotorbikeController>();
  if (!bike) {
    // The copy is already in the scene here, so it is destroyed before null is returned; otherwise
    // a bike nobody holds would stay behind.
    engine::Debug::LogError("game data: the template of motorbike " + std::to_string(data->ID) +
                            " has no MotorbikeController");
    engine::DestroyImmediate(go);
    return nullptr;
  }
  // The record looked up here is the one on the copy, not the catalogue's, so the catalogue entry
  // never points at a live bike. A template without a record of its own skips this step.
  if (auto* record = go->GetComponent<MotorbikeData>()) record->controller = bike;
  return bike;
}

// Copies the three material fields and nothing else: the target keeps its own mesh and place,
// which is why a tire or suit can be put on without being instantiated.
void GiveMaterial(const engine::MeshRenderer& from, engine::MeshRenderer& to) {
  to.sharedMaterial = from.sharedMaterial;
  to.material = from.material;
  to.runtimeMaterial = from.runtimeMaterial;
}

// Picks one entry with equal odds, or null from an empty table. The index relies on Range leaving
// out its upper bound: a table of 3 must give 0, 1 or 2. An entry may itself be null, so callers
// check the result.
template <class T>
T* Draw(const std::vector<engine::Ref<T>>& table) {
  if (table.empty()) return nullptr;
  return table[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(table.size())))].get();
}

void DestroyLive(engine::Object* obj) {
  if (obj) engine::Destroy(obj);
}

}  // namespace

// ------------------------------------------------------------- selection

GameData::PurchaseMotorbike* GameData::selectPurchaseMotorbike() {
  // The index is -1 when nothing is selected, and the range check also turns an index past the end
  // into null. The pointer leads into the vector, so it must not be kept across a purchase, which
  // can move the entries.
  int i = _selectPurchaseMotorbikeIndex;
  return i >= 0 && i < static_cast<int>(purchaseMotorbikes.size()) ? &purchaseMotorbikes[static_cast<size_t>(i)]
                                                                     : nullptr;
}
const GameData::PurchaseRider* GameData::selectPurchaseRider() const {
  int i = _selectPurchaseRiderIndex;
  return i >= 0 && i < static_cast<int>(purchaseRiders.size()) ? &purchaseRiders[static_cast<size_t>(i)] : nullptr;
}
const GameData::PurchaseSuit* GameData::selectPurchaseSuit() const {
  int i = _selectPurchaseSuitIndex;
  return i >= 0 && i < static_cast<int>(purchaseSuits.size()) ? &purchaseSuits[static_cast<size_t>(i)] : nullptr;
}
const GameData::PurchaseHelmet* GameData::selectPurchaseHelmet() const {
  int i = _selectPurchaseHelmetIndex;
  return i >= 0 && i < static_cast<int>(purchaseHelmets.size()) ? &purchaseHelmets[static_cast<size_t>(i)] : nullptr;
}

// Compares addresses, not IDs: the argument has to point into purchaseMotorbikes, and a copy of an
// entry clears the selection. The live motorbike is left as it is.
void GameData::SetPurchaseMotorbike(const PurchaseMotorbike* entry) {
  _selectPurchaseMotorbikeIndex = -1;
  for (size_t i = 0; i < purchaseMotorbikes.size(); ++i)
    if (&purchaseMotorbikes[i] == entry) _selectPurchaseMotorbikeIndex = static_cast<int>(i);
}

// Moves the index to the first entry with this ID, or to -1 if there is none. It neither builds
// nor destroys a motorbike; set_selectPurchaseMotorbikeIndex does that.
void GameData::Set_selectPurchaseMotorbikeIndex(int ID) {
  _selectPurchaseMotorbikeIndex = -1;
  for (size_t i = 0; i < purchaseMotorbikes.size(); ++i)
    if (purchaseMotorbikes[i].ID == ID) {
      _selectPurchaseMotorbikeIndex = static_cast<int>(i);
      return;
    }
}

// Unlike the rider, suit and helmet setters, this one does not return early for the current index,
// so selecting the same entry again rebuilds the bike with the tire the entry now names.
void GameData::set_selectPurchaseMotorbikeIndex(int index) {
  if (selectMotorbike) DestroyLive(selectMotorbike->gameObject());
  selectMotorbike = nullptr;
  _selectPurchaseMotorbikeIndex = -1;
  if (index < 0 || index >= static_cast<int>(purchaseMotorbikes.size())) return;
  const PurchaseMotorbike& entry = purchaseMotorbikes[static_cast<size_t>(index)];
  MotorbikeController* bike = CreateMotorbike(entry.ID, entry.tireID);
  if (!bike) return;
  // The index is stored after the bike exists, so a failed build leaves both the index and
  // selectMotorbike empty instead of an index without its object.
  _selectPurchaseMotorbikeIndex = index;
  selectMotorbike = bike;
  SceneObjectTool::DontDestroyOnLoad(bike->gameObject());
}

void GameData::set_selectPurchaseRiderIndex(int index) {
  if (index == _selectPurchaseRiderIndex) return;
  // The old rider is kept in a local and destroyed last, because the selected helmet may still
  // hang on it and would be destroyed along with it.
  Rider* old = selectRider.get();
  selectRider = nullptr;
  _selectPurchaseRiderIndex = -1;
  if (index >= 0 && index < static_cast<int>(purchaseRiders.size())) {
    Rider* rider = CreateRider(purchaseRiders[static_cast<size_t>(index)].ID);
    if (!rider) {
      // When the rider cannot be built, the suit and helmet are deselected too. An index out of
      // range takes the other path: it clears the rider but keeps both selected for the next one.
      set_selectPurchaseSuitIndex(-1);
      set_selectPurchaseHelmetIndex(-1);
    } else {
      _selectPurchaseRiderIndex = index;
      selectRider = rider;
      SceneObjectTool::DontDestroyOnLoad(rider);
      // The new rider gets the suit and helmet already selected. Mounting the helmet here also
      // moves it off the old rider when the new one has a mount for it.
      if (selectSuit) SetSuitToRider(rider, selectSuit.get());
      if (selectHelmet) SetHelmetToRider(rider, selectHelmet.get());
    }
  }
  if (old) {
    // A selected helmet still mounted on the old rider stays selected.
    if (selectHelmet && selectHelmet->transform()->IsChildOf(old->transform()))
      selectHelmet->transform()->SetParent(nullptr, false);
    DestroyLive(old);
  }
}

// The old suit is dropped without being destroyed, because CreateSuit hands out the catalogue's
// own object and not a copy. Destroying it would take the suit out of the catalogue.
void GameData::set_selectPurchaseSuitIndex(int index) {
  if (index == _selectPurchaseSuitIndex) return;
  _selectPurchaseSuitIndex = -1;
  selectSuit = nullptr;
  if (index < 0 || index >= static_cast<int>(purchaseSuits.size())) return;
  engine::GameObject* suit = CreateSuit(purchaseSuits[static_cast<size_t>(index)].ID);
  if (!suit) return;
  _selectPurchaseSuitIndex = index;
  selectSuit = suit;
  if (selectRider) SetSuitToRider(selectRider.get(), suit);
}

void GameData::set_selectPurchaseHelmetIndex(int index) {
  if (index == _selectPurchaseHelmetIndex) return;
  // A helmet is a copy made for this selection, so in contrast to a suit it is destroyed when the
  // selection changes.
  if (selectHelmet) DestroyLive(selectHelmet.get());
  selectHelmet = nullptr;
  _selectPurchaseHelmetIndex = -1;
  if (index < 0 || index >= static_cast<int>(purchaseHelmets.size())) return;
  engine::GameObject* helmet = CreateHelmet(purchaseHelmets[static_cast<size_t>(index)].ID);
  if (!helmet) return;
  _selectPurchaseHelmetIndex = index;
  selectHelmet = helmet;
  if (selectRider) {
    SetHelmetToRider(selectRider.get(), helmet);
    SceneObjectTool::DontDestroyOnLoad(helmet);
  }
}

// ------------------------------------------------------ build and dress

MotorbikeController* GameData::CreateMotorbike(int ID, int tireID) {
  // If no tire is found for tireID, the bike keeps the tires of its template. The tire object only
  // lends its material and is not attached to the bike.
  MotorbikeController* bike = CreateMotorbike(ID);
  if (bike) {
    engine::GameObject* tire = CreateTire(tireID);
    if (tire) SetTireToMotorbike(bike, tire);
  }
  return bike;
}

MotorbikeController* GameData::CreateMotorbike(int ID) { return CopyMotorbike(GetMotorbikeData(ID)); }

// Tires, suits and engine oils are returned as the catalogue's own objects, not as copies. Callers
// may read their materials but must not destroy, move or change them.
engine::GameObject* GameData::CreateTire(int ID) const { return TemplateOf(GetTireData(ID)); }
engine::GameObject* GameData::CreateSuit(int ID) const { return TemplateOf(At(suitDatas, GetSuitDataIndex(ID))); }
engine::GameObject* GameData::CreateEngineOil(int ID) const { return TemplateOf(GetEngineOilData(ID)); }

// Helmets are instantiated because they are mounted on a rider as real objects, so each wearer
// needs its own.
engine::GameObject* GameData::CreateHelmet(int ID) const {
  return SceneObjectTool::Instantiate(TemplateOf(At(platformHelmetDatas, IndexOf(platformHelmetDatas, ID))));
}

GameData::Rider* GameData::CreateRider(int ID) const {
  return SceneObjectTool::Instantiate(TemplateOf(At(riderDatas, GetRiderDataIndex(ID))));
}

// Builds a rider apart from the selection: no select field changes, and the caller holds the
// result. A suit or helmet that cannot be found leaves that part as the template has it.
GameData::Rider* GameData::CreateRider(int riderID, int suitID, int helmetID) const {
  Rider* rider = CreateRider(riderID);
  if (!rider) return nullptr;
  if (engine::GameObject* suit = CreateSuit(suitID)) SetSuitToRider(rider, suit);
  if (engine::GameObject* helmet = CreateHelmet(helmetID)) SetHelmetToRider(rider, helmet);
  return rider;
}

void GameData::SetTireToMotorbike(MotorbikeController* motorbike, engine::GameObject* tire) {
  const engine::MeshRenderer* from = RendererOf(tire);
  if (!motorbike || !from) return;
  // Both models are painted so that they look alike whichever is shown. Either may be null, and if
  // both are the same model the second pass merely repeats the assignment.
  for (MotorbikeModel* model : {motorbike->modelOriginal.get(), motorbike->model.get()}) {
    if (!model) continue;
    for (auto* tires : {&model->frontTires, &model->rearTires})
      for (auto& renderer : *tires)
        if (renderer) GiveMaterial(*from, *renderer);
  }
}

namespace {
// The models of a rider that wear its suit and helmet: the rider's own model
// and, once it rides, its copy on the bike (the copy is made from the own
// model, so what the own model wears rides too).
std::vector<RiderModel*> ModelsOf(GameData::Rider* rider) {
  std::vector<RiderModel*> models;
  auto* controller = rider ? rider->GetComponent<RiderController>() : nullptr;
  if (!controller) return models;
  // The own model comes first, and SetHelmetToRider relies on that order. A model held by both
  // fields is listed once; listed twice, it would get a copy in the second pass and destroy the
  // helmet it had just been given.
  for (RiderModel* m : {controller->modelOriginal.get(), controller->model.get()})
    if (m && std::find(models.begin(), models.end(), m) == models.end()) models.push_back(m);
  return models;
}

void Mount(engine::Transform* mount, engine::GameObject* helmet) {
  engine::Transform* t = helmet->transform();
  // The world pose is not kept, and the local pose is then reset, so the helmet sits exactly on
  // the mount whatever position, rotation or scale it had before.
  t->SetParent(mount, false);
  t->set_localPosition(engine::Vector3(0, 0, 0));
  t->set_localRotation(engine::Quaternion::identity());
  t->set_localScale(engine::Vector3(1, 1, 1));
}

// Takes off the helmet a model wore, unless it is the one being put on.
void TakeOffHelmet(RiderModel& m, engine::GameObject* keep) {
  engine::GameObject* old = m.helmet.get();
  // Putting on the helmet that is already worn must not destroy it, hence the comparison with
  // keep.
  if (!old || old == keep) return;
  // Destroy takes effect later, so the old helmet is hidden at once; otherwise two helmets could
  // show in the same frame.
  old->SetActive(false);
  old->transform()->SetParent(nullptr, false);  // off the mount now; gone at the end of the frame
  engine::Destroy(old);
  m.helmet = nullptr;
}
}  // namespace

void GameData::SetSuitToRider(Rider* rider, engine::GameObject* suit) {
  const engine::MeshRenderer* from = RendererOf(suit);
  if (!rider || !from) return;
  std::vector<RiderModel*> models = ModelsOf(rider);
  if (models.empty()) {
    // A rider without a rider model (a shop's look): its suit by path.
    engine::Transform* target = rider->transform()->Find(kRiderSuitPath);
    if (auto* to = target ? target->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr) GiveMaterial(*from, *to);
    return;
  }
  // A model without a suit object, or whose suit has no renderer, is passed over and the others
  // are still dressed.
  for (RiderModel* m : models)
    if (auto* to = m->suit ? m->suit->GetComponent<engine::MeshRenderer>() : nullptr) GiveMaterial(*from, *to);
}

void GameData::SetHelmetToRider(Rider* rider, engine::GameObject* helmet) {
  if (!rider || !helmet) return;
  std::vector<RiderModel*> models = ModelsOf(rider);
  if (models.empty()) {
    if (engine::Transform* mount = rider->transform()->Find(kRiderHelmetPositionPath)) Mount(mount, helmet);
    return;
  }
  // The own model wears the helmet itself; a riding copy wears a copy of it.
  bool worn = false;
  for (RiderModel* m : models) {
    if (!m->helmetPosition) continue;
    // The flag is set by the first model that has a mount, not by the first model in the list. If
    // the own model has no helmetPosition, the riding copy therefore wears the helmet itself.
    engine::GameObject* h = worn ? engine::Instantiate(static_cast<const engine::Object*>(helmet)) : helmet;
    // The old helmet comes off before the new one is recorded, because TakeOffHelmet reads and
    // clears m->helmet.
    TakeOffHelmet(*m, h);
    Mount(m->helmetPosition.get(), h);
    m->helmet = h;
    worn = true;
  }
}

// ------------------------------------------------------- computer riders

// n is drawn over the whole table; each entry of the class lowers it by one
// and the walk takes the entry at which it reaches 0 (n 0 and 1 both take the
// first), wrapping past the end.
template <class T>
T* GameData::ClassWalk(const std::vector<engine::Ref<T>>& table, const std::string& class_) {
  // This check is what lets the walk below end: with no entry of the class it would circle
  // forever, and with an empty table the modulo would divide by zero.
  bool any = false;
  for (const auto& e : table) any = any || (e && e->class_ == class_);
  if (!any) {
    engine::Debug::LogError("game data: the catalogue has no entry of class \"" + class_ + "\" to draw from");
    return nullptr;
  }
  // For classes A, B, A, B and a draw for B, n runs from 0 to 3. Values 0 and 1 take index 1, 2
  // takes index 3, and 3 wraps round to index 1 again, so the odds are 3 to 1 and not even.
  int n = engine::Random::Range(0, static_cast<int>(table.size()));
  for (size_t i = 0;; i = (i + 1) % table.size()) {
    T* e = table[i].get();
    if (!e || e->class_ != class_) continue;
    if (--n <= 0) return e;
  }
}

MotorbikeController* GameData::CreateRandomMotorbike(const std::string& class_) {
  // An empty class means any motorbike, drawn with equal odds; a named class goes through
  // ClassWalk and its uneven odds.
  MotorbikeData* data = class_.empty() ? Draw(motorbikeDatas) : ClassWalk(motorbikeDatas, class_);
  MotorbikeController* bike = data ? CopyMotorbike(data) : nullptr;
  if (!bike) return nullptr;
  if (engine::GameObject* tire = CreateRandomTire(*data)) SetTireToMotorbike(bike, tire);
  return bike;
}

// Draws from the tires this motorbike lists as usable. An empty list gives null, and the bike then
// keeps its template's tires.
engine::GameObject* GameData::CreateRandomTire(const MotorbikeData& motorbike) const {
  const auto& ids = motorbike.usableTireIDs;
  if (ids.empty()) return nullptr;
  return CreateTire(ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))]);
}

engine::GameObject* GameData::CreateRandomEngineOil(const std::string& class_) const {
  return TemplateOf(ClassWalk(engineOilDatas, class_));
}

GameData::Rider* GameData::CreateRandomRider() const { return SceneObjectTool::Instantiate(TemplateOf(Draw(riderDatas))); }

engine::GameObject* GameData::CreateRandomSuit() const { return TemplateOf(Draw(suitDatas)); }

engine::GameObject* GameData::CreateRandomHelmet() const {
  // Makes sure the loop below can end: it redraws until it meets a fit helmet, which would never
  // happen if the table held none.
  bool any = false;
  for (const auto& h : platformHelmetDatas) any = any || (h && h->modelName != "Droid");
  if (!any) {
    engine::Debug::LogError("game data: no helmet of this platform is fit for a computer rider");
    return nullptr;
  }
  // Redrawing keeps the odds even among the fit helmets: with four entries of which one is
  // "Droid", each of the other three comes up one time in three.
  for (;;) {
    HelmetData* h = Draw(platformHelmetDatas);
    if (h && h->modelName != "Droid") return SceneObjectTool::Instantiate(TemplateOf(h));
  }
}

GameData::Rider* GameData::CreateRandomRiderSuitHelmet() const {
  Rider* rider = CreateRandomRider();
  if (!rider) return nullptr;
  if (engine::GameObject* suit = CreateRandomSuit()) SetSuitToRider(rider, suit);
  if (engine::GameObject* helmet = CreateRandomHelmet()) SetHelmetToRider(rider, helmet);
  return rider;
}

// Compares no performance values: the last entry of the class in table order wins, so the result
// depends on how the table is sorted. For classes A, B, B, asking for B gives index 2, and asking
// for an absent C falls back to index 0.
PerformanceData* GameData::Best(const std::vector<engine::Ref<PerformanceData>>& table, const std::string& class_) {
  PerformanceData* best = nullptr;
  for (const auto& e : table)
    if (e && e->class_ == class_) best = e.get();
  return best ? best : (table.empty() ? nullptr : table.front().get());
}

// --------------------------------------------------------------- buying

// Appends, sorts by catalogue position and moves the selection with its entry,
// then saves the list and the selection in one transaction.
template <class T>
int GameData::AddPurchaseItem(std::vector<T>& list, int ID, int dataIndex, int& selected, void (GameData::*saveList)(),
                              void (GameData::*saveIndex)()) {
  // Filled in by the lambda through its reference capture, so the returned position depends on
  // Save running the lambda before it returns.
  int last = -1;
  PlayerPrefsTool::Save([&] {
    T item;
    item.ID = ID;
    item.dataIndex = dataIndex;
    list.push_back(item);
    // Each entry carries its position from before the sort, which is how the selected one is found
    // again afterwards. Example: catalogue positions 0, 2, 5 with index 1 selected; buying
    // position 1 gives 0, 1, 2, 5, the selection moves to 2 and the call returns 1.
    std::vector<std::pair<T, int>> tagged;
    for (size_t i = 0; i < list.size(); ++i) tagged.emplace_back(list[i], static_cast<int>(i));
    // The sort is stable, so a second purchase of the same item lands behind the first, and the
    // last match on ID below is the new entry.
    std::stable_sort(tagged.begin(), tagged.end(),
                     [](const auto& x, const auto& y) { return x.first.dataIndex < y.first.dataIndex; });
    int newSelected = -1;
    for (size_t i = 0; i < tagged.size(); ++i) {
      list[i] = tagged[i].first;
      if (tagged[i].second == selected) newSelected = static_cast<int>(i);
      if (list[i].ID == ID) last = static_cast<int>(i);
    }
    // The index is written directly and not through its setter: the same item stays selected, so
    // its live object need not be rebuilt.
    if (selected >= 0) selected = newSelected;
    (this->*saveList)();
    (this->*saveIndex)();
    return true;
  });
  return last;
}

// Motorbikes stay in the order they were bought. The new entry goes to the end, so the selected
// index still fits, and the last match on ID is the new entry even if the same model was owned
// before.
int GameData::AddPurchaseMotorbike(int ID, int engineOilID, int tireID) {
  int last = -1;
  PlayerPrefsTool::Save([&] {
    purchaseMotorbikes.emplace_back(*this, ID, engineOilID, tireID);
    for (size_t i = 0; i < purchaseMotorbikes.size(); ++i)
      if (purchaseMotorbikes[i].ID == ID) last = static_cast<int>(i);
    SavePurchaseMotorbikes();
    SaveSelectPurchaseMotorbikeIndex();
    return true;
  });
  return last;
}

int GameData::AddPurchaseRider(int ID) {
  return AddPurchaseItem(purchaseRiders, ID, GetRiderDataIndex(ID), _selectPurchaseRiderIndex,
                         &GameData::SavePurchaseRiders, &GameData::SaveSelectPurchaseRiderIndex);
}

int GameData::AddPurchaseSuit(int ID) {
  return AddPurchaseItem(purchaseSuits, ID, GetSuitDataIndex(ID), _selectPurchaseSuitIndex,
                         &GameData::SavePurchaseSuits, &GameData::SaveSelectPurchaseSuitIndex);
}

int GameData::AddPurchaseHelmet(int ID) {
  return AddPurchaseItem(purchaseHelmets, ID, GetHelmetDataIndex(ID), _selectPurchaseHelmetIndex,
                         &GameData::SavePurchaseHelmets, &GameData::SaveSelectPurchaseHelmetIndex);
}

bool GameData::ContainsPurchaseMotorbike(int ID) const { return Contains(purchaseMotorbikes, ID); }

// The member pointer names which upgrade level to change, and n may be negative. The level stays
// between 0 and the number of entries in upgradeRequireds: with 5 entries, level 4 plus 3 ends at
// 5, and level 4 minus 6 ends at 0.
void GameData::AddUpgradeLevel(int PurchaseMotorbike::*level, int n) {
  PurchaseMotorbike* bike = selectPurchaseMotorbike();
  if (!bike) return;
  long long most = bike->data ? static_cast<long long>(bike->data->upgradeRequireds.size()) : 0;
  // The sum is formed in long long because a large n could overflow an int before the clamp gets
  // to limit it.
  long long v = static_cast<long long>(bike->*level) + n;
  bike->*level = static_cast<int>(std::clamp(v, 0LL, std::min(most, static_cast<long long>(INT_MAX))));
  SavePurchaseMotorbikes();
}
