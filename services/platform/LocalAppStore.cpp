/*
 * Sells what the catalogue lists: a purchase is checked, logged, put to the player in a box, and
 * its result goes through Answer() to the log and then the listener. Initialize() must have run,
 * and its queued callback fired, before a purchase can reach the box.
 */
#include "services/platform/LocalAppStore.h"

#include "core/RunOnGameThread.h"
#include "engine/core/Debug.h"
#include "engine/io/File.h"
#include "services/platform/DataFileReader.h"
#include "ui/ConfirmBox.h"

// The log takes clock_, so clock_ has to stay declared before log_ in the class: members are built
// in that order.
LocalAppStore::LocalAppStore(const std::string& dataDir) : log_(dataDir, "purchases", clock_) {
  DataFileReader reader(dataDir + "/" + CATALOGUE_FILE);
  nlohmann::json doc;
  if (reader.Open(doc) != DataFileReader::State::Read) return;  // nothing is sold
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    auto at = reader.Enter(it.key());
    std::string price;
    // A price that is not a text is logged, and that product is not sold.
    if (reader.ReadValue(it.value(), price)) products_[it.key()] = std::move(price);
  }
}

void LocalAppStore::Initialize(Listener listener) {
  // Replaced on every call, while the start below happens once. A second call before the store is
  // ready moves the ready callback to the new listener.
  listener_ = std::move(listener);
  if (started_) return;
  started_ = true;
  log_.Write("initialize", {{"products", products_.size()}});
  std::weak_ptr<LocalAppStore*> weak = self_;
  RunOnGameThread::Run([weak] {
    auto s = weak.lock();
    if (!s) return;
    (*s)->ready_ = true;
    if ((*s)->listener_.onReady) (*s)->listener_.onReady();
  });
}

std::string LocalAppStore::LocalizedPrice(const std::string& productId) const {
  auto it = products_.find(productId);
  return it == products_.end() ? std::string() : it->second;
}

void LocalAppStore::Purchase(const std::string& productId) {
  ++purchasesStarted_;
  // Readiness is reported first: before the start, even an unknown product fails as "not_ready".
  // These refusals reach the listener before Purchase() returns, and they still count in
  // purchasesStarted_.
  if (!ready_ || !Sells(productId)) {
    Answer(productId, false, ready_ ? "not_sold" : "not_ready");
    return;
  }
  log_.Write("purchase", {{"product", productId}, {"price", LocalizedPrice(productId)}});
  ConfirmBox* box = ConfirmBox::Setup();
  if (!box) {
    Answer(productId, false, "no_box");
    return;
  }
  // The box may be answered after the store is destroyed; lock() then fails and the answer is
  // dropped.
  std::weak_ptr<LocalAppStore*> weak = self_;
  box->AddMessageYesNo(
      BOX_TITLE, productId + "\n" + LocalizedPrice(productId),
      [weak, productId] {
        if (auto s = weak.lock()) (*s)->Answer(productId, true, "");
      },
      [weak, productId] {
        if (auto s = weak.lock()) (*s)->Answer(productId, false, "cancelled");
      },
      "Buy", "Cancel");
}

void LocalAppStore::Answer(const std::string& productId, bool bought, const std::string& reason) {
  nlohmann::ordered_json fields = {{"product", productId}};
  if (!bought) fields["reason"] = reason;
  // Logged before the listener runs, so whatever the listener logs in turn comes after the result.
  log_.Write(bought ? "success" : "failure", fields);
  if (bought) {
    if (listener_.onPurchaseSucceeded) listener_.onPurchaseSucceeded(productId);
  } else if (listener_.onPurchaseFailed) {
    listener_.onPurchaseFailed(productId, reason);
  }
}
