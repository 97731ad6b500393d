/*
 * Slides the lobby's information panel in and out and keeps its labels, bars, upgrade rows and
 * repair alerts in step with the selected motorbike and the player's balances. Show stores
 * targets, and Update moves towards them a little each frame through FadeStep, which also ends a
 * hide. ContentsRefresh then compares the live game data with values cached in the members and
 * rewrites most widgets just when those differ. The upgrade rows cost more to redraw, so changes
 * and successful upgrades raise upgradeUpdate, which the next ContentsRefresh consumes. Init must
 * run first to pick the tab, hook up the buttons and fill the panel.
 */
#include "menus/UI_Lobby_TotalInformation.h"

#include <algorithm>
#include <cmath>

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/GameEnvironment.h"
#include "app/GameSetting.h"
#include "app/ItemDisplayName.h"
#include "app/MotorbikeData.h"
#include "app/PerformanceData.h"
#include "core/AudioController_T.h"
#include "core/CTime.h"
#include "core/SingleTool.h"
#include "engine/core/Debug.h"
#include "engine/core/NumberFormat.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/TweenColor.h"
#include "menus/LobbyMonitor.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_PurchaseEngineOil.h"
#include "menus/UI_PurchaseUpgradePiece.h"
#include "menus/UI_PurchaseTire.h"
#include "menus/UI_Shop.h"
#include "riding/MotorbikeController.h"
#include "services/AdmobAds.h"
#include "ui/MoneyEffectController.h"
#include "ui/PopupBase.h"

REGISTER_COMPONENT(UI_Lobby_TotalInformation);

using engine::Color;
using engine::NumberFormat;
using engine::Vector3;

namespace {
Vector3 At(const engine::Vector2& v) { return Vector3(v.x, v.y, 0); }
// These helpers skip a null widget, so a scene may leave a label or slider unassigned.
void SetText(engine::Text* t, const std::string& value) {
  if (t) t->text = value;
}
void SetText(engine::UILabel* t, const std::string& value) {
  if (t) t->set_text(value);
}
void SetFill(engine::UISlider* s, float value) {
  if (s) s->set_value(value);
}
// The distance shown for a mileage: whole miles when the unit is MPH.
int Localized(int metres, bool mph) {
  // The number serves as a change key for the mileage labels; the text itself is built from the
  // metres.
  return mph ? static_cast<int>(GameEnvironment::km_to_mile(metres)) : metres;
}
}  // namespace

// Sets where the panel is heading; FadeStep does the moving. On a hide the object stays active
// until the slide is over, because its own Update has to drive it. The choice is stored in the
// settings as well.
void UI_Lobby_TotalInformation::Show(bool value, bool animation) {
  show = value;
  if (GameSetting* setting = GameSetting::Current()) setting->showTotalInformation = value;
  if (value) {
    // The open button goes at once on a show, but comes back only when FadeStep has finished a
    // hide, so it never overlaps a panel still sliding out.
    if (UI_userInformationOpenButton) UI_userInformationOpenButton->SetActive(false);
    visible = true;
    gameObject()->SetActive(true);
    // While the panel is out, UI_shift moves aside and the motorbike's explanation fades to fully
    // clear; the hide branch below sends both back.
    shiftTargetPosition = At(SHIFT_SHIFT_POSITION);
    motorbikeExplainTrgetColor = Color(0, 0, 0, 0);
    targetPosition = At(SHIFT_POSITION);
  } else {
    shiftTargetPosition = At(SHIFT_DEFAULT_POSITION);
    motorbikeExplainTrgetColor = Color::white();
    targetPosition = At(DEFAULT_POSITION);
  }
  // A step of 1 lands everything on its target in this one call, so a hide of a visible panel also
  // switches the object off before Show returns.
  if (!animation) FadeStep(1);
}

// Moves everything by the share r of the distance still left, which gives a slide that slows down
// near its end. With 100 units to go and r at 0.25, the steps leave 75, then about 56, then about
// 42.
void UI_Lobby_TotalInformation::FadeStep(float r) {
  // A long frame can give an r above 1, and the colour step below would then shoot past its
  // target.
  r = engine::Mathf::Clamp01(r);
  auto slide = [r](engine::Transform* t, const Vector3& target) {
    Vector3 at = t->localPosition();
    // Steps by a share of the rest never quite arrive, so the last unit is covered by a jump. Once
    // on the target, nothing is written any more.
    if ((at - target).magnitude() > 1)
      t->set_localPosition(Vector3::Lerp(at, target, r));
    else if (at != target)
      t->set_localPosition(target);
  };
  if (UI_shift) slide(UI_shift.get(), shiftTargetPosition);
  if (UI_motorbikeExplain) {
    Color c = UI_motorbikeExplain->color();
    // Alpha alone decides between fading and snapping; the snap then also brings red, green and
    // blue to their exact targets.
    if (std::abs(c.a - motorbikeExplainTrgetColor.a) > 0.01f)
      UI_motorbikeExplain->set_color(c + (motorbikeExplainTrgetColor - c) * r);
    else if (c != motorbikeExplainTrgetColor)
      UI_motorbikeExplain->set_color(motorbikeExplainTrgetColor);
  }
  slide(transform(), targetPosition);
  // Ends a hide. The panel may come within HIDE_GAP while the shifted part or the explanation is
  // still on its way, and after SetActive(false) no Update would finish them, so all three are put
  // on their targets first. Clearing visible keeps this block from running again until the next
  // show.
  if (visible && !show && (transform()->localPosition() - targetPosition).magnitude() <= HIDE_GAP) {
    if (UI_shift) UI_shift->set_localPosition(shiftTargetPosition);
    if (UI_motorbikeExplain) UI_motorbikeExplain->set_color(motorbikeExplainTrgetColor);
    transform()->set_localPosition(targetPosition);
    if (UI_userInformationOpenButton) UI_userInformationOpenButton->SetActive(true);
    visible = false;
    gameObject()->SetActive(false);
  }
}

// Can run again on each lobby start, since RegisterButtons replaces its handlers instead of adding
// to them. Without settings the first tab opens. ContentsRefresh is called here so that the panel
// is filled before its first Update.
void UI_Lobby_TotalInformation::Init() {
  lobbyMonitor = LobbyMonitor::instance();
  GameSetting* setting = GameSetting::Current();
  int tab = setting ? setting->showTotalInformationTab : 0;
  UI_tab.Initialize(tab);
  UI_tab.UpdateContents(tab);
  GameData* data = GameData::instance.get();
  if (data) SetText(MoneyText.get(), std::to_string(data->coin.value()));
  RegisterButtons();
  ContentsRefresh();
  if (data && data->selectMotorbike && data->selectMotorbike->data)
    SetText(txtNameMoto.get(), ItemDisplayName(*data->selectMotorbike->data));
}

// Binds the buttons in two ways: the row buttons through lambdas, which can be taken off only by
// the handle Add returned, and the others through member methods, which RemoveListener finds by
// object and method.
void UI_Lobby_TotalInformation::RegisterButtons() {
  struct Binding {
    engine::Button* button;
    void (UI_Lobby_TotalInformation::*method)();
  };
  struct Row {
    UpgradeElement* row;
    void (UI_Lobby_TotalInformation::*method)();
  };
  const Row rows[] = {{upgradeSpeed.get(), &UI_Lobby_TotalInformation::UI_OnUpgradeSpeedClick},
                      {upgradeAccele.get(), &UI_Lobby_TotalInformation::UI_OnUpgradeTorqueClick},
                      {upgradeHanding.get(), &UI_Lobby_TotalInformation::UI_OnUpgradeCurveClick},
                      {upgradeBrake.get(), &UI_Lobby_TotalInformation::UI_OnUpgradeBrakeClick}};
  engine::Ref<UI_Lobby_TotalInformation> self(this);
  for (int i = 0; i < 4; ++i) {
    engine::UIButton* button = rows[i].row ? rows[i].row->upgradeBtn.get() : nullptr;
    if (!button) continue;
    // A negative handle means that nothing was added yet. Leaving the old handler in place would
    // make one click run the upgrade twice.
    if (upgradeHandlers_[i] >= 0) button->onClick.Remove(upgradeHandlers_[i]);
    auto method = rows[i].method;
    upgradeHandlers_[i] = button->onClick.Add([self, method] {
      if (UI_Lobby_TotalInformation* panel = self.get()) (panel->*method)();
    });
  }
  const Binding bindings[] = {
      {settingBtn.get(), &UI_Lobby_TotalInformation::SettingClick},
      {garageBtn.get(), &UI_Lobby_TotalInformation::GarageClick},
      {raceBtn.get(), &UI_Lobby_TotalInformation::RaceClick},
      {rewardBtn.get(), &UI_Lobby_TotalInformation::ShowCommingSoon},
      {FreeCashBtn.get(), &UI_Lobby_TotalInformation::GetFreeCash},
      {btnPlus.get(), &UI_Lobby_TotalInformation::ShowPopupNotice},
  };
  // One listener each, however often the lobby starts.
  for (const Binding& b : bindings) {
    if (!b.button) continue;
    b.button->onClick.RemoveListener(this, b.method);
    b.button->onClick.AddListener(this, b.method);
  }
}

// Takes off just the two buttons that OnEnable puts back; the other buttons keep their handlers
// while the panel is hidden.
void UI_Lobby_TotalInformation::RemoveFreeCashButtons() {
  if (FreeCashBtn) FreeCashBtn->onClick.RemoveListener(this, &UI_Lobby_TotalInformation::GetFreeCash);
  if (btnPlus) btnPlus->onClick.RemoveListener(this, &UI_Lobby_TotalInformation::ShowPopupNotice);
}

void UI_Lobby_TotalInformation::OnEnable() {
  // Registered again on every show: a hide removes them.
  if (FreeCashBtn) {
    // RegisterButtons may have added this listener already, so it is removed before it is added;
    // otherwise one click would ask for two rewarded videos.
    FreeCashBtn->onClick.RemoveListener(this, &UI_Lobby_TotalInformation::GetFreeCash);
    FreeCashBtn->onClick.AddListener(this, &UI_Lobby_TotalInformation::GetFreeCash);
  }
  if (btnPlus) {
    btnPlus->onClick.RemoveListener(this, &UI_Lobby_TotalInformation::ShowPopupNotice);
    btnPlus->onClick.AddListener(this, &UI_Lobby_TotalInformation::ShowPopupNotice);
  }
}

// Also runs when FadeStep ends a hide, so the lobby's popup closes together with the panel.
void UI_Lobby_TotalInformation::OnDisable() {
  if (UI_Lobby* lobby = UI_Lobby::Instance.get(); lobby && lobby->popUpAnim) lobby->popUpAnim->Hide();
  RemoveFreeCashButtons();
}

void UI_Lobby_TotalInformation::UI_OnTabBasicClick() {
  // Stored so that the next Init opens the tab the player last chose: 0 is the basic page, 1 the
  // upgrade page.
  if (GameSetting* setting = GameSetting::Current()) setting->showTotalInformationTab = 0;
  UI_tab.UpdateContents(0);
}

void UI_Lobby_TotalInformation::UI_OnTabUpgradeClick() {
  if (GameSetting* setting = GameSetting::Current()) setting->showTotalInformationTab = 1;
  UI_tab.UpdateContents(1);
}

void UI_Lobby_TotalInformation::UI_OnBasicMotorbikeEngineOilRepairClick() { UI::Show<UI_PurchaseEngineOil>(nullptr); }
void UI_Lobby_TotalInformation::UI_OnBasicMotorbikeTireRepairClick() { UI::Show<UI_PurchaseTire>(nullptr); }
// The box list is its own screen; opened by name it needs nothing of its class here.
void UI_Lobby_TotalInformation::UI_OnUpgradePieceAddClick() { UI_PurchaseUpgradePiece::Show(true); }

void UI_Lobby_TotalInformation::SettingClick() {
  if (settingObj) settingObj->SetActive(true);
}
void UI_Lobby_TotalInformation::GarageClick() {
  // Leads to the Shop scene, not to the Garage scene, whatever the button is called.
  if (UI_Lobby* lobby = UI_Lobby::Instance.get()) lobby->UI_OnShopClick();
}
void UI_Lobby_TotalInformation::RaceClick() {
  if (UI_Lobby* lobby = UI_Lobby::Instance.get()) lobby->UI_OnRaceClick();
}
void UI_Lobby_TotalInformation::ShowPopupNotice() {
  if (popupNotice) popupNotice->SetActive(true);
}

void UI_Lobby_TotalInformation::ShowCommingSoon() {
  GameController* root = GameController::Instance();
  MoneyEffectController* effects = root ? root->moneyEffectController.get() : nullptr;
  if (!effects) return;
  // With a finger down the text rises from the first touch; otherwise the mouse position is used.
  engine::Vector2 at = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
  effects->SpawnEffectText_FlyUp(Vector3(at.x, at.y, 0), COMMING_SOON_TEXT, Color::white(), true, false, nullptr);
}

// The connection check comes first because it opens the no-internet notice itself, which leaves
// nothing more to do here. The coins are paid in the reward callback, not when the video is asked
// for.
void UI_Lobby_TotalInformation::GetFreeCash() {
  if (UI_Lobby::ShowNoInternetWhenOffline()) return;
  AdmobAds* ads = GameController::Ads();
  if (!ads) return;
  engine::Ref<UI_Lobby_TotalInformation> self(this);
  ads->ShowVideoReward(
      [self] {
        // The game data is looked up again because the callback runs after the video. The coins
        // are added even if the panel has gone by then; only the label needs the panel.
        GameData* data = GameData::instance.get();
        if (!data) return;
        data->coin.set_value(data->coin.value() + FREE_CASH_COINS);
        if (UI_Lobby_TotalInformation* panel = self.get()) SetText(panel->MoneyText.get(), std::to_string(data->coin.value()));
      },
      nullptr, nullptr, " ");
}

// The table holds total experience per level, not the amount for one level. With thresholds 100,
// 300 and 600, level 1 and 150 experience, previous is 100 and next is 300: the text reads 150/300
// and the bar stands at (150 - 100) / (300 - 100) = 0.25.
float UI_Lobby_TotalInformation::ExperienceRatio(const std::vector<int>& table, int level, int experience,
                                                 std::string& text) {
  const int count = static_cast<int>(table.size());
  // Past the last threshold, or with an empty table, there is no next goal: the bar is full and
  // the experience is shown over itself.
  if (count == 0 || level >= count) {
    text = NumberFormat::N0(experience) + "/" + NumberFormat::N0(experience);
    return 1;
  }
  // Before the first level there is no previous threshold to read.
  const int previous = level > 0 ? table[level - 1] : 0;
  // A negative level reads the first threshold instead of indexing before the table.
  const int next = table[std::max(level, 0)];
  text = NumberFormat::N0(experience) + "/" + NumberFormat::N0(next);
  // Two equal thresholds would divide by zero, so they count as a full bar.
  return next != previous ? static_cast<float>(experience - previous) / static_cast<float>(next - previous) : 1;
}

// Called by Update each frame, so each block first checks its cached value. Without game data or a
// selected motorbike it returns early and the widgets keep what they showed. The upgrade rows come
// last because the blocks above decide whether they need a redraw.
void UI_Lobby_TotalInformation::ContentsRefresh() {
  GameData* data = GameData::instance.get();
  GameData::PurchaseMotorbike* bike = data ? data->selectPurchaseMotorbike() : nullptr;
  if (!data || !bike || !bike->data) return;
  const MotorbikeData& motorbike = *bike->data;
  // All stars go off first, so a motorbike with a lower rating does not keep the previous one's. A
  // rating of 3 lights the first three, and the minimum stops a rating higher than the number of
  // star objects from reading past the end.
  for (auto& star : starsRate)
    if (star) star->SetActive(false);
  for (int i = 0; i < std::min<int>(motorbike.starRate, static_cast<int>(starsRate.size())); ++i)
    if (starsRate[i]) starsRate[i]->SetActive(true);
  SetText(UI_basicUserName.get(), data->userName);
  if (level != data->level.value()) {
    // Must stay above the experience block, which computes its bar from this member.
    level = data->level.value();
    SetText(UI_basicUserLevel.get(), NumberFormat::N0(level));
    SetText(LevelText.get(), "LEVEL " + NumberFormat::N0(level));
  }
  if (coin != data->coin.value()) {
    coin = data->coin.value();
    upgradeUpdate = true;
  }
  if (experience != data->experience.value()) {
    experience = data->experience.value();
    std::string text;
    SetFill(UI_basicUserExperienceSlider.get(), ExperienceRatio(data->levelExperienceDatas, level, experience, text));
    SetText(UI_basicUserExperienceValue.get(), text);
  }
  GameSetting* setting = GameSetting::Current();
  int unit = setting ? static_cast<int>(setting->speedUnit) : 0;
  // The cached mileages belong to the old unit. Resetting them to -1 forces both labels to be
  // rewritten even when the number is the same in both units, as with a mileage of 0.
  if (speedUnit != unit) {
    speedUnit = unit;
    localizeMileage = motorbikeLocalizeMileage = -1;
    upgradeUpdate = true;
  }
  const bool mph = unit == static_cast<int>(GameSetting::SpeedUnit::MPH);
  mileage = data->mileage.value();
  // Compares the number in the shown unit, so the string is not built again on frames where that
  // number stands still.
  if (int shown = Localized(mileage, mph); shown != localizeMileage) {
    localizeMileage = shown;
    SetText(UI_basicUserMileage.get(), GameEnvironment::ToLocalizeDistanceString(mileage, 1000, true));
  }
  motorbikeMileage = bike->mileage;
  if (int shown = Localized(motorbikeMileage, mph); shown != motorbikeLocalizeMileage) {
    motorbikeLocalizeMileage = shown;
    SetText(UI_basicMotorbikeMileage.get(), GameEnvironment::ToLocalizeDistanceString(motorbikeMileage, 1000, true));
  }
  // Kept in a local because the cached ID is not updated until the end, where the same answer
  // decides about the upgrade rows.
  const bool motorbikeChanged = bike->ID != motorbikeID;
  if (motorbikeChanged) {
    const std::string name = ItemDisplayName(motorbike);
    SetText(UI_basicMotorbikeName.get(), name);
    SetText(MotoBikeNameText1.get(), name);
    SetText(MotoBikeNameText2.get(), name);
    SetText(UI_basicMotorbikeContents.get(), motorbike.engineType + "   Front Tire " + motorbike.frontTireType +
                                                 "   Rear Tire " + motorbike.rearTireType);
  }
  // Ties a wear part's current values to its cache members and widgets, so that engine oil and
  // tire share one loop. It holds references into the motorbike and pointers into this panel, so
  // it must not outlive the call.
  struct Part {
    int id, mileageAfterChange;
    int *cachedID, *cachedMileage;
    float* cachedRatio;
    engine::Ref<PerformanceData>* cachedData;
    const engine::Ref<PerformanceData>& partData;
    float ratio;
    engine::UILabel* name;
    engine::UISlider *slider, *preview;
    engine::UISprite* image;
    engine::UILabel* value;
    UI::TweenersController* alert;
    const ColorMinMax& colors;
  };
  Part parts[] = {
      {bike->engineOilID, bike->mileageAfterEngineOilChange, &motorbikeEngineOilID,
       &motorbikeMileageAfterEngineOilChange, &motorbikeEngineOilConditionRatio, &motorbikeEngineOilData,
       bike->engineOilData, bike->engineOilConditionRatio(), UI_basicMotorbikeEngineOil.get(),
       UI_basicMotorbikeEngineOilConditionSlider.get(), UI_previewMotorbikeEngineOilCondition.get(),
       UI_basicMotorbikeEngineOilConditionImage.get(), UI_basicMotorbikeEngineOilConditionValue.get(),
       &UI_basicMotorbikeEngineOilAlertTweeners, MOTORBIKE_ENGINE_OIL_CONDITION_COLOR},
      {bike->tireID, bike->mileageAfterTireChange, &motorbikeTireID, &motorbikeMileageAfterTireChange,
       &motorbikeTireConditionRatio, &motorbikeTireData, bike->tireData, bike->tireConditionRatio(),
       UI_basicMotorbikeTire.get(), UI_basicMotorbikeTireConditionSlider.get(), UI_previewMotorbikeTireCondition.get(),
       UI_basicMotorbikeTireConditionImage.get(), UI_basicMotorbikeTireConditionValue.get(),
       &UI_basicMotorbikeTireAlertTweeners, MOTORBIKE_TIRE_CONDITION_COLOR},
  };
  for (Part& p : parts) {
    // The part's ID and its mileage since the last change stand for its condition: while both are
    // the same, the name, bars, colour and percentage are left alone.
    if (p.id == *p.cachedID && p.mileageAfterChange == *p.cachedMileage) continue;
    *p.cachedID = p.id;
    *p.cachedMileage = p.mileageAfterChange;
    *p.cachedData = p.partData;
    *p.cachedRatio = p.ratio;
    if (p.partData) SetText(p.name, ItemDisplayName(*p.partData));
    SetFill(p.slider, p.ratio);
    SetFill(p.preview, p.ratio);
    Color c = p.colors.Lerp(p.ratio);
    if (p.image) p.image->set_color(c);
    // The third tweener of the alert, if it is a colour tween, starts from the new condition
    // colour, so the alert pulses out of the colour the image now has.
    if (p.alert->tweeners.size() > 2)
      if (auto* tween = dynamic_cast<engine::TweenColor*>(p.alert->tweeners[2].get())) tween->from = c;
    SetText(p.value, SingleTool::ToStringN_(p.ratio * 100) + "%");
    upgradeUpdate = true;
  }
  // The four upgrade piece balances, each with its cached copy and label; a change in one of them
  // also asks for new upgrade rows.
  struct Pieces {
    int balance;
    int* cached;
    engine::UILabel* label;
  } pieces[] = {{data->upgradeSpeedPiece.value(), &upgradeSpeedPiece, UI_upgradeSpeedPiece.get()},
                {data->upgradeTorquePiece.value(), &upgradeTorquePiece, UI_upgradeTorquePiece.get()},
                {data->upgradeCurvePiece.value(), &upgradeCurvePiece, UI_upgradeCurvePiece.get()},
                {data->upgradeBrakePiece.value(), &upgradeBrakePiece, UI_upgradeBrakePiece.get()}};
  for (Pieces& p : pieces) {
    if (p.balance == *p.cached) continue;
    *p.cached = p.balance;
    SetText(p.label, NumberFormat::N0(p.balance));
    upgradeUpdate = true;
  }
  // Below here is the costly part. It runs for a different motorbike or when upgradeUpdate was
  // raised, either by a block above or by an upgrade since the last refresh.
  if (!motorbikeChanged && !upgradeUpdate) return;
  upgradeUpdate = false;
  motorbikeID = bike->ID;
  const float entries = static_cast<float>(motorbike.upgradeRequireds.size());
  const int levels = bike->upgradeSpeedLevel + bike->upgradeTorqueLevel + bike->upgradeCurveLevel + bike->upgradeBrakeLevel;
  // Progress over all four kinds, each with one level per entry of upgradeRequireds. With 5
  // entries and levels 2, 1, 0 and 2 the bar shows 5 / 20 = 0.25. A motorbike without entries
  // shows a full bar, which also avoids a division by zero.
  SetFill(UI_previewUpgrade.get(), entries > 0 ? static_cast<float>(levels) / (4 * entries) : 1);
  UpdateRefresh(upgradeSpeed.get(), motorbike.speed, motorbike.upgradeSpeed, bike->upgradeSpeedLevel);
  UpdateRefresh(upgradeAccele.get(), motorbike.torque, motorbike.upgradeTorque, bike->upgradeTorqueLevel);
  // The catalogue's curve is in tenths of the handling the bars and the shop's lists show.
  const float div = UI_Shop::SHOW_CURVE_DIV;
  // Base and step are both divided, because UpdateRefresh adds them together.
  UpdateRefresh(upgradeHanding.get(), motorbike.curve / div, motorbike.upgradeCurve / div, bike->upgradeCurveLevel);
  UpdateRefresh(upgradeBrake.get(), motorbike.brake, motorbike.upgradeBrake, bike->upgradeBrakeLevel);
  engine::Debug::Log("======================== Update Gra ==============");
}

// Draws one upgrade row: the value reached so far, and the value one more level would bring with
// its price. baseValue and upgradeValue must be in the same unit.
void UI_Lobby_TotalInformation::UpdateRefresh(UpgradeElement* upgradeEle, float baseValue, float upgradeValue,
                                              int upgradeLevel) {
  GameData* data = GameData::instance.get();
  GameData::PurchaseMotorbike* bike = data ? data->selectPurchaseMotorbike() : nullptr;
  if (!upgradeEle || !bike || !bike->data) return;
  const MotorbikeData& motorbike = *bike->data;
  const int entries = static_cast<int>(motorbike.upgradeRequireds.size());
  float bar = baseValue + motorbike.GetUpgradeValue(upgradeValue, static_cast<float>(upgradeLevel), true);
  // The current level is also the index of the next price. With 5 entries, level 4 still offers
  // the last upgrade at index 4, while level 5 has no entry left and shows the row as maxed.
  if (upgradeLevel >= 0 && upgradeLevel < entries)
    upgradeEle->UpgradeProcces(bar, bar + upgradeValue, upgradeValue,
                               NumberFormat::N0(motorbike.upgradeRequireds[upgradeLevel].coin));
  else
    upgradeEle->UpgradeMax(bar, false);
}

// For callers that bring their own piece count, level and functions to change them; the row
// buttons' shared path is UpgradeOf. Any result but Upgraded goes back without a sound or a
// redraw.
UpgradeProcess::Result UI_Lobby_TotalInformation::Upgrade(const std::string& eventName, int upgradePiece,
                                                          int upgradeLevel,
                                                          const std::function<void(int)>& addUpgradePieceFunction,
                                                          const std::function<void(int)>& addUpgradeLevelFunction) {
  UpgradeProcess::Result result = UpgradeProcess::Run(eventName, upgradePiece, upgradeLevel, addUpgradePieceFunction,
                                                      addUpgradeLevelFunction, txtNotEnoughCash.get(), txtTween);
  if (result != UpgradeProcess::Result::Upgraded) return result;
  if (AudioController_T* sfx = AudioController_T::instance.get()) sfx->PlayerSfx(sfx->upgradeUI01Clip.get());
  upgradeUpdate = true;
  return result;
}

namespace {
// The rows of the four upgrade kinds, in the order of UpgradeProcess::KINDS.
engine::Ref<UpgradeElement> UI_Lobby_TotalInformation::* const UPGRADE_ROWS[] = {
    &UI_Lobby_TotalInformation::upgradeSpeed, &UI_Lobby_TotalInformation::upgradeAccele,
    &UI_Lobby_TotalInformation::upgradeHanding, &UI_Lobby_TotalInformation::upgradeBrake};
}  // namespace

// kind indexes UPGRADE_ROWS without a check, so it must be 0 to 3 in the order of that table.
void UI_Lobby_TotalInformation::UpgradeOf(int kind) {
  GameData* data = GameData::instance.get();
  GameData::PurchaseMotorbike* bike = data ? data->selectPurchaseMotorbike() : nullptr;
  if (!bike) return;
  if (UpgradeProcess::RunKind(kind, *bike, (this->*UPGRADE_ROWS[kind]).get(), txtNotEnoughCash.get(), txtTween) ==
      UpgradeProcess::Result::Upgraded) {
    if (AudioController_T* sfx = AudioController_T::instance.get()) sfx->PlayerSfx(sfx->upgradeUI01Clip.get());
    // The rows and the total bar are not redrawn here; the next ContentsRefresh does it.
    upgradeUpdate = true;
  }
  // The other three rows check their buttons again after each attempt, successful or not. The row
  // of this kind was the one handed to RunKind.
  for (int other = 0; other < 4; ++other)
    if (UpgradeElement* e = (this->*UPGRADE_ROWS[other]).get(); other != kind && e) e->CheckBtnUpgrade(e->Element);
}

// More than a question: when all upgrades are done and the shop is open, it also makes the shop
// change the motorbike. It returns true even when there is no shop.
bool UI_Lobby_TotalInformation::CheckUpgradeMax() {
  GameData* data = GameData::instance.get();
  GameData::PurchaseMotorbike* bike = data ? data->selectPurchaseMotorbike() : nullptr;
  if (!bike || !bike->data) return false;
  engine::Debug::Log("upgradeRequireds.Length = " + std::to_string(bike->data->upgradeRequireds.size()));
  engine::Debug::Log("upgradeSpeedLevel = " + std::to_string(bike->upgradeSpeedLevel));
  engine::Debug::Log("upgradeTorqueLevel = " + std::to_string(bike->upgradeTorqueLevel));
  engine::Debug::Log("upgradeCurveLevel = " + std::to_string(bike->upgradeCurveLevel));
  if (!UpgradeProcess::FullyUpgraded(*bike)) return false;
  if (UI_Shop* shop = UI_Shop::Instance.get()) shop->OnclickChangeMoto(1);
  return true;
}

void UI_Lobby_TotalInformation::RepairRefresh() {
  // Init caches the monitor; before that, existing() is asked instead.
  LobbyMonitor* monitor = lobbyMonitor ? lobbyMonitor : LobbyMonitor::existing();
  if (!monitor) return;
  for (auto [alert, on] : {std::pair{&UI_basicMotorbikeEngineOilAlertTweeners, monitor->isMotorbikeEngineOilRepair},
                           std::pair{&UI_basicMotorbikeTireAlertTweeners, monitor->isMotorbikeTireRepair}}) {
    if (on)
      alert->PlayForward();
    else
      alert->Stop();
  }
  // With nothing due, or once the user has closed the message, no bubble is opened or moved. The
  // alerts above still follow their flags.
  if (monitor->repair == 0 || monitor->isRepairMessageUserClose) return;
  UI_Message* first = ui_RepairMessages[0].get();
  // The bubbles are made as a pair, one on each tab page, and the first stands for both: while it
  // is open, none are added on later frames.
  if (!first || first->isClose) {
    engine::GameObject* basic = UI_tab.contents.size() > 0 ? UI_tab.contents[0].get() : nullptr;
    engine::GameObject* upgrade = UI_tab.contents.size() > 1 ? UI_tab.contents[1].get() : nullptr;
    ui_RepairMessages[0] = basic ? monitor->ShowRepairMessage(basic->transform(), UI_Message::PointPosition::Bottom, 0.1f)
                                 : nullptr;
    ui_RepairMessages[1] =
        upgrade ? monitor->ShowRepairMessage(upgrade->transform(), UI_Message::PointPosition::Top, 0.1f) : nullptr;
    if (UI_Message* second = ui_RepairMessages[1].get()) second->transform()->set_localPosition(Vector3(56, 40, 0));
    first = ui_RepairMessages[0].get();
  }
  // Placed again on each call, because the repair state can change while the bubble is open and a
  // state of 2 uses a different height.
  if (first)
    first->transform()->set_localPosition(
        Vector3(198, monitor->repair == 2 ? REPAIR_MESSAGE_TIRE_ONLY_Y : REPAIR_MESSAGE_Y, 0));
}

// The coin label is written here as well, since ContentsRefresh does nothing without a selected
// motorbike.
void UI_Lobby_TotalInformation::Update() {
  GameData* data = GameData::instance.get();
  if (data) SetText(MoneyText.get(), std::to_string(data->coin.value()));
  // UI_FADE_POSITION_TIME sets the pace and is not the full length of the slide: ten frames of a
  // tenth of it each leave 0.9 to the tenth power, about 35 percent, of the way. Without a clock
  // the step is 0 and nothing moves.
  FadeStep((CTime::instance() ? CTime::instance()->deltaTime() : 0) / UI_Shop::UI_FADE_POSITION_TIME);
  ContentsRefresh();
  RepairRefresh();
}
