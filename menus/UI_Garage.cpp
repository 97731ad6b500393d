/*
 * Lets the player look over the owned motorbikes, suits and helmets and pick the one in use. Start
 * filters the owned entries into three row tables, gives the lists a callback that fills their
 * rows, and opens the motorbike list. A row number and a position in an owned list are different
 * numbers; the tables turn the first into the second, both when a row is filled and when it is
 * chosen. A choice writes the position to GameData, saves it and refreshes the list. The tables
 * are built once, before the lists, and hold as long as the owned lists keep their order.
 */
#include "menus/UI_Garage.h"

#include <algorithm>

#include "app/GameData.h"
#include "app/GameEnvironment.h"
#include "app/GameSetting.h"
#include "app/ItemDisplayName.h"
#include "app/MotorbikeData.h"
#include "app/PerformanceData.h"
#include "app/SceneObjectData.h"
#include "core/AudioController.h"
#include "core/AudioObject.h"
#include "core/Localization.h"
#include "core/SceneObjectTool.h"
#include "core/SingleTool.h"
#include "core/TextKey.h"
#include "engine/core/Debug.h"
#include "engine/scene/Content.h"
#include "menus/LobbyCameraEffect.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Shop.h"
#include "menus/UI_Shop_MotorbikeUILinker.h"
#include "menus/UI_Shop_UILinker.h"
#include "riding/MotorbikeController.h"
#include "riding/RiderController.h"
#include "ui/ShowTool.h"
#include "ui/UI_Top.h"

REGISTER_COMPONENT(UI_Garage);

namespace {
void Enable(engine::UIButton* button, bool on) {
  if (button) button->set_isEnabled(on);
}
void SetBar(engine::UISlider* bar, float value) {
  if (bar) bar->set_value(value);
}
// Positions in `owned` whose catalogue entry exists; the others are logged once here.
template <class Owned, class Valid>
std::vector<int> Checked(const std::vector<Owned>& owned, const char* what, Valid valid) {
  // The result ascends, as the loop walks forward. With three owned entries of which the first is
  // unknown it is {1, 2}: row 0 then shows owned position 1.
  std::vector<int> rows;
  for (size_t i = 0; i < owned.size(); ++i) {
    if (valid(owned[i]))
      rows.push_back(static_cast<int>(i));
    else
      engine::Debug::LogWarning("Garage: owned " + std::string(what) + " " + std::to_string(owned[i].ID) +
                                " is not in the catalogue; it is not listed");
  }
  return rows;
}
// The list row of an owned position, or -1.
int RowOf(const std::vector<int>& rows, int owned) {
  // A selection that was filtered out has no row; FirstRow makes 0 of the -1, so its list opens at
  // the top.
  auto it = std::find(rows.begin(), rows.end(), owned);
  return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}
}  // namespace

// The level is cut to the number of entries before it is multiplied: base 100, step 5 and 15
// entries give 115 at level 3, and 175 at level 20 as at level 15. A negative level doesn't lower
// the base.
float UI_Garage::UpgradedValue(float base, float step, int level, int entries) {
  if (level <= 0) return base;
  return base + step * static_cast<float>(std::min(level, entries));
}

void UI_Garage::Awake() {
  UI_BasicMonitor::Awake();
  Instance = this;
  engine::Ref<UI_Garage> self(this);
  _top = UI_Top::Show(
      Localization::Get("GARAGE"), TITLE_FRAME_COLOR,
      [self] {
        if (UI_Garage* g = self.get()) g->OnBack();
      },
      [self] {
        if (UI_Garage* g = self.get()) g->OnQuit();
      },
      this, true);
}

void UI_Garage::CheckOwned() {
  GameData* data = GameData::instance.get();
  if (!data) return;
  _motorbikeRows = Checked(data->purchaseMotorbikes, "motorbike",
                           [](const GameData::PurchaseMotorbike& p) { return static_cast<bool>(p.data); });
  // The order of the tests matters: the range has to hold before the slot is read. FillItemRow
  // later indexes the catalogue with dataIndex and relies on this check.
  _suitRows = Checked(data->purchaseSuits, "suit", [data](const GameData::PurchaseSuit& p) {
    return p.dataIndex >= 0 && static_cast<size_t>(p.dataIndex) < data->suitDatas.size() &&
           data->suitDatas[static_cast<size_t>(p.dataIndex)];
  });
  _helmetRows = Checked(data->purchaseHelmets, "helmet", [data](const GameData::PurchaseHelmet& p) {
    return p.dataIndex >= 0 && static_cast<size_t>(p.dataIndex) < data->helmetDatas.size() &&
           data->helmetDatas[static_cast<size_t>(p.dataIndex)];
  });
}

// ShowInside comes last because it turns on again the tabs and the panel that the loops here hide.
// CheckOwned has to run before the counts and selected rows are taken.
void UI_Garage::Start() {
  UI_BasicMonitor::Start();
  if (GameEnvironment* env = GameEnvironment::Current()) env->set_light(light.get());
  if (!cameraEffects.empty()) cameraEffects[0].Update();
  if (!audioID.empty())
    if (AudioController* audio = AudioController::instance()) BGM = audio->Play(audioID, nullptr);
  ShowSelected();
  for (ShopBottom& tab : UI_bottoms)
    if (tab.transform) ShowTool::Show(tab.transform->gameObject(), false);
  for (ShopInside& panel : UI_insides) panel.Initialize(false);
  for (ShopInside& panel : UI_insides)
    if (panel.transform) ShowTool::Show(panel.transform->gameObject(), false);
  CheckOwned();
  GameData* data = GameData::instance.get();
  const size_t counts[] = {_motorbikeRows.size(), _suitRows.size(), _helmetRows.size()};
  const char* keys[] = {TextKey("MOTORBIKE"), TextKey("SUIT"), TextKey("HELMET")};
  // List i has its tab at slot i + 2, since slot 0 belongs to the overview and slot 1 to the
  // riders. The number in brackets leaves out owned entries that were dropped.
  for (size_t i = 0; i < 3; ++i)
    if (i + 2 < UI_bottoms.size())
      ShowTool::SetText(UI_bottoms[i + 2].label.get(),
                        Localization::Get(keys[i]) + " (" + std::to_string(counts[i]) + ")");
  if (data) {
    // GameData stores owned positions, so they are turned into rows first. With the table {1, 2,
    // 3} and position 3 selected, the row is 2 and the list opens at row 1.
    const int selected[] = {RowOf(_motorbikeRows, data->selectPurchaseMotorbikeIndex()),
                            RowOf(_suitRows, data->selectPurchaseSuitIndex()),
                            RowOf(_helmetRows, data->selectPurchaseHelmetIndex())};
    engine::Ref<UI_Garage> self(this);
    for (int i = 0; i < std::min<int>(3, static_cast<int>(UI_insides.size())); ++i) {
      UIScrollViewHelper* list = UI_insides[static_cast<size_t>(i)].uiScrollViewHelper.get();
      _openRows[static_cast<size_t>(i)] = FirstRow(selected[i]);
      if (!list) continue;
      // The callback outlives this loop, so it takes i by value: 0 is motorbikes, 1 suits and 2
      // helmets, as in RefreshList.
      list->Initialize(static_cast<int>(counts[i]), [self, i](UIScrollViewHelperUILinker* row) {
        UI_Garage* garage = self.get();
        if (!garage) return;
        if (i == 0)
          garage->FillMotorbikeRow(row);
        else
          garage->FillItemRow(row, i == 2);
      }, _openRows[static_cast<size_t>(i)]);
    }
  }
  ShowInside(0);
}

void UI_Garage::ShowSelected() {
  GameData* data = GameData::instance.get();
  if (!data || !data->selectMotorbike) return;
  UI_Lobby::ShowOnStand(data->selectMotorbike.get(), motorbikeStand.get());
  // Turned on the stand's pivot, the live motorbike became one of this scene's objects.
  SceneObjectTool::DontDestroyOnLoad(data->selectMotorbike->gameObject());
  if (RiderController* rider = data->selectRider ? data->selectRider->GetComponent<RiderController>() : nullptr) {
    rider->gameObject()->SetActive(true);
    rider->transform()->set_localScale(engine::Vector3(1, 1, 1));
    rider->InitializeShow(data->selectMotorbike.get(), RiderController::ShowType::IdleOnly);
  }
}

// Takes -1 for the overview, 0 to 2 for the lists and RIDERS_INSIDE for the riders note. Two
// arrays are offset from it: the camera slot is index + 1, so the overview uses slot 0, and the
// tab of a list is index + 2.
void UI_Garage::ShowInside(int index) {
  inside = index;
  if (index + 1 >= 0 && static_cast<size_t>(index + 1) < cameraEffects.size())
    cameraEffects[static_cast<size_t>(index + 1)].Update();
  for (ShopInside& panel : UI_insides) panel.set_show(false);
  // Starts at 1, as the overview's own tab is handled by Start and OnBack.
  for (size_t t = 1; t < UI_bottoms.size() && t < static_cast<size_t>(BOTTOM_SIZE); ++t)
    if (UI_bottoms[t].transform) ShowTool::Show(UI_bottoms[t].transform->gameObject(), index != -1);
  // With three panels authored, RIDERS_INSIDE fails this bound and no list opens for it; its
  // toggle sits in slot 1 and is set on its own below.
  if (index >= 0 && static_cast<size_t>(index) < UI_insides.size()) {
    UI_insides[static_cast<size_t>(index)].set_show(true);
    const size_t tab = static_cast<size_t>(index + 2);
    if (tab < UI_bottoms.size() && UI_bottoms[tab].uiToggle) UI_bottoms[tab].uiToggle->set_value(true);
  }
  ShowTool::Show(ridersNote.get(), index == RIDERS_INSIDE);
  if (index == RIDERS_INSIDE && UI_bottoms.size() > 1 && UI_bottoms[1].uiToggle) UI_bottoms[1].uiToggle->set_value(true);
}

void UI_Garage::Update() {
  UI_BasicMonitor::Update();
  for (ShopInside& panel : UI_insides) panel.Update();
}

void UI_Garage::OnQuit() { UI_Lobby::LoadLevel("Lobby", BGM.get()); }

// Goes back one level per press. The test of inside has to come before ShowInside(-1), which
// overwrites it; otherwise one press would leave a list and the garage together.
void UI_Garage::OnBack() {
  UI_BasicMonitor::OnBack();
  if (inside == -1) return OnQuit();
  ShowInside(-1);
  // ShowInside(-1) has hidden the other tabs but leaves slot 0 alone, so the overview's tab is
  // shown and switched on here.
  if (!UI_bottoms.empty()) {
    if (UI_bottoms[0].transform) ShowTool::Show(UI_bottoms[0].transform->gameObject(), true);
    if (UI_bottoms[0].uiToggle) UI_bottoms[0].uiToggle->set_value(true);
  }
  if (LobbyCameraEffect* camera = LobbyCameraEffect::instance.get(); camera && camera->autoTouchRotationZoom)
    camera->autoTouchRotationZoom->touchZoomRatio = 0;
}

void UI_Garage::OnLeave() {
  UI_BasicMonitor::OnLeave();
  if (LobbyCameraEffect* camera = LobbyCameraEffect::instance.get()) camera->set_touchRotation(false);
}

void UI_Garage::OnReturn() {
  UI_BasicMonitor::OnReturn();
  if (LobbyCameraEffect* camera = LobbyCameraEffect::instance.get()) camera->set_touchRotation(true);
}

void UI_Garage::RefreshList(int index) {
  if (index >= 0 && static_cast<size_t>(index) < UI_insides.size())
    if (UIScrollViewHelper* list = UI_insides[static_cast<size_t>(index)].uiScrollViewHelper.get()) list->Refresh();
}

// A row object can be filled more than once, so the mark and the buttons are set in both cases,
// selected or not. A row of another linker type, or with an itemIndex outside the table, is left
// untouched.
void UI_Garage::FillMotorbikeRow(UIScrollViewHelperUILinker* linker) {
  auto* row = dynamic_cast<UI_Shop_MotorbikeUILinker*>(linker);
  GameData* data = GameData::instance.get();
  if (!row || !data || row->itemIndex < 0 || static_cast<size_t>(row->itemIndex) >= _motorbikeRows.size()) return;
  const int owned = _motorbikeRows[static_cast<size_t>(row->itemIndex)];
  const GameData::PurchaseMotorbike& P = data->purchaseMotorbikes[static_cast<size_t>(owned)];
  const MotorbikeData* D = P.data.get();
  if (!D) return;
  const bool selected = owned == data->selectPurchaseMotorbikeIndex();
  ShowTool::Show(row->select.get(), selected);
  Enable(row->imageButton.get(), !selected);
  Enable(row->selectButton.get(), !selected);
  ShowTool::SetText(row->title.get(), ItemDisplayName(*D));
  ShowTool::SetText(row->contents.get(),
                    D->engineType + "   Front Tire " + D->frontTireType + "   Rear Tire " + D->rearTireType);
  UI_Shop::SetListPicture(row->image.get(), D->preshotSpriteName);
  const engine::Color tone = UI_Shop::GetMotorbikeClassColor(D->class_);
  if (row->classGuide) row->classGuide->set_color(tone);
  if (row->class_) {
    row->class_->set_color(tone);
    ShowTool::SetText(row->class_.get(), D->class_);
  }
  // Wear reduces what oil and tires add: an oil worth 4 at ratio 0.5 and a tire worth 2 at ratio 1
  // add 4 in all. A missing part adds 0. The pointer to member lets one lambda serve the four
  // stats.
  const float o = P.engineOilConditionRatio(), t = P.tireConditionRatio();
  const PerformanceData* oil = P.engineOilData.get();
  const PerformanceData* tire = P.tireData.get();
  auto bonus = [&](float PerformanceData::*stat) {
    return (oil ? oil->*stat * o : 0.0f) + (tire ? tire->*stat * t : 0.0f);
  };
  const int N = static_cast<int>(D->upgradeRequireds.size());
  struct Stat {
    float base, step, bonus;
    int level;
    float max, div;
    engine::UISlider *item, *upgrade, *bar;
    engine::UILabel* value;
  };
  const float div = UI_Shop::SHOW_CURVE_DIV;
  const Stat stats[] = {
      {D->speed, D->upgradeSpeed, bonus(&PerformanceData::speed), P.upgradeSpeedLevel, UI_Shop::MAX_SPEED, 1,
       row->speedItem.get(), row->speedUpgrade.get(), row->speed.get(), row->speedValue.get()},
      {D->torque, D->upgradeTorque, bonus(&PerformanceData::torque), P.upgradeTorqueLevel, UI_Shop::MAX_TORQUE, 1,
       row->torqueItem.get(), row->torqueUpgrade.get(), row->torque.get(), row->torqueValue.get()},
      {D->curve, D->upgradeCurve, bonus(&PerformanceData::curve), P.upgradeCurveLevel, UI_Shop::MAX_CURVE, div,
       row->curveItem.get(), row->curveUpgrade.get(), row->curve.get(), row->curveValue.get()},
      {D->brake, D->upgradeBrake, bonus(&PerformanceData::brake), P.upgradeBrakeLevel, UI_Shop::MAX_BRAKE, 1,
       row->brakeItem.get(), row->brakeUpgrade.get(), row->brake.get(), row->brakeValue.get()},
  };
  // With base 100, step 5, level 3, bonus 4, div 1 and a max of 200, now is 115 and real 119, so
  // the bars stand at 0.5, 0.575 and 0.595. Base, step and bonus are divided alike, which keeps
  // the sum in one unit.
  for (size_t i = 0; i < 4; ++i) {
    const Stat& s = stats[i];
    const float base = s.base / s.div;
    const float now = UpgradedValue(base, s.step / s.div, s.level, N);
    float real = now + s.bonus / s.div;
    SetBar(s.item, real / s.max);
    SetBar(s.upgrade, now / s.max);
    SetBar(s.bar, base / s.max);
    UI_Shop::SetMotorbikePerformanceSlider(s.bar);
    // Speed is converted after its bars are set, because max is in the unconverted unit; just the
    // text shows miles.
    if (i == 0 && GameEnvironment::speedUnit() == GameSetting::SpeedUnit::MPH) real = GameEnvironment::fkm_to_mile(real);
    ShowTool::SetText(s.value, SingleTool::ToStringN_(real));
  }
  ShowTool::SetText(row->speedUnit.get(), GameEnvironment::localizeSpeedUnit());
  engine::Ref<UI_Garage> self(this);
  engine::Ref<UI_Shop_MotorbikeUILinker> held(row);
  // A handler is added just to a button that has none, since a further one on a later fill would
  // make a press select twice. It reads the row's itemIndex at the time of the press, so it fits
  // whichever item the row shows by then.
  for (engine::UIButton* b : {row->selectButton.get(), row->imageButton.get()}) {
    if (!b || b->onClick.count() > 0) continue;
    b->onClick.Add([self, held] {
      if (UI_Garage* garage = self.get()) garage->UI_OnMotorbikeSelectClick(held.get());
    });
  }
}

void UI_Garage::FillItemRow(UIScrollViewHelperUILinker* linker, bool helmet) {
  auto* row = dynamic_cast<UI_Shop_UILinker*>(linker);
  GameData* data = GameData::instance.get();
  const std::vector<int>& rows = helmet ? _helmetRows : _suitRows;
  if (!row || !data || row->itemIndex < 0 || static_cast<size_t>(row->itemIndex) >= rows.size()) return;
  const int owned = rows[static_cast<size_t>(row->itemIndex)];
  // dataIndex needs no range test here, because CheckOwned let this position into the table.
  const int dataIndex = helmet ? data->purchaseHelmets[static_cast<size_t>(owned)].dataIndex
                               : data->purchaseSuits[static_cast<size_t>(owned)].dataIndex;
  const SceneObjectData* entry = helmet ? static_cast<const SceneObjectData*>(data->helmetDatas[static_cast<size_t>(dataIndex)].get())
                                        : static_cast<const SceneObjectData*>(data->suitDatas[static_cast<size_t>(dataIndex)].get());
  if (!entry) return;
  const bool selected = owned == (helmet ? data->selectPurchaseHelmetIndex() : data->selectPurchaseSuitIndex());
  ShowTool::Show(row->select.get(), selected);
  Enable(row->imageButton.get(), !selected);
  Enable(row->selectButton.get(), !selected);
  ShowTool::SetText(row->title.get(), ItemDisplayName(*entry));
  ShowTool::SetText(row->contents.get(), entry->contents1);
  UI_Shop::SetListPicture(row->image.get(), entry->preshotSpriteName);
  engine::Ref<UI_Garage> self(this);
  row->SetClick([self, helmet](UI_Shop_UILinker* clicked, engine::UIButton* button) {
    UI_Garage* garage = self.get();
    if (!garage || !clicked || (button != clicked->selectButton.get() && button != clicked->imageButton.get())) return;
    if (helmet)
      garage->UI_OnHelmetSelectClick(clicked);
    else
      garage->UI_OnSuitSelectClick(clicked);
  });
}

// The new index is set before ShowSelected, which puts whichever motorbike is live at that moment
// on the stand.
void UI_Garage::UI_OnMotorbikeSelectClick(UIScrollViewHelperUILinker* row) {
  GameData* data = GameData::instance.get();
  if (!data || !row || row->itemIndex < 0 || static_cast<size_t>(row->itemIndex) >= _motorbikeRows.size()) return;
  // The live motorbike is built again, also for the one already selected.
  data->set_selectPurchaseMotorbikeIndex(_motorbikeRows[static_cast<size_t>(row->itemIndex)]);
  data->SaveSelectPurchaseMotorbikeIndex();
  RefreshList(0);
  ShowSelected();
}

void UI_Garage::UI_OnSuitSelectClick(UIScrollViewHelperUILinker* row) {
  GameData* data = GameData::instance.get();
  if (!data || !row || row->itemIndex < 0 || static_cast<size_t>(row->itemIndex) >= _suitRows.size()) return;
  data->set_selectPurchaseSuitIndex(_suitRows[static_cast<size_t>(row->itemIndex)]);
  data->SaveSelectPurchaseSuitIndex();
  RefreshList(1);
}

// With a helmet table of {0, 2, 3}, row 1 stores position 2. A row outside the table changes and
// saves nothing.
void UI_Garage::UI_OnHelmetSelectClick(UIScrollViewHelperUILinker* row) {
  GameData* data = GameData::instance.get();
  if (!data || !row || row->itemIndex < 0 || static_cast<size_t>(row->itemIndex) >= _helmetRows.size()) return;
  data->set_selectPurchaseHelmetIndex(_helmetRows[static_cast<size_t>(row->itemIndex)]);
  data->SaveSelectPurchaseHelmetIndex();
  RefreshList(2);
}
