/*
 * Shows the shop box and sends each entry's buy click to the purchase service. When the box
 * starts, an entry finds its pack by type through the application root. How that pack is paid then
 * decides whether the price label is filled from the store and which purchase call a click makes.
 * Without the service an entry keeps its authored text and its clicks do nothing.
 */
#include "services/InappBox.h"

#include "app/GameController.h"
#include "core/SceneObjectTool.h"
#include "engine/core/Debug.h"
#include "engine/scene/Content.h"
#include "services/AdmobAds.h"
#include "services/IapController.h"

REGISTER_COMPONENT(IAPItem);
REGISTER_COMPONENT(InappBox);

void IAPItem::Start() {
  if (btBuy) btBuy->onClick.AddListener(this, &IAPItem::OnClickBuy);
  EventDispatcher::EventDispatcher::Instance()->RegisterListener(EventID::CHANGE_LANGUAGE, this, &IAPItem::OnLanguage);
  listening_ = true;
}

void IAPItem::OnDestroy() {
  // An entry whose Start never ran has no listener to remove, and at teardown the dispatcher may
  // already be gone.
  if (listening_ && EventDispatcher::EventDispatcher::HasInstance())
    EventDispatcher::EventDispatcher::Instance()->RemoveListener(EventID::CHANGE_LANGUAGE, this, &IAPItem::OnLanguage);
}

namespace {
IapController* Service() {
  GameController* root = GameController::Instance();
  return root ? root->iapController.get() : nullptr;
}
}  // namespace

void IAPItem::UpdateUI() {
  IapController* service = Service();
  // The template names its pack by type: a store pack first, else one paid otherwise.
  if (!IAPpack && service && service->inappDatabase) IAPpack = service->inappDatabase->GetPackAll(typePack);
  if (!IAPpack) return;
  if (!IAPpack->isNotInappPack() && txtPriceInapp && service) txtPriceInapp->text = service->GetPrice(typePack);
}

void IAPItem::OnClickBuy() {
  IapController* service = Service();
  if (!IAPpack || !service) return;
  if (IAPpack->isNotInappPack())
    service->BuyProductNotInapp(typePack);
  else
    service->BuyProduct(typePack, btBuy ? btBuy->gameObject() : nullptr);
}

InappBox* InappBox::Setup() {
  if (!instance) {
    engine::GameObject* go = SceneObjectTool::InstantiateResources(TEMPLATE);
    InappBox* box = go ? go->GetComponent<InappBox>() : nullptr;
    if (!box) {
      engine::Debug::LogError(std::string("InappBox: the template \"") + TEMPLATE + "\" holds no shop box");
      if (go) engine::Destroy(go);
      return nullptr;
    }
    // Kept only once the component is found, so after a failed attempt the next call tries the
    // template again.
    instance = box;
  }
  return instance.get();
}

void InappBox::OnStart() {
  for (auto& item : lsPackItem)
    if (item) item->UpdateUI();
}

void InappBox::Show() {
  BaseBox::Show();
  AdmobAds* ads = GameController::Ads();
  if (ads) ads->DestroyBanner();
  // Brings back the banner taken down above. The action clears itself last, since that can destroy
  // the closure that is running.
  OnCloseBox = [this] {
    if (AdmobAds* a = GameController::Ads()) a->ShowBanner();
    OnCloseBox = nullptr;
  };
}
