/*
 * Runs the advert and price rows of a purchase list. The daily counter is turned at intervals into
 * a cached text and recharge time, which the advert rows read through OnUpdateAdvertise. An advert
 * click goes through AdvertiseClick and ShowAdvertise to the wait screen, and only Complete spends
 * a try and runs the grant. The counter must be set before Start and must outlive the screen,
 * because a pending advert still holds it.
 */
#include "menus/UI_AdvertisePurchase.h"

#include "app/PlayerPrefsTool.h"
#include "core/Localization.h"
#include "core/stringTool.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "services/IGAWorksHelper.h"
#include "ui/ShowTool.h"
#include "ui/UI_Toast.h"

void UI_AdvertisePurchase::Start() {
  UI_BasicMonitor::Start();
  // Set here because the cached tries start at -1: a counter without a quota also reports -1,
  // which counts as no change and would leave the text empty.
  _advertiseText = Localization::Get("ADVERTISE");
  UpdateAdvertiseRefrsh(true);
}

void UI_AdvertisePurchase::Update() {
  UI_BasicMonitor::Update();
  UpdateAdvertiseRefrsh(false);
}

void UI_AdvertisePurchase::UpdateAdvertiseRefrsh(bool ignoreUpdate) {
  if (!_advertise) return;
  // A forced refresh skips the timer altogether; otherwise the work runs once per interval, not
  // every frame.
  if (!ignoreUpdate && !_updateAdvertiseRefreshTimeCount.Update(engine::Time::deltaTime())) return;
  RefreshAdvertiseState(*_advertise, _advertiseDayTry, _advertiseText, _advertiseRefreshTime);
}

void UI_AdvertisePurchase::RefreshAdvertiseState(TimeItemData& advertise, int& dayTry, std::string& text,
                                                 std::optional<std::string>& refreshTime) {
  advertise.UpdateDayTry();
  // Text is rebuilt only when the tries change: 3 gives "ADVERTISE (3)", and -1, no quota, gives
  // the plain word.
  if (advertise.dayTry() != dayTry) {
    dayTry = advertise.dayTry();
    text = dayTry == -1 ? Localization::Get("ADVERTISE")
                        : stringTool::Format(Localization::Get("ADVERTISE ({0})"), {std::to_string(dayTry)});
  }
  if (advertise.UpdateCharge())
    refreshTime = advertise.viewTime();
  else
    refreshTime.reset();
}

// Returns 1 while recharging and 0 otherwise. The button and labels are switched only when the
// status differs from the one passed in, but the text is written on every call so that the
// countdown moves. With no tries left the tries text shows, even during a recharge.
int UI_AdvertisePurchase::OnUpdateAdvertise(int advertiseStatus, engine::UIButton* advertiseButton,
                                            engine::UILabel* advertise, engine::UILabel* advertiseTime) {
  if (_advertise && _advertise->isDayTry() && _advertiseRefreshTime) {
    if (advertiseStatus != 1) {
      if (advertiseButton) advertiseButton->set_isEnabled(false);
      ShowTool::Show(advertise, false);
      ShowTool::Show(advertiseTime, true);
    }
    ShowTool::SetText(advertiseTime, *_advertiseRefreshTime);
    return 1;
  }
  if (advertiseStatus != 0) {
    if (advertiseButton) advertiseButton->set_isEnabled(true);
    ShowTool::Show(advertise, true);
    ShowTool::Show(advertiseTime, false);
  }
  ShowTool::SetText(advertise, _advertiseText);
  return 0;
}

void UI_AdvertisePurchase::ShowAdvertise(UI_Advertise::Type type, const std::string& subID, bool skippable,
                                         std::function<void()> onComplete) {
  if (!_advertise || !_advertise->isDayTry()) return;
  // The callback holds the counter and not the screen, so a player who closed the list during the
  // advert is still paid.
  TimeItemData* counter = _advertise;
  UI_Advertise::Show(type, subID, skippable, [counter, onComplete = std::move(onComplete)](UI_Advertise::Result r) {
    if (r != UI_Advertise::Result::Complete) return;
    PlayerPrefsTool::Save([&] {
      // Emptying the value starts the recharge, and the try is spent before the grant, which may
      // close the list. Both fall into the same save.
      counter->set_value(0);
      counter->set_dayTry(counter->dayTry() - 1);
      counter->UpdateAll();
      if (onComplete) onComplete();
      return true;
    });
  });
}

void UI_AdvertisePurchase::SetPicture(UI_Shop_UILinker* row, const std::string& sprite, int size) {
  engine::UISprite* image = row->image.get();
  if (!image) return;
  image->set_spriteName(sprite);
  if (size <= 0) return;
  // The order matters: Free lets the sprite take its own width and height, and only then is the
  // ratio held, so that setting the width carries the height along.
  image->set_keepAspectRatio(engine::UIAspect::Free);
  image->MakePixelPerfect();
  image->set_keepAspectRatio(engine::UIAspect::BasedOnWidth);
  image->set_width(size);
}

void UI_AdvertisePurchase::ShowAdvertiseRow(UI_Shop_UILinker* row) {
  ShowTool::Show(row->advertiseButton.get(), true);
  engine::Ref<UI_AdvertisePurchase> self(this);
  // A row can outlast the screen; its status then comes back unchanged.
  row->onUpdateAdvertise = [self](int status, engine::UIButton* b, engine::UILabel* l, engine::UILabel* t) {
    UI_AdvertisePurchase* screen = self.get();
    return screen ? screen->OnUpdateAdvertise(status, b, l, t) : status;
  };
  // Brings the button up to date now instead of at the row's next update.
  row->UpdateAdvertise();
}

void UI_AdvertisePurchase::ShowPriceRow(UI_Shop_UILinker* row, engine::UIButton* button, engine::UILabel* price,
                                        int value) {
  ShowTool::Show(row->advertiseButton.get(), false);
  // Rows are recycled, so one that last showed an advert pack must lose that callback or it would
  // go on driving the advert button.
  row->onUpdateAdvertise = nullptr;
  ShowTool::Show(button, true);
  ShowTool::SetText(price, engine::NumberFormat::N0(value));
}

void UI_AdvertisePurchase::Retention(const std::string& name) {
  if (IGAWorksHelper* r = IGAWorksHelper::instance()) r->AdbrixRetention(name);
}

void UI_AdvertisePurchase::InitializeList(int count, const std::function<void(UI_Shop_UILinker*)>& fill,
                                          int viewIndex) {
  if (!UI_scrollViewHelper) return;
  engine::Ref<UI_AdvertisePurchase> self(this);
  UI_scrollViewHelper->Initialize(
      count,
      [self, fill](UIScrollViewHelperUILinker* linker) {
        auto* row = dynamic_cast<UI_Shop_UILinker*>(linker);
        if (!row || !self) return;
        // The handler passes the row itself, so a reused row is read with the data it has when
        // clicked.
        row->SetClick([self](UI_Shop_UILinker* r, engine::UIButton*) {
          if (UI_AdvertisePurchase* screen = self.get()) screen->UI_OnItemClick(r);
        });
        fill(row);
      },
      viewIndex);
}

void UI_AdvertisePurchase::AdvertiseClick(const std::string& touchEvent, const std::string& doneEvent,
                                          const std::string& subID, std::function<void()> grant) {
  Retention(touchEvent);
  // The touch event counts every click, even when no advert may be shown; the done event needs a
  // completed one. The lambda holds no screen, so it works after the list has closed.
  ShowAdvertise(UI_Advertise::Type::GoogleAdMob, subID, false, [doneEvent, grant = std::move(grant)] {
    Retention(doneEvent);
    if (grant) grant();
  });
}

bool UI_AdvertisePurchase::PayPrice(intItemData& balance, int price, const std::string& shortText,
                                    const std::function<void()>& grant) {
  // An exact balance is enough: 100 pays a price of 100 and leaves 0, while 99 is refused before
  // anything changes.
  if (balance.value() < price) {
    UI_Toast::Show(this, shortText);
    return false;
  }
  PlayerPrefsTool::Save([&] {
    balance.set_value(balance.value() - price);
    if (grant) grant();
    return true;
  });
  return true;
}
