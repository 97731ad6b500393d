/*
 * Fills a shop card from a motorbike and keeps its look in step with the selection. Init stores
 * the motorbike, wires the button and ends in CheckStatus, which picks size, frame and lock mark
 * by comparing IDs and asking the save data who owns what. A click changes nothing on the card
 * itself: it passes the motorbike to the shop. With no motorbike stored, status checks and clicks
 * do nothing.
 */
#include "menus/ItemElement.h"

#include <string>

#include "app/GameData.h"
#include "app/ItemDisplayName.h"
#include "app/MotorbikeData.h"
#include "engine/canvas/RectTransform.h"
#include "engine/tween/TweenShortcuts.h"
#include "menus/UI_Shop.h"
#include "ui/ShowTool.h"

REGISTER_COMPONENT(ItemElement);

namespace {
// A card is narrow: a name of several words goes on two lines, broken at the
// space nearest its middle.
std::string TwoLines(std::string name) {
  size_t best = std::string::npos, middle = name.size() / 2;
  // Subtracts the smaller from the larger because size_t can't go below zero. For "Red Road King"
  // the middle is 6 and the spaces at 3 and 8 lie 3 and 2 away, so the break falls at 8; on a tie
  // the earlier space stays.
  auto off = [middle](size_t i) { return i > middle ? i - middle : middle - i; };
  for (size_t i = name.find(' '); i != std::string::npos; i = name.find(' ', i + 1))
    if (best == std::string::npos || off(i) < off(best)) best = i;
  if (best != std::string::npos) name[best] = '\n';
  return name;
}
}  // namespace

void ItemElement::Init(MotorbikeData* entry) {
  data = entry;
  if (!entry) return;
  if (nameText) nameText->text = TwoLines(ItemDisplayName(*entry));
  if (icon && entry->icon)
    if (auto* sprite = dynamic_cast<engine::Sprite*>(entry->icon.get())) icon->sprite = sprite;
  requestLevel = static_cast<float>(entry->level);
  if (auto* rect = GetComponent<engine::RectTransform>()) {
    dfSize = rect->sizeDelta;
    upSize = rect->sizeDelta * 1.1f;
  }
  if (selectButton) {
    // Removed first so that a repeated Init doesn't leave the card selecting twice per click.
    selectButton->onClick.RemoveListener(this, &ItemElement::Select_OnClick);
    selectButton->onClick.AddListener(this, &ItemElement::Select_OnClick);
  }
  GameData* game = GameData::instance.get();
  GameData::PurchaseMotorbike* selected = game ? game->selectPurchaseMotorbike() : nullptr;
  // -1 stands for no selected motorbike; a card with another ID takes the unselected look.
  CheckStatus(selected ? static_cast<float>(selected->ID) : -1.0f);
}

bool ItemElement::owned() const {
  GameData* game = GameData::instance.get();
  if (!game || !data) return false;
  for (const GameData::PurchaseMotorbike& bike : game->purchaseMotorbikes)
    if (bike.ID == data->ID) return true;
  return false;
}

void ItemElement::CheckStatus(float id) {
  if (!data) return;
  const bool mine = owned();
  if (static_cast<float>(data->ID) == id) {
    engine::DOScale(transform(), SELECT_SCALE, SELECT_TIME)->SetEase(engine::Ease::Linear);
    ShowTool::Show(imgSelect.get(), true);
    ShowTool::Show(imgLockSelect.get(), !mine);
    ShowTool::Show(imgLockNoSelect.get(), false);
  } else {
    engine::DOScale(transform(), 1.0f, UNSELECT_TIME);
    ShowTool::Show(imgSelect.get(), false);
    ShowTool::Show(imgLockSelect.get(), false);
    ShowTool::Show(imgLockNoSelect.get(), !mine);
  }
}

void ItemElement::Select_OnClick() {
  UI_Shop* shop = UI_Shop::Instance.get();
  if (!shop || !data) return;
  shop->MotoBikeSelect(data.get());
  shop->indexMotoChange = data->ID;
  shop->CheckChangeMoto();
}

// Hides the frame only: scale and lock marks stay as CheckStatus left them.
void ItemElement::SetDefaultBG() { ShowTool::Show(imgSelect.get(), false); }
