// The local stand-in of the app store: its products and their price texts are
// "store-catalogue.json" in the data folder ({"com.game.pack.1": "$0.99", ...});
// a missing or broken file means a store that sells nothing. It is ready a
// frame after it starts. A purchase opens a modal "Test purchase" box with Buy
// and Cancel and reports the player's answer; no money moves anywhere. Every
// purchase is a line of "service-log/purchases.jsonl".
#pragma once
#include <map>
#include <memory>
#include <string>

#include "services/platform/AppStore.h"
#include "services/platform/EngineServiceClock.h"
#include "services/platform/ServiceLog.h"

class LocalAppStore : public AppStore {
 public:
  static constexpr const char* CATALOGUE_FILE = "store-catalogue.json";
  static constexpr const char* BOX_TITLE = "Test purchase";

  // The store stamps its record with the engine's wall clock, a clock of its own.
  explicit LocalAppStore(const std::string& dataDir);

  void Initialize(Listener listener) override;
  bool IsReady() const override { return ready_; }
  bool Sells(const std::string& productId) const override { return products_.count(productId) > 0; }
  std::string LocalizedPrice(const std::string& productId) const override;
  void Purchase(const std::string& productId) override;
  void Record(const std::string& kind, const nlohmann::ordered_json& fields) override { log_.Write(kind, fields); }

  const std::map<std::string, std::string>& products() const { return products_; }
  // Purchases handed to the store.
  int purchasesStarted() const { return purchasesStarted_; }
  const std::string& logPath() const { return log_.path(); }

 private:
  void Answer(const std::string& productId, bool bought, const std::string& reason);

  EngineServiceClock clock_;
  std::map<std::string, std::string> products_;
  Listener listener_;
  bool ready_ = false;
  bool started_ = false;
  int purchasesStarted_ = 0;
  ServiceLog log_;
  // Held by the callbacks this store hands out, so none reaches a store that is gone.
  std::shared_ptr<LocalAppStore*> self_ = std::make_shared<LocalAppStore*>(this);
};
