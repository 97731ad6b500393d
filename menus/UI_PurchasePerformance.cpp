/*
 * Runs the part list that engine oil and tires share, leaving what differs to virtual methods.
 * Start collects the selected bike's usable parts, and the row filler shows each one's stats with
 * its price or advert. A click either pays and fits in one step or fits once the advert is done,
 * and both ways end in Fitted. The selected bike is looked up afresh at each stage instead of
 * being kept.
 */
#include "menus/UI_PurchasePerformance.h"

#include <algorithm>
#include <cmath>

#include "app/GameEnvironment.h"
#include "app/ItemDisplayName.h"
#include "app/MotorbikeData.h"
#include "app/PerformanceData.h"
#include "core/AudioController.h"
#include "core/Localization.h"
#include "core/SingleTool.h"
#include "core/TextKey.h"
#include "menus/UI_Shop.h"
#include "ui/ShowTool.h"
#include "ui/UI_ProductPopup.h"

void UI_PurchasePerformance::Start() {
  GameData* data = GameData::instance.get();
  if (data) _advertise = Counter(*data);
  UI_AdvertisePurchase::Start();
  GameData::PurchaseMotorbike* bike = data ? data->selectPurchaseMotorbike() : nullptr;
  if (!bike || !bike->data) return;
  parts.clear();
  int fitted = 0;
  for (int id : UsableIDs(*bike->data)) {
    // The index is taken before the push, so it is the fitted part's own row. If no ID matches it
    // stays 0.
    if (id == FittedID(*bike)) fitted = static_cast<int>(parts.size());
    // A failed lookup still takes a place, as a null entry. The row filler and the click both
    // check for it.
    parts.push_back(Lookup(*data, id));
  }
  InitializeList(static_cast<int>(parts.size()), [this](UI_Shop_UILinker* row) {
    GameData* d = GameData::instance.get();
    GameData::PurchaseMotorbike* owner = d ? d->selectPurchaseMotorbike() : nullptr;
    if (!owner || row->itemIndex < 0 || row->itemIndex >= static_cast<int>(parts.size())) return;
    PerformanceData* part = parts[static_cast<size_t>(row->itemIndex)];
    // Stored even when null, so that a reused row does not keep its former part for the click.
    row->data = part;
    if (!part) return;
    ShowTool::Show(row->select.get(), part->ID == FittedID(*owner));
    ShowTool::SetText(row->title.get(), ItemDisplayName(*part));
    ShowTool::SetText(row->contents.get(), ContentsText(*part));
    SetPicture(row, part->preshotSpriteName, 0);
    if (part->advertise) {
      ShowAdvertiseRow(row);
      ShowTool::Show(row->coinButton.get(), false);
      ShowTool::Show(row->oilButton.get(), false);
    } else
      ShowPrice(row, *part);
  }, std::max(fitted - 1, 0));
}

// Builds one line per nonzero bonus, then the service life as the last line.
std::string UI_PurchasePerformance::ContentsText(const PerformanceData& part) {
  struct Line {
    const char* label;
    float value;
    std::string text;
  } lines[] = {
      {TextKey("Speed"), part.speed, GameEnvironment::ToLocalizeSpeedString(std::fabs(part.speed), false)},
      {TextKey("Torque"), part.torque, SingleTool::ToStringN_(std::fabs(part.torque))},
      {TextKey("Curve"), part.curve,
       SingleTool::ToStringN_(std::fabs(part.curve) / UI_Shop::SHOW_CURVE_DIV)},
      {TextKey("Brake"), part.brake, SingleTool::ToStringN_(std::fabs(part.brake))}};
  std::string text;
  for (const Line& l : lines) {
    if (l.value == 0) continue;
    // The sign comes from the value and the digits from its absolute value, so a torque of -2 gets
    // \" -\" followed by the text for 2, with no second minus.
    text += Localization::Get(l.label) + (l.value > 0 ? " +" : " -") + l.text + "\n";
  }
  text += Localization::Get("Mileage") + " " + GameEnvironment::ToLocalizeDistanceString(part.mileage, 1000, true);
  return text;
}

void UI_PurchasePerformance::UI_OnItemClick(UI_Shop_UILinker* row) {
  PerformanceData* const* held = std::any_cast<PerformanceData*>(&row->data);
  GameData* data = GameData::instance.get();
  GameData::PurchaseMotorbike* bike = data ? data->selectPurchaseMotorbike() : nullptr;
  if (!held || !*held || !bike) return;
  PerformanceData* part = *held;
  const float c = Condition(*bike);
  const bool fitted = part->ID == FittedID(*bike);
  // A fitted part that is not worn has nothing to renew. Once worn, it can be bought again.
  if (fitted && c >= 1) return;
  if (!part->advertise) {
    const std::string reward = RewardEvent();
    // Fitting and the reward event run inside Pay, so neither happens when the price is not met.
    const bool paid = Pay(*data, *part, [&] {
      Fit(*data, *bike, part);
      data->SetRewardEvent(reward);
    });
    if (paid) Fitted(part);
    return;
  }
  PerformanceData* current = Lookup(*data, FittedID(*bike));
  // The fitted part's bonus is scaled by its condition. With a bonus of 10 at condition 0.5 it
  // counts as 5, so an advert part of 6 is accepted and one of 5 is not. With no fitted part
  // found, the advert part needs only a bonus above 0.
  if (!(Bonus(*part) > c * (current ? Bonus(*current) : 0))) return;
  engine::Ref<UI_PurchasePerformance> self(this);
  AdvertiseClick(TouchEvent(), DoneEvent(), "", [self, part] {
    GameData* d = GameData::instance.get();
    UI_PurchasePerformance* screen = self.get();
    GameData::PurchaseMotorbike* owner = d ? d->selectPurchaseMotorbike() : nullptr;
    // Unlike the pack lists, this grant needs the screen itself, because Fit and RewardEvent are
    // its virtual methods. The part goes on the bike selected when the advert ends.
    if (!d || !screen || !owner) return;
    screen->Fit(*d, *owner, part);
    d->SetRewardEvent(screen->RewardEvent());
    screen->Fitted(part);
  });
}

void UI_PurchasePerformance::Fitted(PerformanceData* part) {
  if (AudioController* audio = AudioController::instance()) audio->Play(Sound(), nullptr);
  Close();
  UI_ProductPopup::Show(part->preshotSpriteName, ItemDisplayName(*part));
}
