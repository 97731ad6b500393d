// The shop box of the purchase packs: one entry per pack with its price and a
// buy button. It is made from "UI/ShopBox" on first use and kept; while it is
// open the banner advert is hidden.
#pragma once
#include <vector>

#include "core/EventDispatcher.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Ref.h"
#include "services/IAPPack.h"
#include "ui/BaseBox.h"

// One entry of the shop box.
class IAPItem : public engine::Component {
 public:
  TypePackIAP typePack = TypePackIAP::None;
  // The pack; looked up in the root's catalogue when the template sets none.
  IAPPack* IAPpack = nullptr;
  engine::Ref<engine::Text> txtPriceInapp;
  engine::Ref<engine::Button> btBuy;

  template <class F>
  static void Declare(F& f) {
    f.field("typePack", &IAPItem::typePack).field("txtPriceInapp", &IAPItem::txtPriceInapp);
    f.field("btBuy", &IAPItem::btBuy);
  }

  void Init() { UpdateUI(); }
  // Shows the store's price of a store pack; other packs keep their text.
  void UpdateUI();
  void OnClickBuy();

  void Start() override;
  void OnDestroy() override;

 private:
  void OnLanguage(const std::any&) { UpdateUI(); }
  bool listening_ = false;
};

class InappBox : public BaseBox {
 public:
  static constexpr const char* TEMPLATE = "UI/ShopBox";
  static inline engine::Ref<InappBox> instance;
  std::vector<engine::Ref<IAPItem>> lsPackItem;

  InappBox() {
    isAnim = true;
    isShowInterOnClose = true;
  }

  template <class F>
  static void Declare(F& f) {
    BaseBox::Declare(f);
    f.field("lsPackItem", &InappBox::lsPackItem);
  }

  // Makes the box on first use and returns it (none when the template is missing).
  static InappBox* Setup();
  void OnStart() override;
  void Show() override;
};
