// What the engine-oil and tire lists share: a row per part the selected
// motorbike can use, its bonuses and service life, the fitted part marked,
// the list opened at the row before the fitted one; an advert row fits its
// part for an advert when it beats the worn fitted part, a priced row for its
// price whenever the fitted part is worn or another is chosen.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "menus/UI_AdvertisePurchase.h"

class PerformanceData;

class UI_PurchasePerformance : public UI_AdvertisePurchase {
 public:
  void Start() override;
  // The stat lines of a part's bonuses and its service life.
  static std::string ContentsText(const PerformanceData& part);
  // The rows: the parts of the selected motorbike, in its usable order.
  std::vector<PerformanceData*> parts;

 protected:
  virtual TimeItemData* Counter(GameData& data) const = 0;
  virtual const std::vector<int>& UsableIDs(const MotorbikeData& bike) const = 0;
  virtual PerformanceData* Lookup(const GameData& data, int ID) const = 0;
  virtual int FittedID(const GameData::PurchaseMotorbike& bike) const = 0;
  virtual float Condition(const GameData::PurchaseMotorbike& bike) const = 0;
  // The bonus that must beat the worn fitted part's for an advert to be worth it.
  virtual float Bonus(const PerformanceData& part) const = 0;
  virtual void ShowPrice(UI_Shop_UILinker* row, const PerformanceData& part) = 0;
  virtual void Fit(GameData& data, GameData::PurchaseMotorbike& bike, PerformanceData* part) = 0;
  // Pays the part's price and runs fit in the same save; false (with the
  // notice of the missing balance) when the player cannot pay, or the part has no price.
  virtual bool Pay(GameData& data, const PerformanceData& part, const std::function<void()>& fit) = 0;
  virtual std::string Sound() const = 0;
  virtual std::string RewardEvent() const = 0;
  virtual std::string TouchEvent() const = 0;
  virtual std::string DoneEvent() const = 0;
  void UI_OnItemClick(UI_Shop_UILinker* row) override;

 private:
  // After a fit: the sound, the list closed, and the product popup of the part.
  void Fitted(PerformanceData* part);
};
