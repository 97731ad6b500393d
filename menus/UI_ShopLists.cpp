// The shop's sliding item lists: motorbike rows, and suit and helmet rows
// that dress the display rider and buy with coins or oil.
#include <algorithm>

#include "app/GameData.h"
#include "app/GameEnvironment.h"
#include "app/GameSetting.h"
#include "app/ItemDisplayName.h"
#include "app/MotorbikeData.h"
#include "app/PlayerPrefsTool.h"
#include "app/SceneObjectData.h"
#include "core/AudioController.h"
#include "core/SingleTool.h"
#include "core/stringTool.h"
#include "engine/core/NumberFormat.h"
#include "menus/ItemElement.h"
#include "menus/UI_Shop.h"
#include "menus/UI_Shop_MotorbikeUILinker.h"
#include "menus/UI_Shop_UILinker.h"
#include "services/IGAWorksHelper.h"
#include "ui/ShowTool.h"

namespace {
// The caller passes a fraction of the bar's full scale, a stat already divided by its MAX
// constant. A row without this bar is skipped, so a prefab may leave it out.
void SetBar(engine::UISlider* bar, float value) {
  if (!bar) return;
  bar->set_value(value);
  UI_Shop::SetMotorbikePerformanceSlider(bar);
}
// Changes only the local x, so the y and z authored in the scene survive.
void MoveX(engine::Component* c, float x) {
  if (!c) return;
  engine::Vector3 p = c->transform()->localPosition();
  p.x = x;
  c->transform()->set_localPosition(p);
}
// The badges of a new and a hit product; the x of the texts beside them.
float Badges(const SceneObjectData& entry, engine::GameObject* newBadge, engine::GameObject* hitBadge,
             engine::GameObject* newHitBadge) {
  const bool isNew = entry.newProduct, hit = entry.hitProduct;
  // At most one of the three badges is visible, since new and hit together use the combined one.
  // All three are set on each call, so filling a row again for another entry leaves no stale
  // badge.
  ShowTool::Show(newHitBadge, isNew && hit);
  ShowTool::Show(newBadge, isNew && !hit);
  ShowTool::Show(hitBadge, hit && !isNew);
  return isNew && hit ? -213 : (isNew || hit ? -233 : -285);
}
void LevelLock(const SceneObjectData& entry, engine::GameObject* level, engine::GameObject* lock,
               engine::UILabel* label) {
  GameData* data = GameData::instance.get();
  // A level of zero or below means no level is asked for: plate and lock are hidden and the label
  // keeps its old text unseen.
  if (entry.level <= 0) {
    ShowTool::Show(level, false);
    ShowTool::Show(lock, false);
    return;
  }
  ShowTool::Show(level, true);
  // The lock shows only while the player is below the level: for an entry of level 5 it shows at
  // level 4 and is gone at 5. Without game data it stays hidden.
  ShowTool::Show(lock, data && data->level.value() < entry.level);
  ShowTool::SetText(label, "LV " + std::to_string(entry.level));
}
// A price button shows only with a price, enabled with its icon and price: a blank one would sell nothing.
void Price(engine::UIButton* button, engine::GameObject* icon, engine::UILabel* label, int price) {
  ShowTool::Show(button, price > 0);
  if (button) button->set_isEnabled(price > 0);
  ShowTool::Show(icon, price > 0);
  ShowTool::SetText(label, price > 0 ? engine::NumberFormat::N0(price) : std::string());
}
// A template because the motorbike row and the item row are separate types that share these member
// names. Ownership is tested first, so an owned free entry shows the purchased mark and not the
// free button. Each branch sets the same four widgets, which keeps a refilled row from mixing two
// states.
template <class Row>
void BuyButtons(Row* row, const SceneObjectData& entry, bool owned) {
  ShowTool::Show(row->advertiseButton.get(), false);
  if (owned) {
    ShowTool::Show(row->coinButton.get(), false);
    ShowTool::Show(row->oilButton.get(), false);
    ShowTool::Show(row->freeButton.get(), false);
    ShowTool::Show(row->purchaseProduct.get(), true);
  } else if (!entry.free) {
    // Coin and oil are judged separately: an entry with coin 500 and oil 0 shows the coin button
    // alone, one with both prices shows both.
    Price(row->coinButton.get(), row->coinIcon.get(), row->coin.get(), entry.coin);
    Price(row->oilButton.get(), row->oilIcon.get(), row->oil.get(), entry.oil);
    ShowTool::Show(row->freeButton.get(), false);
    ShowTool::Show(row->purchaseProduct.get(), false);
  } else {
    ShowTool::Show(row->coinButton.get(), false);
    ShowTool::Show(row->oilButton.get(), false);
    ShowTool::Show(row->freeButton.get(), true);
    ShowTool::Show(row->purchaseProduct.get(), false);
  }
}
void Retention(const std::string& name) {
  if (IGAWorksHelper* r = IGAWorksHelper::instance()) r->AdbrixRetention(name);
}
void Play(const std::string& id) {
  if (AudioController* audio = AudioController::instance()) audio->Play(id, nullptr);
}
}  // namespace

void UI_Shop::SetListPicture(engine::UISprite* image, const std::string& sprite) {
  if (!image) return;
  image->set_spriteName(sprite);
  // The order matters. The ratio is freed first so that the pixel-perfect step can set width and
  // height from the sprite, and only then is the width tied to the height. A 300 by 200 sprite
  // thus ends as 150 by 100.
  image->set_keepAspectRatio(engine::UIAspect::Free);
  image->MakePixelPerfect();
  image->set_keepAspectRatio(engine::UIAspect::BasedOnHeight);
  image->set_height(static_cast<int>(IMAGE_HEIGHT));
}

void UI_Shop::StartInsides() {
  GameData* data = GameData::instance.get();
  for (int i = 0; i < static_cast<int>(UI_bottoms.size()); ++i) {
    Bottom& tab = UI_bottoms[static_cast<size_t>(i)];
    // Tabs run two ahead of the panels: tabs 2, 3 and 4 belong to panels 0, 1 and 2, the first two
    // tabs being showroom and riders. Without game data no tab is marked new.
    const bool isNew = data && ((i == 2 && data->isNewMotorbikeProduct()) || (i == 3 && data->isNewSuitProduct()) ||
                                (i == 4 && data->isNewHelmetProduct()));
    ShowTool::Show(tab.newBadge.get(), isNew);
    if (isNew) MoveX(tab.label.get(), 16);
  }
  for (Inside& panel : UI_insides) panel.Initialize(false);
  if (data) {
    // A row stands for three consecutive catalogue entries, so 30 motorbikes give 10 rows, each
    // starting on page 0.
    _motorbikePages.assign(data->motorbikeDatas.size() / 3, 0);
    // The list keeps the row callback after this method returns, so it captures a Ref that is
    // tested on each call instead of a bare this.
    engine::Ref<UI_Shop> self(this);
    const int counts[] = {static_cast<int>(_motorbikePages.size()), static_cast<int>(data->suitDatas.size()),
                          static_cast<int>(data->platformHelmetDatas.size())};
    // Bounded by the three counts as well as by the authored panels, so a shorter or longer panel
    // list stays within both arrays.
    for (int i = 0; i < std::min<int>(3, static_cast<int>(UI_insides.size())); ++i) {
      UIScrollViewHelper* list = UI_insides[static_cast<size_t>(i)].uiScrollViewHelper.get();
      if (!list) continue;
      list->Initialize(counts[i], [self, i](UIScrollViewHelperUILinker* row) {
        UI_Shop* shop = self.get();
        if (!shop) return;
        if (i == 0)
          shop->FillMotorbikeRow(row);
        else
          shop->FillItemRow(row, i == 2);
      }, 0);
    }
  }
  // The panels are switched off only after their lists have been set up; ShowInside then opens the
  // first one.
  for (Inside& panel : UI_insides)
    if (panel.transform) panel.transform->gameObject()->SetActive(false);
  ShowInside(0);
}

void UI_Shop::ShowInside(int index) {
  _inside = index;
  // Camera effects are shifted by one against the panels: the showroom (-1) uses effect 0, panel 0
  // uses effect 1 and the riders note (3) uses effect 4. An index past the list leaves the camera
  // alone.
  if (index + 1 >= 0 && index + 1 < static_cast<int>(cameraEffects.size()))
    cameraEffects[static_cast<size_t>(index + 1)].Update();
  // Everything is closed before one panel is opened, so two are never left open. For -1 and
  // RIDERS_INSIDE the next test fails with the three authored panels, and all stay closed.
  for (Inside& panel : UI_insides) panel.set_show(false);
  if (index >= 0 && index < static_cast<int>(UI_insides.size())) UI_insides[static_cast<size_t>(index)].set_show(true);
  ShowTool::Show(ridersNote.get(), index == RIDERS_INSIDE);
  // The tab of the open panel (0, the showroom, with none; 1 the riders).
  const size_t tab = index < 0 ? 0 : (index == RIDERS_INSIDE ? 1 : static_cast<size_t>(index + 2));
  // Worked through: -1 gives tab 0, the riders index 3 gives tab 1, and panels 0, 1 and 2 give
  // tabs 2, 3 and 4.
  if (tab < UI_bottoms.size() && UI_bottoms[tab].uiToggle) UI_bottoms[tab].uiToggle->set_value(true);
}

void UI_Shop::Update() {
  UI_BasicMonitor::Update();
  // Closed panels are stepped too, because the one being left has to slide out while the new one
  // slides in.
  for (Inside& panel : UI_insides) panel.Update();
}

void UI_Shop::FillMotorbikeRow(UIScrollViewHelperUILinker* linker) {
  auto* row = dynamic_cast<UI_Shop_MotorbikeUILinker*>(linker);
  // The row index becomes a catalogue index here: row 4 shows entry 12, the first of its three. A
  // linker of another type yields null and the row is left as it was.
  MotorbikeData* bike = row ? Entry(3 * row->itemIndex) : nullptr;
  if (!bike) return;
  ShowTool::SetText(row->title.get(), bike->companyModelName());
  ShowTool::SetText(row->contents.get(),
                    bike->engineType + "  Front Tire " + bike->frontTireType + "  Rear Tire " + bike->rearTireType);
  const engine::Color tone = GetMotorbikeClassColor(bike->class_);
  if (row->classGuide) row->classGuide->set_color(tone);
  if (row->class_) {
    row->class_->set_color(tone);
    ShowTool::SetText(row->class_.get(), bike->class_);
  }
  // The stored curve is ten times the shown one: 800 is displayed as 80 and fills 80 / 87.67,
  // about 0.91, of the bar. MAX_CURVE is on the shown scale, so the division has to come first.
  const float curve = bike->curve / SHOW_CURVE_DIV;
  SetBar(row->speed.get(), bike->speed / MAX_SPEED);
  ShowTool::SetText(row->speedValue.get(), GameEnvironment::ToLocalizeSpeedString(bike->speed, false));
  ShowTool::SetText(row->speedUnit.get(), GameEnvironment::localizeSpeedUnit());
  SetBar(row->torque.get(), bike->torque / MAX_TORQUE);
  ShowTool::SetText(row->torqueValue.get(), SingleTool::ToStringN_(bike->torque));
  SetBar(row->curve.get(), curve / MAX_CURVE);
  ShowTool::SetText(row->curveValue.get(), SingleTool::ToStringN_(curve));
  SetBar(row->brake.get(), bike->brake / MAX_BRAKE);
  ShowTool::SetText(row->brakeValue.get(), SingleTool::ToStringN_(bike->brake));
  // Badges, picture, lock and buy buttons live in their own method, so they can be redrawn without
  // setting the stats and click handlers again.
  RefreshMotorbikeItem(row);
  engine::Ref<UI_Shop> self(this);
  engine::Ref<UI_Shop_MotorbikeUILinker> held(row);
  // A row's picture or name shows its bike in the showroom; its price buys it there.
  for (engine::UIButton* b : {row->selectButton.get(), row->imageButton.get(), row->coinButton.get(),
                              row->freeButton.get()}) {
    // A row can be filled more than once; a button that already has a handler is skipped, or one
    // press would select and buy several times.
    if (!b || b->onClick.count() > 0) continue;
    const bool buy = b == row->coinButton.get() || b == row->freeButton.get();
    b->onClick.Add([self, held, buy] {
      UI_Shop* shop = self.get();
      UI_Shop_MotorbikeUILinker* r = held.get();
      if (!shop || !r) return;
      // The index is read at the time of the click, not captured, so the handler added on the
      // first fill still serves the row after it has been given another motorbike.
      const int at = 3 * r->itemIndex;
      // The carousel's cards are what gets selected, so a row whose card has not been loaded does
      // nothing.
      if (at < 0 || at >= static_cast<int>(shop->loadedElement.size())) return;
      shop->indexMotoChange = at;
      shop->CheckChangeMoto();
      if (shop->loadedElement[static_cast<size_t>(at)]) shop->MotoBikeSelect(shop->loadedElement[static_cast<size_t>(at)]->data.get());
      // The buy call takes no motorbike and works on the current selection, so it must follow
      // MotoBikeSelect.
      if (buy) shop->UI_OnMotorbikeBuyClick();
    });
  }
}

void UI_Shop::RefreshMotorbikeItem(UI_Shop_MotorbikeUILinker* row) {
  GameData* data = GameData::instance.get();
  if (!row || !data) return;
  // A negative row index turns into a huge unsigned value, fails the bounds test and falls back to
  // page 0.
  const size_t r = static_cast<size_t>(row->itemIndex);
  const int page = r < _motorbikePages.size() ? _motorbikePages[r] : 0;
  // Row 2 on page 1 would be entry 7; on page 0 it is entry 6.
  MotorbikeData* bike = Entry(page + 3 * row->itemIndex);
  if (!bike) return;
  const float x = Badges(*bike, row->newBadge.get(), row->hitBadge.get(), row->newHitBadge.get());
  MoveX(row->title.get(), x);
  MoveX(row->contents.get(), x);
  LevelLock(*bike, row->level.get(), row->lock_.get(), row->levelLabel.get());
  SetListPicture(row->image.get(), bike->preshotSpriteName);
  // One line of x offsets per page, one column per page number. The page is clamped to 0..2 before
  // it indexes the table; y is kept and z is set to 0.
  static const float marks[3][3] = {{-16, 0, 16}, {0, -16, 16}, {16, -16, 0}};
  for (size_t m = 0; m < 3 && m < row->pageNumbers.size(); ++m)
    if (engine::Transform* t = row->pageNumbers[m].get())
      t->set_localPosition(engine::Vector3(marks[std::clamp(page, 0, 2)][m], t->localPosition().y, 0));
  // Has to run before the oil button is hidden below, since it shows that button for any unowned,
  // unfree entry with an oil price.
  BuyButtons(row, *bike, data->ContainsPurchaseMotorbike(bike->ID));
  // A motorbike sells for coins (or videos) only, as on the carousel.
  ShowTool::Show(row->oilButton.get(), false);
}

void UI_Shop::FillItemRow(UIScrollViewHelperUILinker* linker, bool helmet) {
  auto* row = dynamic_cast<UI_Shop_UILinker*>(linker);
  GameData* data = GameData::instance.get();
  if (!row || !data || row->itemIndex < 0) return;
  const size_t r = static_cast<size_t>(row->itemIndex);
  SceneObjectData* entry = nullptr;
  if (helmet && r < data->platformHelmetDatas.size()) entry = data->platformHelmetDatas[r].get();
  if (!helmet && r < data->suitDatas.size()) entry = data->suitDatas[r].get();
  if (!entry) return;
  // Stored as a plain SceneObjectData pointer that does not own the entry. The click handlers read
  // it back with an any_cast to exactly this type, so storing a derived pointer would make them
  // find nothing.
  row->data = entry;
  // The returned x is not used here: item rows keep their texts in place whichever badge shows.
  Badges(*entry, row->newBadge.get(), row->hitBadge.get(), row->newHitBadge.get());
  ShowTool::SetText(row->title.get(), ItemDisplayName(*entry));
  LevelLock(*entry, row->level.get(), row->_lock.get(), row->levelLabel.get());
  ShowTool::SetText(row->contents.get(), entry->contents1);
  SetListPicture(row->image.get(), entry->preshotSpriteName);
  BuyButtons(row, *entry, helmet ? data->ContainsPurchaseHelmet(entry->ID) : data->ContainsPurchaseSuit(entry->ID));
  engine::Ref<UI_Shop> self(this);
  row->SetClick([self, helmet](UI_Shop_UILinker* clicked, engine::UIButton* button) {
    UI_Shop* shop = self.get();
    if (!shop || !button) return;
    // Only the select button and the picture try an item on; a press on any other button of the
    // row is treated as a purchase.
    const bool select = button == clicked->selectButton.get() || button == clicked->imageButton.get();
    if (select && helmet) shop->UI_OnHelmetSelectClick(clicked);
    if (select && !helmet) shop->UI_OnSuitSelectClick(clicked);
    if (!select && helmet) shop->UI_OnHelmetBuyClick(clicked, button);
    if (!select && !helmet) shop->UI_OnSuitBuyClick(clicked, button);
  });
}

// Dresses the display rider only; ownership and the saved selection are untouched, so a suit can
// be tried on before it is bought.
void UI_Shop::UI_OnSuitSelectClick(UI_Shop_UILinker* row) {
  GameData* data = GameData::instance.get();
  // The pointer form of any_cast gives null for an empty or differently typed value instead of
  // throwing, so a row not yet filled is simply ignored.
  SceneObjectData* const* entry = row ? std::any_cast<SceneObjectData*>(&row->data) : nullptr;
  if (!data || !entry || !*entry || !_rider) return;
  GameData::SetSuitToRider(_rider.get(), data->CreateSuit((*entry)->ID));
}

void UI_Shop::UI_OnHelmetSelectClick(UI_Shop_UILinker* row) {
  GameData* data = GameData::instance.get();
  SceneObjectData* const* entry = row ? std::any_cast<SceneObjectData*>(&row->data) : nullptr;
  if (!data || !entry || !*entry || !_rider) return;
  // Putting the new helmet on takes the old one off and destroys it.
  GameData::SetHelmetToRider(_rider.get(), data->CreateHelmet((*entry)->ID));
}

// Refusals come first and return false with nothing changed. After them come payment, adding the
// item, saving and selecting it, then sound and counters.
bool UI_Shop::BuyItem(const std::string& itemKind, SceneObjectData& entry, const std::string& buttonName) {
  GameData* data = GameData::instance.get();
  if (!data) return false;
  // The kind comes from the scene object's name, and any unlisted name counts as coins. Renaming
  // one of these buttons in the scene therefore changes how its press is paid.
  const bool advert = buttonName == "Advertise Button", free = buttonName == "Free Button",
             oil = buttonName == "Oil Button", coin = !advert && !free && !oil;
  // Too little oil refuses silently, while too few coins also opens the notice. Having exactly the
  // price is enough: 500 coins buy an item of 500 and leave 0.
  if (oil && data->oil.value() < entry.oil) return false;
  // Coins always pay for a suit or helmet: the videos of a motorbike card unlock that motorbike only.
  if (coin && data->coin.value() < entry.coin) {
    if (popUpNotice) popUpNotice->SetActive(true);
    return false;
  }
  const bool helmet = itemKind == "Helmet";
  const std::string kind = stringTool::ToLower(itemKind);
  // The lambda works on locals by reference, so it relies on being run before Save returns.
  PlayerPrefsTool::Save([&] {
    if (advert) {
      if (GameSetting* setting = GameSetting::Current()) {
        setting->purchaseMotorbikeAdvertise = true;
        setting->Save();
      }
    } else if (oil) {
      Retention("use_oil_buy_" + kind);
      data->oil.set_value(data->oil.value() - entry.oil);
    } else if (coin) {
      Retention("use_coin_buy_" + kind);
      data->coin.set_value(data->coin.value() - entry.coin);
      entry.set_isBuySucces(true);
    }
    // The index of the added item is kept because the selection below is made by position in the
    // purchased list, not by ID.
    const int index = helmet ? data->AddPurchaseHelmet(entry.ID) : data->AddPurchaseSuit(entry.ID);
    // The refresh follows the add, so the rows read the new ownership. Suits are in panel 1 and
    // helmets in panel 2, hence the two size limits.
    if (UI_insides.size() > (helmet ? 2u : 1u))
      if (UIScrollViewHelper* list = UI_insides[helmet ? 2 : 1].uiScrollViewHelper.get()) list->Refresh();
    if (helmet) {
      data->SavePurchaseHelmets();
      // Going through -1 first makes the next set a real change of value even if this index was
      // already selected.
      data->set_selectPurchaseHelmetIndex(-1);
      data->set_selectPurchaseHelmetIndex(index);
      data->SaveSelectPurchaseHelmetIndex();
    } else {
      data->SavePurchaseSuits();
      data->set_selectPurchaseSuitIndex(-1);
      data->set_selectPurchaseSuitIndex(index);
      data->SaveSelectPurchaseSuitIndex();
    }
    return true;
  });
  Play(PURCHASE_AUDIO_ID);
  RefreshCounters();
  return true;
}

void UI_Shop::UI_OnSuitBuyClick(UI_Shop_UILinker* row, engine::UIButton* button) {
  SceneObjectData* const* entry = row ? std::any_cast<SceneObjectData*>(&row->data) : nullptr;
  if (!entry || !*entry || !button) return;
  // The rider is dressed only after a successful purchase; a refused one leaves the current suit
  // on and plays no change sound.
  if (!BuyItem("Suit", **entry, button->gameObject()->name())) return;
  UI_OnSuitSelectClick(row);
  Play("efx_ui_suit_change_01");
}

void UI_Shop::UI_OnHelmetBuyClick(UI_Shop_UILinker* row, engine::UIButton* button) {
  SceneObjectData* const* entry = row ? std::any_cast<SceneObjectData*>(&row->data) : nullptr;
  if (!entry || !*entry || !button) return;
  // As with suits, a refusal ends here and the rider keeps the old helmet.
  if (!BuyItem("Helmet", **entry, button->gameObject()->name())) return;
  UI_OnHelmetSelectClick(row);
  Play("efx_ui_helmet_change_01");
}
