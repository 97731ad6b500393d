// The base of the purchase lists (coins, oil, helmets, engine oils, tires):
// a recycling list of packs, each got by watching an advert or shown with its
// price. It keeps the advert button of every advert row in step with the
// screen's daily tries and recharge, and asks the advert wait screen for the
// advert; a completed advert uses a try and runs the row's grant. A priced
// pack pays its price from the player's balance and is granted in one save.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/TimeItemData.h"
#include "app/intItemData.h"
#include "core/TimeCount.h"
#include "menus/UI_Shop_UILinker.h"
#include "menus/UI_Advertise.h"
#include "ui/UIScrollViewHelper.h"
#include "ui/UI_BasicMonitor.h"

class UI_AdvertisePurchase : public UI_BasicMonitor {
 public:
  static constexpr float REFRESH_INTERVAL = 0.5f;

  engine::Ref<UIScrollViewHelper> UI_scrollViewHelper;
  // The advert-pacing counter of the game data; the derived screen sets it before the base start.
  TimeItemData* _advertise = nullptr;
  int _advertiseDayTry = -1;
  std::string _advertiseText;
  // The time to the next charge; none while not recharging.
  std::optional<std::string> _advertiseRefreshTime;
  TimeCount _updateAdvertiseRefreshTimeCount{REFRESH_INTERVAL, false};

  void Start() override;
  void Update() override;
  void OnBack() override { Close(); }
  // The rows' advert-state callback: the new status of the row's advert button.
  int OnUpdateAdvertise(int advertiseStatus, engine::UIButton* advertiseButton, engine::UILabel* advertise,
                        engine::UILabel* advertiseTime);
  // The advert when the daily quota allows; a completed one uses a try and runs onComplete in one save.
  void ShowAdvertise(UI_Advertise::Type type, const std::string& subID, bool skippable,
                     std::function<void()> onComplete);
  void UpdateAdvertiseRefrsh(bool ignoreUpdate);
  // Brings an advert button's state up to date with its counter: the tries
  // text when the day's tries changed, and the time to the next charge while
  // it refills (none otherwise).
  static void RefreshAdvertiseState(TimeItemData& advertise, int& dayTry, std::string& text,
                                    std::optional<std::string>& refreshTime);

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_scrollViewHelper", &UI_AdvertisePurchase::UI_scrollViewHelper);
  }

  // Row set-up shared by the lists.
  // The picture; with a size it is first its atlas size, then held by width at that width.
  static void SetPicture(UI_Shop_UILinker* row, const std::string& sprite, int size);
  // An advert row: the advert button, following this screen's advert state, and no price buttons.
  void ShowAdvertiseRow(UI_Shop_UILinker* row);
  // A priced row: the advert button hidden, the given price button shown with its price.
  static void ShowPriceRow(UI_Shop_UILinker* row, engine::UIButton* button, engine::UILabel* price, int value);
  static void Retention(const std::string& name);
  // An advert pack's click: the touch event, the advert, and on completion the done event and the grant.
  void AdvertiseClick(const std::string& touchEvent, const std::string& doneEvent, const std::string& subID,
                      std::function<void()> grant);
  // A priced pack: when the balance covers the price, the price is paid and
  // grant runs in one save, and true is returned; otherwise the list shows
  // the notice of the missing balance (shortText) and nothing is paid.
  bool PayPrice(intItemData& balance, int price, const std::string& shortText, const std::function<void()>& grant);
  static constexpr const char* NOT_ENOUGH_OIL = "NOT ENOUGH OIL";
  static constexpr const char* NOT_ENOUGH_CASH = "NOT ENOUGH CASH";
  // The list with a row per item from viewIndex on; each row's buttons call OnItemClick.
  void InitializeList(int count, const std::function<void(UI_Shop_UILinker*)>& fill, int viewIndex);

 protected:
  // The click of a row (the row's data names the pack).
  virtual void UI_OnItemClick(UI_Shop_UILinker*) {}
};
